// dialog_item.h: reaching a dialog's controls by ID: SendDlgItemMessageA,
// GetDlgItemTextA, SetDlgItemTextA, GetDlgItemInt, SetDlgItemInt,
// CheckDlgButton and IsDlgButtonChecked.
//
// Each finds the control with GetDlgItem and talks to it with messages
// (WM_GETTEXT, WM_SETTEXT, BM_GETCHECK, BM_SETCHECK), so they work under any
// parent window and with any control class that answers those messages.
#pragma once

#include "platform/window/winuser.h"

// 0 when the dialog has no control with the ID.
LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);

// GetWindowTextA and SetWindowTextA of the control. GetDlgItemTextA writes an
// empty string when there is no such control (and maxCount is not 0).
UINT GetDlgItemTextA(HWND dialog, int id, LPSTR text, int maxCount);
BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text);

// The control's text as a decimal number: leading and trailing blanks are
// skipped, a minus sign is accepted when isSigned, and at least one digit must
// follow. Anything else, or a value outside UINT (or, signed, INT), gives 0
// with *translated FALSE; translated may be null. The text is read up to
// kMaxDlgItemIntText characters, beyond which it is not a number.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);

// Sets the control's text to the value in decimal (signed when isSigned).
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);

// BM_SETCHECK with check (BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE);
// FALSE when there is no such control.
BOOL CheckDlgButton(HWND dialog, int id, UINT check);

// BM_GETCHECK of the control; 0 when there is none.
UINT IsDlgButtonChecked(HWND dialog, int id);

namespace vantry::window {

inline constexpr int kMaxDlgItemIntText = 64;

}  // namespace vantry::window
