// shortcut_hook.h: ShortcutHook, the keyboard hook on Outlook's user-interface
// thread that turns five shortcuts into presses of the hooked buttons.
//
// Ctrl is down when GetKeyState(VK_CONTROL) has its high bit set, Shift
// likewise; Alt is down when the keystroke's context-code bit (29) is set; a
// first press has bits 30 and 31 clear (neither a repeat nor a release).
// Pressing a button calls Execute on a button of the window that has the
// keyboard (the explorer or inspector whose frame holds the focus window),
// so Outlook raises Click and the sink's handler decides. The rows, in
// order:
//
//   Ctrl+N        first press, the active window an explorer whose folder
//                 holds mail or post items: press New, consume. Otherwise
//                 passed on.
//   Ctrl+Shift+M  press New on a first press; consume every keystroke
//   Ctrl+R        press Reply ...
//   Ctrl+Shift+R  press Reply to All ...
//   Ctrl+F        press Forward ...
//   anything else, Alt held included: passed on (CallNextHookEx)
//
// A shortcut whose button the window with the keyboard lacks is passed on to
// Outlook, and so is every shortcut while no Outlook window of the add-in's
// has the keyboard (a dialog, say): a closed window's buttons are never
// pressed. New makes the same message from any window, so in a window
// without it (an inspector) the shortcuts press the New of the active
// explorer. Ctrl+Shift+M in an explorer whose folder holds neither mail nor
// post items (a calendar) is passed on too, so that Outlook's own New Mail
// makes the mail message there: New takes over only in a mail or post
// folder. An error from Outlook while testing a condition counts as a failed
// condition. Only HC_ACTION calls are looked at; the others are passed on
// as the hook documentation asks.
//
//   ShortcutHook hook(&application_, &windows_);
//   hook.Install();      // for the calling thread
//   hook.Remove();
#pragma once

#include "addin/hook_stub.h"
#include "addin/hooked_windows.h"
#include "platform/outlook/msoutl.h"

namespace vantry::addin {

class ShortcutHook final : private HookTarget {
 public:
  // `application` is the owner's reference and `windows` its hooked
  // windows, both read at each keystroke (the reference may be empty).
  ShortcutHook(const ComPtr<_Application>* application, const HookedWindows* windows)
      : application_(application), windows_(windows) {}
  ShortcutHook(const ShortcutHook&) = delete;
  ShortcutHook& operator=(const ShortcutHook&) = delete;
  ~ShortcutHook() { Remove(); }

  // SetWindowsHookEx(WH_KEYBOARD) for the calling thread; the handle is kept
  // as returned. HRESULT_FROM_WIN32 of the failure (E_OUTOFMEMORY when no
  // stub is free).
  HRESULT Install();
  // UnhookWindowsHookEx with the kept handle, which is cleared; nothing when
  // none is kept.
  void Remove();
  [[nodiscard]] HHOOK handle() const { return handle_; }

 private:
  enum class ActiveFolder { MailExplorer, OtherExplorer, NotExplorer, Unknown };

  LRESULT HookProcedure(int code, WPARAM key, LPARAM flags) override;
  // The sink whose button the keystroke presses; null when the keystroke
  // goes on to Outlook.
  [[nodiscard]] BuiltInButtonSink* TakenBy(WPARAM key, LPARAM flags, bool first_press) const;
  // The sink of that button of the window with the keyboard; null when the
  // keystroke goes on to Outlook.
  [[nodiscard]] BuiltInButtonSink* KeyboardWindowButton(HookedButton which) const;
  // Unknown when an Outlook call fails.
  [[nodiscard]] ActiveFolder ActiveFolderKind() const;

  const ComPtr<_Application>* application_;
  const HookedWindows* windows_;
  HookStub stub_{this};
  HHOOK handle_ = nullptr;
};

}  // namespace vantry::addin
