// cadrelle.h: Cadrelle, the add-in object that Outlook creates through the
// module's class factory and connects at start-up.
//
// It answers ICadrelle, IDispatch (ICadrelle's), ISupportErrorInfo (S_OK for
// ICadrelle only), _IDTExtensibility2 and IRibbonExtensibility. It holds,
// in this order: the three event sinks (ApplicationEvents, ExplorersEvents,
// InspectorsEvents) with their cookies; Outlook's _Application; the hooked
// buttons of every window (HookedWindows: New, Reply, Reply to All and
// Forward of each explorer and inspector, each bound to its click handler);
// the keyboard hook of ShortcutHook with its stub; the watch of the items'
// own response events (from Outlook 2007 on); and the QuoteSettings record,
// built with the user's stored values, which the explorer wrappers,
// inspector hooks and option pages share.
//
// OnConnection, in order: hold the application, parse its Version, connect
// the application sink, connect the explorers sink and attach a wrapper to
// every open explorer and hook its buttons, the same for inspectors, then
// install the keyboard hook. Every explorer and inspector that opens later
// gets the same (NewExplorer, NewInspector), and a window's Close lets its
// buttons go. A window whose buttons cannot be hooked, like a keyboard hook
// that cannot be installed, leaves that part to Outlook without failing the
// connection. When another step fails, the steps already done are undone,
// and the step's HRESULT is returned. OnDisconnection undoes them only when
// the user unloads the add-in (ext_dm_UserClosed); at Outlook's own shutdown
// it does nothing. The final release drops the settings record, removes the
// hook and disconnects whatever is still connected (so no later keystroke or
// event reaches a freed object), then lets the buttons and the application
// go.
//
// From Outlook 2007 on (version 12) the commands are on ribbons:
// GetCustomUI answers the markup that repurposes Reply, ReplyAll, Forward
// and New E-mail (custom_ui.h), whose callbacks reach the object's IDispatch
// by name (ribbon_callbacks.h) and compose for the item of the control's
// Context, setting cancelDefault exactly when the add-in composed; and every
// explorer's selected item and every inspector's item is watched for its
// own Reply, ReplyAll and Forward events (item_response_watch.h), which
// Outlook raises however the action was started, so that a shortcut or the
// reading pane's own buttons are taken over too. Each action is taken over
// once: while the add-in composes, the events its own call of Reply raises
// are passed by, as is an event another sink cancelled already. The keyboard
// hook is installed up to version 11 only, where the buttons are Outlook's
// commands.
//
//   ComPtr<_IDTExtensibility2> addin = MakeComObject<Cadrelle>();
//   addin->OnConnection(application, ext_cm_Startup, addin_instance, &custom);
#pragma once

#include <memory>

#include "addin/hooked_windows.h"
#include "addin/icadrelle.h"
#include "addin/item_response_watch.h"
#include "addin/ribbon_callbacks.h"
#include "addin/shortcut_hook.h"
#include "module/module_lock.h"
#include "module/outlook_event_sink.h"
#include "platform/com/com_object.h"
#include "platform/com/error_info.h"
#include "platform/outlook/msaddndr.h"
#include "platform/outlook/msoutl.h"
#include "platform/outlook/office_ribbon.h"
#include "quote/reply_action.h"
#include "settings/quote_settings.h"

namespace vantry::addin {

class Cadrelle final
    : public ComObject<ICadrelle, _IDTExtensibility2, ISupportErrorInfo, IRibbonExtensibility> {
 public:
  // Raises HResultError(E_OUTOFMEMORY) when the settings cannot be built.
  Cadrelle();
  ~Cadrelle() override;

  [[nodiscard]] const std::shared_ptr<settings::QuoteSettings>& settings() const {
    return settings_;
  }

  // IDispatch: the type library's members (ICadrelle has none) and the
  // ribbon callbacks.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                                          DISPID* rgDispId) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                                   DISPPARAMS* pDispParams, VARIANT* pVarResult,
                                   EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

  // _IDTExtensibility2. Only Application is used by OnConnection: E_FAIL when
  // it does not answer _Application.
  HRESULT STDMETHODCALLTYPE OnConnection(IDispatch* Application, ext_ConnectMode ConnectMode,
                                         IDispatch* AddInInst, SAFEARRAY** custom) override;
  HRESULT STDMETHODCALLTYPE OnDisconnection(ext_DisconnectMode RemoveMode,
                                            SAFEARRAY** custom) override;
  HRESULT STDMETHODCALLTYPE OnAddInsUpdate(SAFEARRAY** custom) override;
  HRESULT STDMETHODCALLTYPE OnStartupComplete(SAFEARRAY** custom) override;
  HRESULT STDMETHODCALLTYPE OnBeginShutdown(SAFEARRAY** custom) override;

  // ISupportErrorInfo
  HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID riid) override;

  // IRibbonExtensibility
  HRESULT STDMETHODCALLTYPE GetCustomUI(BSTR RibbonID, BSTR* RibbonXml) override;

  // The click handlers of the hooked buttons (compose_actions.h). A handler
  // sets CancelDefault only when it composed the message; declining, and any
  // error (dropped), leave it as it came, which may be another add-in's
  // cancel.
  void OnNewClick(IDispatch* Ctrl, VARIANT_BOOL* CancelDefault);
  void OnReplyClick(IDispatch* Ctrl, VARIANT_BOOL* CancelDefault);
  void OnReplyAllClick(IDispatch* Ctrl, VARIANT_BOOL* CancelDefault);
  void OnForwardClick(IDispatch* Ctrl, VARIANT_BOOL* CancelDefault);
  // A repurposed ribbon command: the original from the control's Context (a
  // null Context declines). Sets cancelDefault only when it composed.
  void OnRibbonAction(RibbonCallback callback, IDispatch* control, VARIANT_BOOL* cancelDefault);
  // An item's own Reply, ReplyAll or Forward event (Outlook 2007 on).
  void OnItemResponse(IDispatch* item, quote::ReplyAction action, VARIANT_BOOL* Cancel);

 private:
  // The steps of OnConnection; raise HResultError.
  void Connect(IDispatch* application);
  // The wrapper or hook of a window and its hooked buttons; what they answer
  // is ignored.
  void AttachExplorer(_Explorer* explorer);
  void AttachInspector(_Inspector* inspector);
  // Everything OnConnection connected or installed, let go; failures
  // ignored.
  void DisconnectAll();
  // The application, explorers and inspectors sinks disconnected, failures
  // ignored; the application stays held.
  void DisconnectEventSinks();

  void OnApplicationEvent(DISPID id, DISPPARAMS* params);
  void OnExplorersEvent(DISPID id, DISPPARAMS* params);
  void OnInspectorsEvent(DISPID id, DISPPARAMS* params);
  void OptionsPagesAdd(IDispatch* pages);
  // Watches a window's items for their response events, from version 12 on.
  void WatchResponses(IUnknown* window);

  module::ModuleReference module_;
  module::OutlookEventSink<ApplicationEvents> application_sink_;
  module::OutlookEventSink<ExplorersEvents> explorers_sink_;
  module::OutlookEventSink<InspectorsEvents> inspectors_sink_;
  ComPtr<_Application> application_;
  HookedWindows windows_;
  ShortcutHook shortcut_hook_;
  ItemResponseWatch item_responses_;
  std::shared_ptr<settings::QuoteSettings> settings_;
  // Set while the add-in composes: the Reply event its own call raises is
  // not a new action.
  bool composing_ = false;
};

}  // namespace vantry::addin
