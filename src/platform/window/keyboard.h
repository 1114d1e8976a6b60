// keyboard.h: keystrokes: GetKeyState, TranslateMessage, and the helpers that
// type keys into the calling thread's queue (KeyDown, KeyUp, TypeKey,
// TypeShortcut).
//
// A typed key waits in the thread's queue. When GetMessageA or PeekMessageA
// comes to it, the keyboard hooks (hook.h) see it first; unless one discards
// it, it becomes WM_KEYDOWN / WM_KEYUP for the focus window (focus.h), or
// WM_SYSKEYDOWN / WM_SYSKEYUP while Alt is down and for F10. lParam holds the
// documented keystroke flags: repeat count 1 (bits 0-15), the key's scan code
// (16-23), the extended-key bit (24), the context code (29: Alt down, for the
// WM_SYS messages and the hooks; always 0 in WM_KEYDOWN and WM_KEYUP), the
// previous key state (30: the key was down already, so set for auto-repeats
// and releases) and the transition state (31: set for a release).
//
// The key state that GetKeyState reports changes as the thread takes its key
// messages: inside a hook the key being processed still shows its state
// before this keystroke; from when the keystroke leaves the queue on, it shows
// the new state, whether or not a hook discarded the keystroke.
//
//   vantry::window::TypeShortcut({VK_CONTROL, 'R'});  // Ctrl down, R down, R up, Ctrl up
//   vantry::window::PumpMessages();
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "platform/window/winuser.h"

// High bit (the answer is negative) while the key is down; low bit toggled at
// each press of the key (the on state of Caps Lock).
SHORT GetKeyState(int virtualKey);

// For WM_KEYDOWN and WM_SYSKEYDOWN of a key that makes a character with the
// keys held (US layout: letters, digits, space, Enter, Tab, Backspace, Escape,
// with Shift, Caps Lock and Ctrl), puts WM_CHAR (WM_SYSCHAR while Alt is down)
// with the same lParam at the head of the queue, so it comes next. Nonzero for
// any key message, 0 for other messages.
BOOL TranslateMessage(const MSG* message);

namespace vantry::window {

// The most keystrokes that wait in one thread's queue; more are dropped.
inline constexpr std::size_t kMaxQueuedKeystrokes = 10000;

// Queues a press of the key (an auto-repeat when the key is down already);
// false when the queue is full.
bool KeyDown(BYTE virtualKey);

// Queues a release of the key.
bool KeyUp(BYTE virtualKey);

// Queues a press, autoRepeats more presses while held, and the release.
bool TypeKey(BYTE virtualKey, std::size_t autoRepeats = 0);

// Queues a press of each key in order and releases them in reverse order, as
// a person types Ctrl+Shift+R: TypeShortcut({VK_CONTROL, VK_SHIFT, 'R'}).
bool TypeShortcut(std::initializer_list<BYTE> keys);

// Queues the presses that type `text` on the US layout with Caps Lock off:
// letters, digits and the characters of shifted digits, the punctuation
// keys and their shifted characters (; : = + , < - _ . > / ? ` ~ [ { \ | ] }
// ' "), space, tab, and CR
// or LF as Enter; Shift is held for the characters that need it. False, with
// nothing queued, when a character has no key here or the queue cannot take
// them all.
bool TypeText(std::string_view text);

// The keystroke flags of a first press of the key (repeat count 1, its scan
// code and extended bit), to compare with what a hook receives.
LPARAM KeystrokeFlags(BYTE virtualKey);

// Forgets the queued keystrokes and releases every key (toggles off too).
void ResetKeyboard();

}  // namespace vantry::window
