// hook.h: the thread keyboard hook: SetWindowsHookExA with WH_KEYBOARD,
// CallNextHookEx and UnhookWindowsHookEx.
//
// The hooks of a thread form a chain, the one installed last called first.
// The queue calls the chain for every keystroke it is about to give out
// (keyboard.h): code HC_ACTION when the keystroke is being removed,
// HC_NOREMOVE when PeekMessageA only looks at it; wParam is the virtual-key
// code and lParam the keystroke flags (repeat count in bits 0-15, scan code in
// 16-23, extended key in 24, context code, set while Alt is down, in 29,
// previous key state in 30, transition state, set for a release, in 31). A
// procedure that answers nonzero discards the keystroke: no window sees it.
// Otherwise it passes the keystroke on with CallNextHookEx; at the end of the
// chain the answer is 0. A hook removed while the chain runs is skipped from
// then on; the one running finishes normally.
//
// Only WH_KEYBOARD hooks of the calling thread are supported.
//
//   LRESULT ShortcutProc(int code, WPARAM key, LPARAM flags) {
//     if (code == HC_ACTION && key == 'R' && GetKeyState(VK_CONTROL) < 0) return 1;
//     return CallNextHookEx(nullptr, code, key, flags);
//   }
//   HHOOK hook = SetWindowsHookExA(WH_KEYBOARD, ShortcutProc, nullptr, GetCurrentThreadId());
#pragma once

#include "platform/window/winuser.h"

// NULL with the last error set: ERROR_INVALID_HOOK_FILTER for a hook type
// other than WH_KEYBOARD, ERROR_INVALID_FILTER_PROC for a null procedure,
// ERROR_INVALID_THREAD_ID for a thread other than the caller's (0, a
// system-wide hook, included).
HHOOK SetWindowsHookExA(int idHook, HOOKPROC proc, HINSTANCE module, DWORD threadId);

// Calls the next hook after the one running (hook is ignored, as on Windows);
// 0 past the end of the chain or outside a hook procedure.
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

// FALSE with ERROR_INVALID_HOOK_HANDLE for a hook that is not installed.
BOOL UnhookWindowsHookEx(HHOOK hook);

namespace vantry::window {

// Removes every hook of the calling thread.
void RemoveAllHooks();

// From now on SetWindowsHookExA fails on the calling thread with `error` as
// its last error, as Windows refuses a hook when it runs out of memory or
// the desktop allows none; 0 lets hooks be set again (ResetThreadWindowState
// does too).
void RefuseHooks(DWORD error);

}  // namespace vantry::window

namespace vantry::window::detail {

// Runs the thread's keyboard chain for one keystroke; nonzero: discard it.
LRESULT CallKeyboardHooks(int code, WPARAM key, LPARAM flags);

}  // namespace vantry::window::detail
