// window_cleanup.h: what the other parts of the window layer forget about a
// window that DestroyWindow is destroying (internal to src/platform/window).
#pragma once

#include "platform/window/winuser.h"

namespace vantry::window::detail {

// Removes the window's messages from the thread's posted-message queue.
void RemovePostedMessages(HWND hwnd);

// Removes every timer of the window.
void KillWindowTimers(HWND hwnd);

// Takes the focus away (WM_KILLFOCUS, focus NULL) when it is in the window or
// one of its descendants.
void DropFocusFrom(HWND hwnd);

// Hands the activation to the window's owner when the window is active.
void DropActivationFrom(HWND hwnd);

}  // namespace vantry::window::detail
