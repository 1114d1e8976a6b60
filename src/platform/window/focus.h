// focus.h: the keyboard focus of the calling thread: SetFocus and GetFocus.
//
// SetFocus sends WM_KILLFOCUS (wParam: the window that gets the focus) to the
// window losing it, then WM_SETFOCUS (wParam: the window that lost it) to the
// window getting it, and answers the window that had it. Keystrokes go to the
// focus window (keyboard.h). Destroying or disabling the focus window, or an
// ancestor of it, leaves the thread without focus.
#pragma once

#include "platform/window/winuser.h"

// hwnd NULL takes the focus away. NULL with ERROR_INVALID_WINDOW_HANDLE for a
// window that is not the thread's (the focus does not change).
HWND SetFocus(HWND hwnd);

// The thread's focus window, or NULL.
HWND GetFocus();
