#include "addin/cadrelle.h"

#include <new>
#include <optional>

#include "addin/compose_actions.h"
#include "addin/custom_ui.h"
#include "addin/outlook_preferences.h"
#include "addin/type_info_dispatch.h"
#include "editor/explorer_wrapper.h"
#include "editor/inspector_hook.h"
#include "module/late_bound.h"
#include "platform/base/wide_text.h"
#include "platform/com/com_bstr.h"
#include "platform/com/hresult_error.h"
#include "settings_ui/cadrelle_page.h"

namespace vantry::addin {

using module::EventObject;
using module::GetItemProperty;
using module::LongArgument;
using module::ObjectOf;
using module::QueryObject;

namespace {

// Runs a click handler's action (a button's, a ribbon callback's, an item
// event's). Only an action that composed the message writes CancelDefault:
// when the add-in declines or fails, the flag stays as it came, so that
// Outlook acts unless another add-in's sink cancelled the click before.
// While it runs, `composing` is set.
template <typename Action>
void HandleClick(HookedWindows& windows, bool& composing, VARIANT_BOOL* cancel_default,
                 Action action) {
  if (cancel_default == nullptr) return;
  const HookedWindows::ClickScope clicking(windows);
  const bool was_composing = composing;
  composing = true;
  SilentBoundary([&] {
    if (action() != VARIANT_FALSE) *cancel_default = VARIANT_TRUE;
  });
  composing = was_composing;
}

// The last Outlook whose keyboard shortcuts press the command-bar buttons
// (2003); from 2007 on, with its ribbons, the items' own events see every
// way of replying.
constexpr unsigned kLastShortcutHookVersion = 11;
constexpr unsigned kFirstRibbonVersion = 12;

// A ribbon control's Context: IRibbonControl's, or late-bound for a control
// that answers only IDispatch; null when there is none.
ComPtr<IDispatch> ContextOf(IDispatch* control) {
  ComPtr<IDispatch> context;
  if (control == nullptr) return context;
  ComPtr<IRibbonControl> ribbon_control;
  if (SUCCEEDED(control->QueryInterface(UuidOf<IRibbonControl>(),
                                        reinterpret_cast<void**>(ribbon_control.GetAddressOf()))) &&
      ribbon_control) {
    ThrowIfFailed(ribbon_control->get_Context(context.GetAddressOf()));
    return context;
  }
  ComVariant value;
  GetItemProperty(control, DISPID_IRibbonControl_Context, value.Get());
  return QueryObject<IDispatch>(ObjectOf(*value.Get()).Get());
}

// Calls `attach` for Item(1) to Item(Count) of an Explorers or Inspectors
// collection; what each attach answers is ignored.
template <typename Collection, typename Window, typename Attach>
void AttachEach(Collection* windows, Attach attach) {
  LONG count = 0;
  ThrowIfFailed(windows->get_Count(&count));
  for (LONG index = 1; index <= count; ++index) {
    ComPtr<Window> window;
    ThrowIfFailed(windows->Item(LongArgument(index), window.GetAddressOf()));
    if (window) attach(window.Get());
  }
}

}  // namespace

Cadrelle::Cadrelle()
    : application_sink_([this](DISPID id, DISPPARAMS* params) { OnApplicationEvent(id, params); }),
      explorers_sink_([this](DISPID id, DISPPARAMS* params) { OnExplorersEvent(id, params); }),
      inspectors_sink_([this](DISPID id, DISPPARAMS* params) { OnInspectorsEvent(id, params); }),
      windows_(ClickHandlers{
          [this](IDispatch* ctrl, VARIANT_BOOL* cancel) { OnNewClick(ctrl, cancel); },
          [this](IDispatch* ctrl, VARIANT_BOOL* cancel) { OnReplyClick(ctrl, cancel); },
          [this](IDispatch* ctrl, VARIANT_BOOL* cancel) { OnReplyAllClick(ctrl, cancel); },
          [this](IDispatch* ctrl, VARIANT_BOOL* cancel) { OnForwardClick(ctrl, cancel); }}),
      shortcut_hook_(&application_, &windows_),
      item_responses_([this](IDispatch* item, quote::ReplyAction action, VARIANT_BOOL* cancel) {
        OnItemResponse(item, action, cancel);
      }) {
  try {
    settings_ = std::make_shared<settings::QuoteSettings>();
  } catch (const std::bad_alloc&) {
    throw HResultError(E_OUTOFMEMORY);
  }
  settings_->OutlookVersion = {};
}

Cadrelle::~Cadrelle() {
  settings_.reset();
  shortcut_hook_.Remove();
  DisconnectEventSinks();
  item_responses_.Clear();
  // Each window's button sinks disconnect once more (failure ignored) and
  // let their buttons go, Forward first.
  windows_.Clear();
  application_.Reset();
}

HRESULT STDMETHODCALLTYPE Cadrelle::GetTypeInfoCount(UINT* pctinfo) {
  return DispatchTypeInfoCount(pctinfo);
}

HRESULT STDMETHODCALLTYPE Cadrelle::GetTypeInfo(UINT iTInfo, LCID, ITypeInfo** ppTInfo) {
  return DispatchTypeInfo(iTInfo, ppTInfo);
}

HRESULT STDMETHODCALLTYPE Cadrelle::GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames,
                                                  LCID, DISPID* rgDispId) {
  const std::optional<RibbonCallback> callback =
      cNames >= 1 && rgszNames != nullptr && rgDispId != nullptr && IsEqualIID(riid, IID_NULL)
          ? RibbonCallbackNamed(AsUtf16(rgszNames[0]))
          : std::nullopt;
  if (!callback) return DispatchIdsOfNames(UuidOf<ICadrelle>(), riid, rgszNames, cNames, rgDispId);
  rgDispId[0] = RibbonCallbackId(*callback);
  // The callbacks take no named arguments.
  for (UINT i = 1; i < cNames; ++i) rgDispId[i] = DISPID_UNKNOWN;
  return cNames == 1 ? S_OK : DISP_E_UNKNOWNNAME;
}

