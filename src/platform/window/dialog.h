// dialog.h: dialogs from templates: DialogBoxParamA and
// DialogBoxIndirectParamA (modal), CreateDialogParamA and
// CreateDialogIndirectParamA (modeless), EndDialog, DefDlgProcA,
// IsDialogMessageA with the tab and group order (GetNextDlgTabItem,
// GetNextDlgGroupItem), MapDialogRect and CheckRadioButton.
//
// A template is a DLGTEMPLATE or DLGTEMPLATEEX in its documented binary form
// (the same bytes a resource compiler writes); DialogBoxParamA and
// CreateDialogParamA find it as an RT_DIALOG resource of the module
// (platform/base/libloaderapi.h). Creating a dialog:
// 1. The dialog's font (DS_SETFONT) is made at -MulDiv(points, 96, 72)
//    pixels; the base units are its average character width (the width of
//    "A".."Z" and "a".."z", halved and rounded as the platform does) and its
//    height. Without DS_SETFONT the system font is used.
// 2. The window (the template's class, or "#32770", whose procedure is
//    DefDlgProcA) is made at the template's position, in dialog units, in
//    the parent's (owner's) client coordinates, screen coordinates for
//    DS_ABSALIGN or without one, centred on the screen for DS_CENTER;
//    DS_MODALFRAME adds WS_EX_DLGMODALFRAME. It stays hidden for now.
// 3. The dialog procedure gets WM_SETFONT, then each control is created in
//    template order (a title given as a resource number reaches the control
//    as 0xFF and the number's two bytes) and gets WM_SETFONT. A control that
//    cannot be made fails the dialog, unless DS_NOFAILCREATE.
// 4. WM_INITDIALOG carries the first tab stop in wParam and the caller's
//    value in lParam; a nonzero answer puts the focus there (with its text
//    selected, for an edit). WS_VISIBLE in the template shows the dialog.
//
// DefDlgProcA calls the dialog procedure first. A procedure answers TRUE for
// a message it handled and sets DWLP_MSGRESULT for the result (WM_INITDIALOG
// and WM_COMPAREITEM answer directly); for FALSE the default handling runs:
// WM_CLOSE becomes the command IDCANCEL, DM_GETDEFID names the default push
// button (DM_SETDEFID sets it), WM_NEXTDLGCTL moves the focus, WM_GETFONT
// answers the dialog's font, the background is the button face, and the
// rest goes to DefWindowProcA.
//
// IsDialogMessageA takes every message for the dialog or its descendants:
// Tab and Shift+Tab move through the tab stops (into WS_EX_CONTROLPARENT
// children too), the arrow keys move within a group (an automatic radio
// button reached so is clicked), Enter clicks the focused push button or the
// default one (DM_GETDEFID, else IDOK), Escape sends IDCANCEL, and Alt with
// a mnemonic letter (the letter after "&" in a control's text) clicks that
// button or moves to the control after that label; a control that asks for
// a key (WM_GETDLGCODE) gets it instead. Everything else is translated and
// dispatched.
//
// A modal dialog disables its owner, shows itself, becomes the active
// window and runs its own message loop until EndDialog; then the owner is
// enabled and activated again and the dialog destroyed. Whenever the queue
// is empty the owner gets WM_ENTERIDLE (MSGF_DIALOGBOX, the dialog), unless
// DS_NOIDLEMSG; this is where a test acts as the person in front of the
// dialog. Time does not pass here, so a dialog whose queue is still empty
// after that would wait forever: it is destroyed and DialogBox answers -1
// with ERROR_TIMEOUT.
//
//   INT_PTR result = DialogBoxParamA(module, MAKEINTRESOURCEA(111), owner, Proc, this);
#pragma once

#include "platform/window/winuser.h"

using DLGPROC = INT_PTR (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

#pragma pack(push, 2)
struct DLGTEMPLATE {
  DWORD style;
  DWORD dwExtendedStyle;
  WORD cdit;
  short x;
  short y;
  short cx;
  short cy;
};
struct DLGITEMTEMPLATE {
  DWORD style;
  DWORD dwExtendedStyle;
  short x;
  short y;
  short cx;
  short cy;
  WORD id;
};
#pragma pack(pop)
using LPCDLGTEMPLATEA = const DLGTEMPLATE*;

// The dialog's result (EndDialog's), or -1 when it could not be made.
INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc,
                        LPARAM param);
INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND parent,
                                DLGPROC proc, LPARAM param);

HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc,
                        LPARAM param);
HWND CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND parent,
                                DLGPROC proc, LPARAM param);

// Ends a modal dialog's loop with the result and hides the dialog.
BOOL EndDialog(HWND dialog, INT_PTR result);

LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

BOOL IsDialogMessageA(HWND dialog, MSG* message);

// The next (or previous) visible, enabled control with WS_TABSTOP after
// `control` (NULL: the first, or the last), going round; `control` when
// there is no other.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// The next (or previous) visible, enabled control of control's group (from a
// control with WS_GROUP up to the next one), going round.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

// Dialog units to pixels with the dialog's base units.
BOOL MapDialogRect(HWND dialog, LPRECT rect);

// Checks `check` and unchecks the others of first..last.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);
