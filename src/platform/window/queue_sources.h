// queue_sources.h: the parts of the calling thread's queue that are not posted
// messages: keyboard input and timers, which PeekMessageA asks in that order
// after the posted messages (internal to src/platform/window).
#pragma once

#include "platform/window/winuser.h"

namespace vantry::window::detail {

// The window and message range a caller of GetMessageA or PeekMessageA asks
// for.
struct MessageFilter {
  HWND hwnd = nullptr;  // NULL: any; (HWND)-1: thread messages only
  UINT min = 0;
  UINT max = 0;  // min and max both 0: every message

  [[nodiscard]] bool Matches(HWND target, UINT message) const;
};

// The next keystroke for the filter, after the keyboard hooks had their say
// (HC_ACTION when remove, HC_NOREMOVE otherwise); keystrokes a hook discards
// are consumed on the way. Removing it updates the key state.
bool TakeInputMessage(const MessageFilter& filter, bool remove, MSG* message);

// The WM_TIMER of the expired timer that expired first, for the filter;
// removing it clears the expiry until the next period ends.
bool TakeTimerMessage(const MessageFilter& filter, bool remove, MSG* message);

// The TIMERPROC of the live timer (hwnd, id), or null.
TIMERPROC TimerProcOf(HWND hwnd, UINT_PTR id);

// Puts a message at the head of the posted queue (for TranslateMessage).
void PostAtFront(const MSG& message);

// The virtual clock, in milliseconds since the thread's clock started.
ULONGLONG ClockNow();

// When the next timer of the thread expires; false when it has none.
bool NextTimerExpiry(ULONGLONG* when);

// Moves the virtual clock forward to time, expiring the timers it passes.
void SetClock(ULONGLONG time);

}  // namespace vantry::window::detail
