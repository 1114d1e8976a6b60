// ribbon_host.h: RibbonHost, the ribbons of Outlook 2007 and later as its
// add-ins customise them (office_ribbon.h), and RibbonControl, the control a
// callback receives.
//
// Every add-in that answers IRibbonExtensibility when it connects is asked
// for its customUI once per ribbon that Outlook shows: the explorer's
// ("Microsoft.Outlook.Explorer", from version 14 on, at start-up) and each
// inspector type's, when the first inspector of that type opens
// ("Microsoft.Outlook.Mail.Read", ...). An empty answer customises nothing.
// The markup is read and checked as Office reads it (the formats library's
// CustomUiApi): a document that breaks its schema, or is of a namespace the
// version does not know (version 12 knows only the 2006/01 one), is ignored
// whole, and one line on the error stream says why, as Office's "Show
// add-in user interface errors" does.
//
// A click on a built-in command runs the onAction callbacks that repurpose
// it, add-in by add-in in the order they connected, until one sets
// cancelDefault; each is called by name through the add-in's IDispatch:
// OnAction(control, cancelDefault) with the RibbonControl (Id the idMso,
// Context the window or selection) and a VT_BYREF | VT_BOOL cancelDefault
// that starts VARIANT_FALSE. A callback that cannot be called (an unknown
// name, a failed Invoke) is reported and skipped. The caller runs Outlook's
// own command unless a callback cancelled it. A command whose `enabled` is
// false is not run at all, by Outlook or an add-in.
//
//   RibbonHost ribbons(&std::cerr, 16);
//   ribbons.Connected(u"Vantry.Cadrelle.1", addin);      // GetCustomUI(explorer)
//   ribbons.Show(kMailReadRibbon);                       // on the first read inspector
//   if (ribbons.Click(kExplorerRibbon, u"Reply", explorer) == RibbonClick::Outlook) ...
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/outlook/office_ribbon.h"
#include "platform/outlook/outlook_object.h"

namespace vantry::outlook {

inline constexpr char16_t kExplorerRibbon[] = u"Microsoft.Outlook.Explorer";
inline constexpr char16_t kMailReadRibbon[] = u"Microsoft.Outlook.Mail.Read";
inline constexpr char16_t kMailComposeRibbon[] = u"Microsoft.Outlook.Mail.Compose";
inline constexpr char16_t kPostReadRibbon[] = u"Microsoft.Outlook.Post.Read";
inline constexpr char16_t kPostComposeRibbon[] = u"Microsoft.Outlook.Post.Compose";

// The idMso of the built-in commands the host carries out.
inline constexpr char16_t kReplyCommand[] = u"Reply";
inline constexpr char16_t kReplyAllCommand[] = u"ReplyAll";
inline constexpr char16_t kForwardCommand[] = u"Forward";
inline constexpr char16_t kNewItemCommand[] = u"NewItem";                // New E-mail in Mail
inline constexpr char16_t kNewMailMessageCommand[] = u"NewMailMessage";  // Ctrl+Shift+M

// The first version whose inspectors have a ribbon (Outlook 2007), and whose
// explorers have one (Outlook 2010).
inline constexpr unsigned kFirstInspectorRibbonVersion = 12;
inline constexpr unsigned kFirstExplorerRibbonVersion = 14;

class RibbonControl final : public OutlookDispatchObject<IRibbonControl> {
 public:
  RibbonControl(std::u16string id, ComPtr<IDispatch> context)
      : id_(std::move(id)), context_(std::move(context)) {}

  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                                          DISPID* rgDispId) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                                   DISPPARAMS* pDispParams, VARIANT* pVarResult,
                                   EXCEPINFO* pExcepInfo, UINT* puArgErr) override;
  HRESULT STDMETHODCALLTYPE get_Id(BSTR* Id) override;
  HRESULT STDMETHODCALLTYPE get_Context(IDispatch** Context) override;
  HRESULT STDMETHODCALLTYPE get_Tag(BSTR* Tag) override;

 private:
  std::u16string id_;
  ComPtr<IDispatch> context_;
};

enum class RibbonClick {
  Outlook,    // no callback cancelled: Outlook's own command is to run
  Cancelled,  // a callback set cancelDefault
  Disabled,   // the command is disabled: nothing runs
};

class RibbonHost {
 public:
  // `errors` may be null. `major_version` decides the namespaces known.
  RibbonHost(std::ostream* errors, unsigned major_version);
  RibbonHost(const RibbonHost&) = delete;
  RibbonHost& operator=(const RibbonHost&) = delete;
  ~RibbonHost();

  // An add-in connected: from version 14 on the explorer's ribbon is loaded
  // for it, and every other ribbon shown so far.
  void Connected(std::u16string prog_id, IUnknown* addin);
  void Disconnected(std::u16string_view prog_id);
  // A window with this ribbon opens: the ribbon is loaded for every add-in
  // that has not been asked for it.
  void Show(std::u16string_view ribbon_id);

  // A click on the command in a window with this ribbon; `context` is what
  // the control's Context answers (may be null).
  RibbonClick Click(std::u16string_view ribbon_id, std::u16string_view id_mso, IDispatch* context);

  // The commands add-ins repurpose on the ribbon, for tests.
  [[nodiscard]] std::vector<std::u16string> Repurposed(std::u16string_view ribbon_id) const;

 private:
  struct Command {
    std::u16string id_mso;
    std::u16string on_action;
    bool enabled = true;
  };
  struct Customization {
    std::u16string ribbon_id;
    std::vector<Command> commands;
  };
  struct AddIn {
    std::u16string prog_id;
    ComPtr<IRibbonExtensibility> ribbon;
    ComPtr<IDispatch> callbacks;
    std::vector<Customization> loaded;
  };
  AddIn* Find(std::u16string_view prog_id);
  void Load(const std::u16string& prog_id, std::u16string_view ribbon_id);
  void Report(const AddIn& addin, const std::string& what) const;

  std::ostream* errors_;
  unsigned accepted_;
  std::vector<std::u16string> shown_;
  std::vector<AddIn> addins_;
};

}  // namespace vantry::outlook
