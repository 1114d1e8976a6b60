// mouse.h: mouse clicks as a person makes them: Click posts the button
// messages to the window under a point, the way the system routes input.
//
// The window under a screen point is the topmost visible top-level window of
// the thread that holds it (the newest first), then its deepest visible child
// that holds it, children searched from the top of the Z order (the first
// created). A disabled window takes no input: the click goes to its parent,
// as the platform's WindowFromPoint passes over disabled windows. The target
// gets WM_LBUTTONDOWN (MK_LBUTTON) and WM_LBUTTONUP, both with the point in
// its client coordinates, posted in that order; they arrive when the queue is
// pumped (message_queue.h).
//
//   vantry::window::Click(ok_button);        // the centre of the button
//   vantry::window::PumpMessages();
#pragma once

#include "platform/window/winuser.h"

namespace vantry::window {

// The window that a click at the screen point reaches; NULL when none.
HWND WindowUnder(POINT screen);

// Clicks at a point of the window's client area (its centre by default);
// false when the point is on no window of the thread.
bool Click(HWND window, POINT client);
bool Click(HWND window);

}  // namespace vantry::window