HRESULT STDMETHODCALLTYPE Cadrelle::Invoke(DISPID dispIdMember, REFIID riid, LCID, WORD wFlags,
                                           DISPPARAMS* pDispParams, VARIANT* pVarResult,
                                           EXCEPINFO*, UINT*) {
  if (const std::optional<RibbonCallback> callback = RibbonCallbackOfId(dispIdMember)) {
    if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    if ((wFlags & DISPATCH_METHOD) == 0) return DISP_E_MEMBERNOTFOUND;
    IDispatch* control = nullptr;
    VARIANT_BOOL* cancel_default = nullptr;
    const HRESULT hr = ReadOnActionArguments(pDispParams, &control, &cancel_default);
    if (FAILED(hr)) return hr;
    if (pVarResult != nullptr) VariantInit(pVarResult);
    return ComBoundary([&] { OnRibbonAction(*callback, control, cancel_default); });
  }
  // ICadrelle has no members of its own: every other DISPID is unknown.
  const resources::DispatchMember* member = nullptr;
  return FindDispatchMember(UuidOf<ICadrelle>(), dispIdMember, riid, wFlags, pDispParams, &member);
}

HRESULT STDMETHODCALLTYPE Cadrelle::OnConnection(IDispatch* Application, ext_ConnectMode,
                                                 IDispatch*, SAFEARRAY**) {
  const HRESULT hr = ComBoundary([&] { Connect(Application); });
  if (FAILED(hr)) DisconnectAll();
  return hr;
}

void Cadrelle::Connect(IDispatch* application) {
  // A second connection starts afresh rather than leave the first one's
  // connections behind.
  DisconnectAll();
  ComPtr<_Application> outlook;
  if (application == nullptr ||
      FAILED(application->QueryInterface(UuidOf<_Application>(),
                                         reinterpret_cast<void**>(outlook.GetAddressOf()))) ||
      !outlook) {
    throw HResultError(E_FAIL);
  }
  application_ = outlook;

  ComBstr version;
  ThrowIfFailed(application_->get_Version(version.ReleaseAndGetAddressOf()));
  ParseOutlookVersion(version.View(), settings_->OutlookVersion);

  ThrowIfFailed(application_sink_.Connect(application_.Get()));

  ComPtr<_Explorers> explorers;
  ThrowIfFailed(application_->get_Explorers(explorers.GetAddressOf()));
  if (!explorers) throw HResultError(E_POINTER);
  ThrowIfFailed(explorers_sink_.Connect(explorers.Get()));
  AttachEach<_Explorers, _Explorer>(explorers.Get(),
                                    [this](_Explorer* explorer) { AttachExplorer(explorer); });

  ComPtr<_Inspectors> inspectors;
  ThrowIfFailed(application_->get_Inspectors(inspectors.GetAddressOf()));
  if (!inspectors) throw HResultError(E_POINTER);
  ThrowIfFailed(inspectors_sink_.Connect(inspectors.Get()));
  AttachEach<_Inspectors, _Inspector>(inspectors.Get(),
                                      [this](_Inspector* inspector) { AttachInspector(inspector); });

  // Without the keyboard hook the buttons still work and the shortcuts stay
  // Outlook's own: no reason to fail the add-in.
  if (settings_->OutlookVersion.Major <= kLastShortcutHookVersion) shortcut_hook_.Install();
}

