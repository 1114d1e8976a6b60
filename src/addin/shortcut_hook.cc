#include "addin/shortcut_hook.h"

#include "addin/active_window.h"
#include "platform/base/last_error.h"
#include "platform/com/hresult_error.h"
#include "platform/window/focus.h"
#include "platform/window/hook.h"
#include "platform/window/keyboard.h"
#include "platform/window/thread_id.h"

namespace vantry::addin {
namespace {

constexpr LPARAM kAltDownBit = LPARAM{1} << 29;
// Bit 30: the key was down before (a repeat); bit 31: the key is released.
constexpr LPARAM kRepeatOrReleaseBits = (LPARAM{1} << 30) | (LPARAM{1} << 31);

bool KeyDown(int virtual_key) { return GetKeyState(virtual_key) < 0; }

void Press(BuiltInButtonSink* sink) {
  // The click is the handler's; a failure here changes nothing for Outlook.
  sink->button()->Execute();
}

}  // namespace

HRESULT ShortcutHook::Install() {
  if (handle_ != nullptr) return S_OK;
  if (stub_.procedure() == nullptr) return E_OUTOFMEMORY;
  handle_ = SetWindowsHookExA(WH_KEYBOARD, stub_.procedure(), nullptr, GetCurrentThreadId());
  if (handle_ == nullptr) {
    const DWORD error = GetLastError();
    return error == ERROR_SUCCESS ? E_FAIL : HRESULT_FROM_WIN32(error);
  }
  return S_OK;
}

void ShortcutHook::Remove() {
  if (handle_ == nullptr) return;
  UnhookWindowsHookEx(handle_);
  handle_ = nullptr;
}

LRESULT ShortcutHook::HookProcedure(int code, WPARAM key, LPARAM flags) {
  if (code == HC_ACTION) {
    const bool first_press = (flags & kRepeatOrReleaseBits) == 0;
    if (BuiltInButtonSink* sink = TakenBy(key, flags, first_press)) {
      if (first_press) Press(sink);
      return 1;
    }
  }
  return CallNextHookEx(handle_, code, key, flags);
}

BuiltInButtonSink* ShortcutHook::TakenBy(WPARAM key, LPARAM flags, bool first_press) const {
  if (!KeyDown(VK_CONTROL) || (flags & kAltDownBit) != 0) return nullptr;
  const bool shift = KeyDown(VK_SHIFT);
  switch (key) {
    case 'N':
      if (!shift && first_press && ActiveFolderKind() == ActiveFolder::MailExplorer) {
        return KeyboardWindowButton(HookedButton::New);
      }
      return nullptr;
    case 'M':
      if (shift && ActiveFolderKind() != ActiveFolder::OtherExplorer) {
        return KeyboardWindowButton(HookedButton::New);
      }
      return nullptr;
    case 'R':
      return KeyboardWindowButton(shift ? HookedButton::ReplyAll : HookedButton::Reply);
    case 'F':
      return shift ? nullptr : KeyboardWindowButton(HookedButton::Forward);
    default:
      return nullptr;
  }
}

BuiltInButtonSink* ShortcutHook::KeyboardWindowButton(HookedButton which) const {
  WindowButtons* window = windows_->Holding(GetFocus());
  if (window == nullptr) return nullptr;
  if (BuiltInButtonSink* sink = window->Find(which)) return sink;
  if (which != HookedButton::New || !*application_) return nullptr;
  ComPtr<_Explorer> explorer;
  if (FAILED((*application_)->ActiveExplorer(explorer.GetAddressOf()))) return nullptr;
  WindowButtons* main_window = windows_->Showing(explorer.Get());
  return main_window != nullptr ? main_window->Find(HookedButton::New) : nullptr;
}

ShortcutHook::ActiveFolder ShortcutHook::ActiveFolderKind() const {
  try {
    const ActiveWindow window = GetActiveWindow(application_->Get());
    if (!window.explorer) return ActiveFolder::NotExplorer;
    return FolderHoldsMail(window.explorer.Get()) ? ActiveFolder::MailExplorer
                                                  : ActiveFolder::OtherExplorer;
  } catch (const HResultError&) {
    return ActiveFolder::Unknown;
  }
}

}  // namespace vantry::addin
