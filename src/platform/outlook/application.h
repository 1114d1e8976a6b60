// application.h: OutlookApplication, the host's _Application: its version,
// its explorers and inspectors with their collection events, the active
// window, new items, Outlook's own commands, the Options dialog and the
// add-ins it loads (addin_loader.h).
//
// The active window is the explorer or inspector shown or activated last that
// is still open; ActiveExplorer and ActiveInspector are the last of each
// kind. Opening an explorer raises NewExplorer; an inspector is made for an
// item the first time it is asked for (Display, GetInspector,
// Inspectors.Add), which raises NewInspector, and Display then shows it and
// makes it active.
//
// Outlook's own commands (RunCommand) act on the active window: New makes an
// item of the kind the explorer's folder holds (a mail item in an
// inspector); New Mail a mail item; Reply, Reply to All and Forward the
// response (response.h, in the user's reply style) to the explorer's first
// selected item or the inspector's item, if that item was received (a draft
// read from a file that was never sent is forwarded, but answers nobody);
// Plain Text turns an inspector's editor into the plain-text editor. Each
// new item is displayed, a response after its original raised its event
// (outlook_item.h), which may cancel it; from version 15 on a response made
// from an explorer opens inline in its reading pane (explorer.h) unless the
// options say otherwise.
//
// From version 12 on every inspector edits its item in Word, and the
// ribbons (ribbon_host.h) carry the commands: the application connects its
// RibbonHost to the add-ins it loads. Versions: 12 is Outlook 2007, 14 2010,
// 15 2013, 16 every later one.
//
//   ComPtr<OutlookApplication> app = MakeComObject<OutlookApplication>(ApplicationOptions{});
//   ComPtr<Explorer> explorer = app->OpenExplorer(app->MakeFolder(u"Inbox", olMailItem, {}));
//   app->RunCommand(OutlookCommand::NewMail);
#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/com/connection_point.h"
#include "platform/outlook/addin_loader.h"
#include "platform/outlook/explorer.h"
#include "platform/outlook/inspector.h"
#include "platform/outlook/options_dialog.h"
#include "platform/outlook/outlook_object.h"
#include "platform/outlook/response.h"
#include "platform/outlook/ribbon_host.h"
#include "platform/outlook/window_collection.h"
#include "platform/word/word_application.h"
#include "platform/word/word_story.h"