void Cadrelle::AttachExplorer(_Explorer* explorer) {
  editor::AttachExplorer(explorer, settings_);
  SilentBoundary([&] { windows_.Add(explorer); });
  WatchResponses(explorer);
}

void Cadrelle::AttachInspector(_Inspector* inspector) {
  editor::AttachInspector(inspector, settings_);
  SilentBoundary([&] { windows_.Add(inspector); });
  WatchResponses(inspector);
}

void Cadrelle::DisconnectAll() {
  DisconnectEventSinks();
  item_responses_.Clear();
  shortcut_hook_.Remove();
  windows_.Clear();
  application_.Reset();
}

void Cadrelle::DisconnectEventSinks() {
  if (!application_) return;
  application_sink_.Disconnect(application_.Get());
  if (explorers_sink_.connected()) {
    ComPtr<_Explorers> explorers;
    if (SUCCEEDED(application_->get_Explorers(explorers.GetAddressOf())) && explorers) {
      explorers_sink_.Disconnect(explorers.Get());
    }
  }
  if (inspectors_sink_.connected()) {
    ComPtr<_Inspectors> inspectors;
    if (SUCCEEDED(application_->get_Inspectors(inspectors.GetAddressOf())) && inspectors) {
      inspectors_sink_.Disconnect(inspectors.Get());
    }
  }
}

HRESULT STDMETHODCALLTYPE Cadrelle::OnDisconnection(ext_DisconnectMode RemoveMode, SAFEARRAY**) {
  if (RemoveMode != ext_dm_UserClosed) return S_OK;
  return ComBoundary([this] {
    if (application_) {
      ThrowIfFailed(application_sink_.Disconnect(application_.Get()));
      ComPtr<_Explorers> explorers;
      ThrowIfFailed(application_->get_Explorers(explorers.GetAddressOf()));
      if (explorers) ThrowIfFailed(explorers_sink_.Disconnect(explorers.Get()));
      ComPtr<_Inspectors> inspectors;
      ThrowIfFailed(application_->get_Inspectors(inspectors.GetAddressOf()));
      if (inspectors) ThrowIfFailed(inspectors_sink_.Disconnect(inspectors.Get()));
    }
    shortcut_hook_.Remove();
    item_responses_.Clear();
    // Every window's buttons leave, whichever fails; they stay held until
    // the final release.
    ThrowIfFailed(windows_.Disconnect());
    application_.Reset();
  });
}

HRESULT STDMETHODCALLTYPE Cadrelle::OnAddInsUpdate(SAFEARRAY**) { return S_OK; }
HRESULT STDMETHODCALLTYPE Cadrelle::OnStartupComplete(SAFEARRAY**) { return S_OK; }
HRESULT STDMETHODCALLTYPE Cadrelle::OnBeginShutdown(SAFEARRAY**) { return S_OK; }

