// keystrokes.h: what the control does with the keys a user types, and
// TypeKeys, which types into a control as the keyboard would.
//
// WM_CHAR inserts the character at the selection (replacing it): printable
// characters, Tab, and Enter as a paragraph mark in a multi-line control.
// WM_KEYDOWN handles Backspace (the selection, or the character before the
// caret), Delete (the selection, or the character after the caret), Left and
// Right (move the caret), Home and End (to the start or end of the
// paragraph; with Ctrl of the story; with Shift the selection grows to
// there), Ctrl+A (select everything), and Ctrl+Z / Ctrl+Y, which the control
// sends itself as WM_UNDO and EM_REDO so that a window subclassing it sees
// them. Characters and Backspaces typed one after another make one undo step
// (UID_TYPING), until the caret moves or the selection changes; each Delete
// is an undo step of its own (UID_DELETE) and ends the run (undo_stack.h).
// Each keystroke that changes the text raises EN_CHANGE. A read-only control
// ignores all of them except the caret movements.
#pragma once

#include <string_view>

#include "platform/richedit/rich_edit_core.h"

namespace vantry::richedit {

// The control's handling; true when the message was one of these.
bool HandleCharacter(RichEditCore& core, WPARAM code);
bool HandleKeyDown(RichEditCore& core, WPARAM virtualKey);

// Sends the editor the messages that typing keys gives, one key per
// character: '\b' is Backspace (WM_KEYDOWN and WM_KEYUP of VK_BACK), '\x7f'
// is Delete (the same of VK_DELETE), '\r' is Enter (WM_KEYDOWN VK_RETURN,
// WM_CHAR, WM_KEYUP), every other character is its WM_CHAR (its code page
// 1252 byte when it has one).
void TypeKeys(HWND editor, std::u16string_view keys);

}  // namespace vantry::richedit
