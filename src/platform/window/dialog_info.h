// dialog_info.h: what the dialog manager keeps for each dialog window
// (internal to src/platform/window).
#pragma once

#include "platform/window/dialog.h"
#include "platform/window/dialog_template.h"

namespace vantry::window::detail {

struct DialogInfo {
  HFONT font = nullptr;
  bool owns_font = false;  // made from the template, deleted with the dialog
  LONG base_x = 0;         // base units, pixels
  LONG base_y = 0;
  int default_id = 0;      // DM_SETDEFID's, 0 for the template's default button
  HWND saved_focus = nullptr;
  bool ended = false;
  INT_PTR result = 0;
};

// The calling thread's dialog of that window, or null.
DialogInfo* FindDialogInfo(HWND dialog);

// Creates a dialog from a template (dialog.h, steps 1 to 4); NULL when it
// cannot be made.
HWND CreateDialogFromTemplate(HINSTANCE instance, const DialogTemplate& dialog, HWND parent,
                              DLGPROC proc, LPARAM param);

// Gives a control the focus the way the dialog manager does: an edit's text
// is selected.
void FocusControl(HWND control);

}  // namespace vantry::window::detail
