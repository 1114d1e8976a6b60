// rich_edit_control.h: the window class "RichEdit20A" (RegisterRichEditClass)
// and the messages its windows answer.
//
// Text messages (the text never shows the story's final CR):
// - WM_SETTEXT: replaces everything, as EM_SETTEXTEX with ST_DEFAULT and
//   CP_ACP; answers TRUE.
// - EM_SETTEXTEX (wParam SETTEXTEX*, lParam the NUL-terminated text, UTF-16
//   for code page 1200, ANSI bytes otherwise; NULL is empty): text beginning
//   with "{\rtf" is read as RTF (rtf_reader.h), anything else is plain text
//   whose CR LF, LF and CR all become paragraph marks. ST_SELECTION replaces
//   the selection (plain text takes its format) and answers the number of
//   characters inserted, leaving the caret behind them; otherwise everything
//   is replaced (plain text in the default format; RTF ending in \par puts
//   that paragraph mark in place of the final CR) with the caret at 0, and
//   the answer is 1. ST_KEEPUNDO keeps the undo stack and makes the change
//   one undo step; without it the undo stack is emptied. Replacing
//   everything without ST_KEEPUNDO clears the modified flag; every other
//   change sets it. A single-line control (no ES_MULTILINE) keeps only the
//   text's first line.
// - WM_GETTEXT / WM_GETTEXTLENGTH: the ANSI text with CR LF line breaks
//   (copied up to wParam - 1 characters and a NUL).
// - EM_GETTEXTEX (wParam GETTEXTEX*, cb counting the NUL): the text or, with
//   GT_SELECTION, the selection's, with CR line breaks unless GT_USECRLF, in
//   code page 1200 or ANSI (lpDefaultChar and lpUsedDefChar as
//   WideCharToMultiByte); answers the characters copied.
// - EM_GETTEXTLENGTHEX: the length, GTL_USECRLF counting CR LF.
// Flags and state: EM_GETMODIFY / EM_SETMODIFY; EM_SETREADONLY (sets or
// clears ES_READONLY in the style, which read-only is read from);
// EM_GETEVENTMASK / EM_SETEVENTMASK (answers the old mask); EM_GETZOOM /
// EM_SETZOOM (wParam / lParam the ratio, both 0 for none; a ratio outside
// 1/64 to 64 is refused with FALSE); EM_EXGETSEL / EM_EXSETSEL (CHARRANGE;
// cpMax -1 is the end of the text, cpMin -1 collapses the selection to its
// end); EM_GETOLEINTERFACE (lParam IRichEditOle**, a new reference).
// Undo: EM_UNDO / WM_UNDO, EM_REDO, EM_CANUNDO, EM_CANREDO,
// EM_EMPTYUNDOBUFFER (both stacks). Keystrokes: keystrokes.h. Change
// notifications: rich_edit_core.h.
//
//   vantry::richedit::RegisterRichEditClass();
//   HWND editor = CreateWindowExA(0, "RichEdit20A", "", ES_MULTILINE, CW_USEDEFAULT, 0,
//                                 CW_USEDEFAULT, 0, nullptr, nullptr, nullptr, nullptr);
#pragma once

#include "platform/richedit/richedit.h"

namespace vantry::richedit {

// Registers "RichEdit20A" for the process; true when it is registered (also
// when it already was).
bool RegisterRichEditClass();

}  // namespace vantry::richedit
