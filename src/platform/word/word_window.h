// word_window.h: the window of Word's editor ("_WwG"), which shows a
// WordDocument and takes a person's keystrokes into it, as Outlook's Word
// editor does: characters (Enter a paragraph mark, Tab a tab) are typed at
// the selection, Backspace and Delete delete, Left, Right, Home and End move
// the caret (Home and End to the start and end of the story), Ctrl+Z undoes
// and Ctrl+Y redoes one step. A protected document takes no keystroke. The
// window holds a reference to its document until it is destroyed.
//
//   HWND editor = CreateWordWindow(pane, document.Get(), WS_CHILD | WS_VISIBLE);
//   SetFocus(editor);   // what is typed now goes into the document
#pragma once

#include "platform/window/winuser.h"
#include "platform/word/word_document.h"

namespace vantry::word {

inline constexpr char kWordWindowClass[] = "_WwG";

// Registers the class (once per process); false when it cannot be.
bool RegisterWordWindowClass();

// A window of the class for `document`; null on failure.
HWND CreateWordWindow(HWND parent, WordDocument* document, DWORD style);

// The document a Word window shows, or null for any other window.
WordDocument* DocumentOfWindow(HWND window);

}  // namespace vantry::word