namespace vantry::outlook {

// The version of Outlook 2003 with its second service pack.
inline constexpr std::u16string_view kDefaultOutlookVersion = u"11.0.6568";

struct ApplicationOptions {
  std::u16string version{kDefaultOutlookVersion};
  // The editor of a new mail item and of a response to a plain-text message
  // (olEditorWord: of every composed item). Before version 10 a plain-text
  // item composed here opens in the rich-text editor instead, as Outlook
  // 2000's do, until Plain Text (control 5563) is executed.
  OlEditorType compose_editor = olEditorText;
  // Where a failing add-in is reported, one line each.
  std::ostream* errors = nullptr;
  // From version 15 on: responses made in an explorer open in its reading
  // pane (Outlook's default), not in an inspector.
  bool inline_responses = true;
  // From version 12 on: the protection of a received message's Word
  // document in its inspector. No source says whether Outlook protects it;
  // either choice can be tested.
  word::WdProtectionType read_protection = word::wdAllowOnlyReading;
  // The user's own address, as the account gives it (Reply to All leaves it
  // out); empty when none is known.
  std::u16string account_address{};
};

enum class OutlookCommand { New, NewMail, Reply, ReplyAll, Forward };

// The command of a built-in control's idMso ("Reply", "NewItem", ...), or
// nothing for one the host does not carry out.
std::optional<OutlookCommand> CommandOfControl(std::u16string_view id_mso);

class OutlookApplication final
    : public WithEvents<OutlookDispatchObject<_Application, IConnectionPointContainer>>,
      private AddInListener {
 public:
  explicit OutlookApplication(ApplicationOptions options);
  ~OutlookApplication() override;

  [[nodiscard]] const std::u16string& version() const { return options_.version; }
  // Before add-ins are loaded: the ribbons follow the new version.
  void set_version(std::u16string version);
  // The major number of the version (0 when it has none).
  [[nodiscard]] unsigned MajorVersion() const;
  [[nodiscard]] const ApplicationOptions& options() const { return options_; }

  [[nodiscard]] ExplorerCollection* explorers() const { return explorers_.Get(); }
  [[nodiscard]] InspectorCollection* inspectors() const { return inspectors_.Get(); }
  [[nodiscard]] AddInManager& addins() { return addins_; }
  [[nodiscard]] RibbonHost& ribbons() { return *ribbons_; }
  // The Word of the Word editor (made on first use).
  [[nodiscard]] word::WordApplication* word();

  // New items and folders. A folder's items are received items.
  ComPtr<OutlookItem> MakeItem(MailMessage message, ItemOrigin origin,
                               OlBodyFormat format = olFormatPlain);
  ComPtr<Folder> MakeFolder(std::u16string name, OlItemType default_item_type,
                            std::vector<MailMessage> messages);

  // Windows.
  ComPtr<Explorer> OpenExplorer(ComPtr<Folder> folder, const ExplorerOptions& options = {});
  HRESULT InspectorFor(OutlookItem* item, ComPtr<Inspector>* inspector);
  HRESULT DisplayItem(OutlookItem* item);
  // The window's place in the activation order (called by the windows).
  void Activated(Explorer* explorer);
  void Activated(Inspector* inspector);
  void Closed(Explorer* explorer);
  void Closed(Inspector* inspector);
  [[nodiscard]] ComPtr<IDispatch> ActiveWindowObject() const;
  [[nodiscard]] ComPtr<Explorer> ActiveExplorerObject() const;
  // Closes every inspector, then every explorer.
  void CloseAllWindows();

  void RunCommand(OutlookCommand command);

  // Opens the Options dialog: raises OptionsPagesAdd with its page
  // collection and answers the dialog with the pages added.
  OptionsDialog OpenOptionsDialog();

  // Outlook's end: every window closes, then the add-ins are shut down.
  void Shutdown();

  // _Application
  HRESULT STDMETHODCALLTYPE get_Application(_Application** Application) override;
  HRESULT STDMETHODCALLTYPE get_Class(OlObjectClass* Class) override;
  HRESULT STDMETHODCALLTYPE get_Session(_NameSpace** Session) override;
  HRESULT STDMETHODCALLTYPE get_Parent(IDispatch** Parent) override;
  HRESULT STDMETHODCALLTYPE get_Assistant(Assistant** Assistant) override;
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* Name) override;
  HRESULT STDMETHODCALLTYPE get_Version(BSTR* Version) override;
  HRESULT STDMETHODCALLTYPE ActiveExplorer(_Explorer** ActiveExplorer) override;
  HRESULT STDMETHODCALLTYPE ActiveInspector(_Inspector** ActiveInspector) override;
  HRESULT STDMETHODCALLTYPE CreateItem(OlItemType ItemType, IDispatch** Item) override;
  HRESULT STDMETHODCALLTYPE CreateItemFromTemplate(BSTR TemplatePath, VARIANT InFolder,
                                                   IDispatch** Item) override;
  HRESULT STDMETHODCALLTYPE CreateObject(BSTR ObjectName, IDispatch** Object) override;
  HRESULT STDMETHODCALLTYPE GetNamespace(BSTR Type, _NameSpace** NameSpace) override;
  HRESULT STDMETHODCALLTYPE Quit() override;
  HRESULT STDMETHODCALLTYPE get_COMAddIns(COMAddIns** COMAddIns) override;
  HRESULT STDMETHODCALLTYPE get_Explorers(_Explorers** Explorers) override;
  HRESULT STDMETHODCALLTYPE get_Inspectors(_Inspectors** Inspectors) override;
  HRESULT STDMETHODCALLTYPE get_LanguageSettings(LanguageSettings** LanguageSettings) override;
  HRESULT STDMETHODCALLTYPE get_ProductCode(BSTR* ProductCode) override;
  HRESULT STDMETHODCALLTYPE get_AnswerWizard(AnswerWizard** AnswerWizard) override;
  HRESULT STDMETHODCALLTYPE get_FeatureInstall(MsoFeatureInstall* FeatureInstall) override;
  HRESULT STDMETHODCALLTYPE put_FeatureInstall(MsoFeatureInstall FeatureInstall) override;
  HRESULT STDMETHODCALLTYPE ActiveWindow(IDispatch** ActiveWindow) override;

 private:
  std::u16string NextEntryId();
  // The item the active window shows (first selected, or the inspector's).
  ComPtr<OutlookItem> ActiveItem() const;
  void Respond(ResponseAction action);
  void NewItem(OlItemType type);
  void AddInConnected(std::u16string_view prog_id, IUnknown* object) override;
  void AddInDisconnected(std::u16string_view prog_id) override;

  ApplicationOptions options_;
  ComPtr<ExplorerCollection> explorers_;
  ComPtr<InspectorCollection> inspectors_;
  // An open window: an explorer or an inspector.
  struct Window {
    ComPtr<Explorer> explorer;
    ComPtr<Inspector> inspector;
  };
  void Activated(Window window);
  void Forget(const void* window);
  // Gives the active window the keyboard focus.
  void FocusActiveWindow() const;

  // Open windows, the one activated last at the end.
  std::vector<Window> activation_order_;
  AddInManager addins_;
  std::unique_ptr<RibbonHost> ribbons_;
  ComPtr<word::WordApplication> word_;
  unsigned long long next_entry_id_ = 1;
  bool shut_down_ = false;
};

}  // namespace vantry::outlook