HRESULT STDMETHODCALLTYPE Cadrelle::InterfaceSupportsErrorInfo(REFIID riid) {
  return IsEqualIID(riid, UuidOf<ICadrelle>()) ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE Cadrelle::GetCustomUI(BSTR RibbonID, BSTR* RibbonXml) {
  if (RibbonXml == nullptr) return E_POINTER;
  *RibbonXml = nullptr;
  return ComBoundary([&] {
    const std::u16string_view ribbon_id =
        RibbonID == nullptr ? std::u16string_view()
                            : std::u16string_view(AsUtf16(RibbonID), SysStringLen(RibbonID));
    ComBstr xml(CustomUiFor(ribbon_id, settings_->OutlookVersion.Major));
    *RibbonXml = xml.Detach();
  });
}

void Cadrelle::OnNewClick(IDispatch*, VARIANT_BOOL* CancelDefault) {
  HandleClick(windows_, composing_, CancelDefault,
              [this] { return ComposeNew(application_.Get(), settings_); });
}

void Cadrelle::OnReplyClick(IDispatch*, VARIANT_BOOL* CancelDefault) {
  HandleClick(windows_, composing_, CancelDefault, [this] {
    return ComposeResponse(application_.Get(), settings_, quote::ReplyAction::Reply,
                           settings_->TemplateReply.value_or(u""));
  });
}

void Cadrelle::OnReplyAllClick(IDispatch*, VARIANT_BOOL* CancelDefault) {
  HandleClick(windows_, composing_, CancelDefault, [this] {
    return ComposeResponse(application_.Get(), settings_, quote::ReplyAction::ReplyAll,
                           settings_->TemplateReply.value_or(u""));
  });
}

void Cadrelle::OnForwardClick(IDispatch*, VARIANT_BOOL* CancelDefault) {
  HandleClick(windows_, composing_, CancelDefault, [this] {
    return ComposeResponse(application_.Get(), settings_, quote::ReplyAction::Forward,
                           settings_->TemplateForward.value_or(u""));
  });
}

void Cadrelle::OnRibbonAction(RibbonCallback callback, IDispatch* control,
                              VARIANT_BOOL* cancelDefault) {
  HandleClick(windows_, composing_, cancelDefault, [&] {
    const ComPtr<IDispatch> context = ContextOf(control);
    if (!context) return VARIANT_FALSE;
    switch (callback) {
      case RibbonCallback::Reply:
        return ComposeResponseTo(OriginalItemOf(context.Get()).Get(), settings_,
                                 quote::ReplyAction::Reply, settings_->TemplateReply.value_or(u""));
      case RibbonCallback::ReplyAll:
        return ComposeResponseTo(OriginalItemOf(context.Get()).Get(), settings_,
                                 quote::ReplyAction::ReplyAll,
                                 settings_->TemplateReply.value_or(u""));
      case RibbonCallback::Forward:
        return ComposeResponseTo(OriginalItemOf(context.Get()).Get(), settings_,
                                 quote::ReplyAction::Forward,
                                 settings_->TemplateForward.value_or(u""));
      case RibbonCallback::New:
        break;
    }
    return ComposeNewIn(context.Get(), application_.Get(), settings_);
  });
}

void Cadrelle::OnItemResponse(IDispatch* item, quote::ReplyAction action, VARIANT_BOOL* Cancel) {
  // The add-in's own call of Reply, or an action another sink took over.
  if (composing_ || Cancel == nullptr || *Cancel != VARIANT_FALSE) return;
  HandleClick(windows_, composing_, Cancel, [&] {
    return ComposeResponseTo(item, settings_, action,
                             action == quote::ReplyAction::Forward
                                 ? settings_->TemplateForward.value_or(u"")
                                 : settings_->TemplateReply.value_or(u""));
  });
}

void Cadrelle::WatchResponses(IUnknown* window) {
  if (settings_->OutlookVersion.Major < kFirstRibbonVersion) return;
  // A window whose items cannot be watched keeps Outlook's own responses.
  SilentBoundary([&] { item_responses_.Add(window); });
}

void Cadrelle::OnApplicationEvent(DISPID id, DISPPARAMS* params) {
  if (id != DISPID_ApplicationEvents_OptionsPagesAdd) return;
  const ComPtr<IDispatch> pages = EventObject<IDispatch>(params);
  if (pages) OptionsPagesAdd(pages.Get());
}

void Cadrelle::OnExplorersEvent(DISPID id, DISPPARAMS* params) {
  if (id != DISPID_ExplorersEvents_NewExplorer) return;
  const ComPtr<_Explorer> explorer = EventObject<_Explorer>(params);
  if (explorer) AttachExplorer(explorer.Get());
}

void Cadrelle::OnInspectorsEvent(DISPID id, DISPPARAMS* params) {
  if (id != DISPID_InspectorsEvents_NewInspector) return;
  const ComPtr<_Inspector> inspector = EventObject<_Inspector>(params);
  if (inspector) AttachInspector(inspector.Get());
}

void Cadrelle::OptionsPagesAdd(IDispatch* pages) {
  ComPtr<PropertyPages> collection;
  if (FAILED(pages->QueryInterface(UuidOf<PropertyPages>(),
                                   reinterpret_cast<void**>(collection.GetAddressOf()))) ||
      !collection) {
    return;
  }
  ComPtr<IDispatch> page;
  if (FAILED(settings::CreateCadrellePage(settings_, page.GetAddressOf())) || !page) return;
  VARIANT argument;
  VariantInit(&argument);
  V_VT(&argument) = VT_DISPATCH;
  V_DISPATCH(&argument) = page.Get();
  collection->Add(argument, nullptr);  // no title: Outlook reads the page's Caption
}

}  // namespace vantry::addin
