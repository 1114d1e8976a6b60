// rich_edit_paint.h: what the rich edit control draws and how it answers the
// dialog manager (internal to src/platform/richedit).
//
// Painting draws the story's paragraphs from the top of the client area,
// one line each (lines are not wrapped), each run of one format as a text in
// its face, size and colour (the window-text colour for the automatic one),
// on the window colour, or the button face when the control is read-only.
// Lines below the client area are not drawn.
#pragma once

#include "platform/richedit/rich_edit_core.h"

namespace vantry::richedit {

void PaintRichEdit(HWND hwnd, RichEditCore& core);

// WM_GETDLGCODE: characters, arrows and selection always; a multi-line
// control with ES_WANTRETURN also takes Enter.
LRESULT RichEditDialogCode(HWND hwnd, const MSG* message);

}  // namespace vantry::richedit
