// outlook_host.h: OutlookHost, Outlook as a test or the vantry command runs
// it on the calling thread: COM started, the window classes registered, the
// application (application.h) made, add-ins loaded from the registry on
// request, and the message loop with Outlook's own keyboard shortcuts.
//
// Outlook's shortcuts (Ctrl+R Reply, Ctrl+Shift+R Reply to All, Ctrl+F
// Forward, Ctrl+N New, Ctrl+Shift+M New Mail) are handled by the host's loop
// (RunMessageLoop, RunFor) after the thread's keyboard hooks have seen the
// keystroke, as Outlook's accelerators are; a hook that consumes the
// keystroke keeps Outlook from acting on it. Typed keys go to the window with
// the keyboard focus: the active explorer's message list or the active
// inspector's editor.
//
// In a window with a ribbon (version 12 on for inspectors, 14 on for
// explorers) no source says whether a shortcut reaches an add-in's
// repurposed command; the host does either: with
// `shortcuts_run_ribbon_commands` a shortcut clicks the ribbon's command
// (Reply, ReplyAll, Forward, NewItem, NewMailMessage), otherwise it runs
// Outlook's own command directly, which only the items' events see.
//
//   OutlookHost host;
//   host.LoadAddIns();                                  // HKCU\...\Outlook\Addins
//   ComPtr<Explorer> inbox = host.OpenFolder(u"Inbox", olMailItem, messages);
//   inbox->Select({0});
//   host.RunFor(500);                                   // the reading pane loads
//   inbox->Button(kReplyControlId)->Execute();          // Click, then Outlook's Reply
//   host.Type({VK_CONTROL, 'R'});                       // through the hook chain
//   host.TypeText("Thanks");                            // into the focus window
//   OptionsDialog options = host.OpenOptions();         // OptionsPagesAdd
//   host.Quit();                                        // windows closed, add-ins shut down
#pragma once

#include <initializer_list>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/outlook/application.h"

namespace vantry::outlook {

struct HostOptions {
  std::u16string version{kDefaultOutlookVersion};
  OlEditorType compose_editor = olEditorText;
  bool shortcuts_run_ribbon_commands = true;
  // As ApplicationOptions (application.h).
  bool inline_responses = true;
  word::WdProtectionType read_protection = word::wdAllowOnlyReading;
  // Where a failing add-in is reported; null for nowhere. Standard error
  // unless set.
  std::ostream* errors = nullptr;
  bool errors_to_stderr = true;
  // The user's own address (ApplicationOptions).
  std::u16string account_address{};
};

class OutlookHost {
 public:
  explicit OutlookHost(HostOptions options = {});
  OutlookHost(const OutlookHost&) = delete;
  OutlookHost& operator=(const OutlookHost&) = delete;
  // Quits if Quit has not run.
  ~OutlookHost();

  [[nodiscard]] OutlookApplication& app() const { return *app_; }
  [[nodiscard]] _Application* application() const { return app_.Get(); }
  // False when the window classes could not be registered (nothing works
  // then).
  [[nodiscard]] bool ready() const { return ready_; }

  // Creates and connects every add-in the registry asks to load at start-up.
  void LoadAddIns();
  bool UnloadAddIn(std::u16string_view prog_id);

  ComPtr<Folder> MakeFolder(std::u16string name, OlItemType default_item_type,
                            std::vector<MailMessage> messages);
  // A folder of the messages in a new explorer (NewExplorer raised).
  ComPtr<Explorer> OpenFolder(std::u16string name, OlItemType default_item_type,
                              std::vector<MailMessage> messages,
                              const ExplorerOptions& options = {});

  // Runs the message loop until nothing is left to do; the messages handled.
  std::size_t RunMessageLoop();
  // Lets `milliseconds` pass on the virtual clock with the loop running.
  std::size_t RunFor(DWORD milliseconds);
  // Types the keys as a shortcut (each pressed in order, released in
  // reverse) and runs the loop.
  void Type(std::initializer_list<BYTE> keys);
  // Types the text (window::TypeText: letters, digits, shifted digits, space,
  // tab, Enter) and runs the loop; false, with nothing typed, when a
  // character has no key.
  bool TypeText(std::string_view text);

  OptionsDialog OpenOptions();
  // Closes every window, then shuts the add-ins down (once).
  void Quit();

 private:
  bool HandleAccelerator(const MSG& message);
  // A shortcut's command in the active window.
  void RunShortcut(OutlookCommand command, std::u16string_view id_mso);

  HRESULT com_;
  bool shortcuts_run_ribbon_commands_;
  bool ready_ = false;
  bool quit_ = false;
  ComPtr<OutlookApplication> app_;
};

}  // namespace vantry::outlook
