// commctrl.h: the common controls the dialogs use, with their Windows
// values: the up-down control ("msctls_updown32") and the tab control
// ("SysTabControl32"), and InitCommonControlsEx, which registers them.
//
// Up-down control: a pair of arrows that moves a position within a range.
// - The default range is the platform's: minimum 100, maximum 0 (so the up
//   arrow lowers the position) and the position starts at 0. Up moves
//   toward the maximum, down toward the minimum, one step a click, stopping
//   at the ends (UDS_WRAP: going round).
// - UDS_AUTOBUDDY takes the previous window in the parent's Z order as the
//   buddy; UDS_ALIGNRIGHT (UDS_ALIGNLEFT) then moves the control to the
//   buddy's right (left) edge, as high as the buddy, and narrows the buddy by
//   the control's width. UDS_SETBUDDYINT reads the position from the
//   buddy's text before each step (text that is not a number leaves it) and
//   writes the new one there as a decimal number. UDS_ARROWKEYS lets the Up
//   and Down keys in the buddy step too.
// - Each step first sends WM_NOTIFY UDN_DELTAPOS (an NMUPDOWN; a nonzero
//   answer cancels it), then sets the position and the buddy's text, then
//   sends WM_VSCROLL (SB_THUMBPOSITION with the position, then
//   SB_ENDSCROLL) to the parent.
// - A click in the upper half of the control steps up, in the lower half
//   down.
//
// Tab control: a row of tabs above a display area.
// - The first item inserted is selected. TCM_SETCURSEL selects without
//   notifications.
// - A click on an unselected tab sends WM_NOTIFY TCN_SELCHANGING (a nonzero
//   answer keeps the selection), selects the tab and sends TCN_SELCHANGE;
//   Left and Right with the focus on the control do the same for the
//   neighbouring tab. The control takes the focus on a click.
// - Tabs stand from the left, each as wide as its text plus 12 pixels and
//   as high as the font plus 6; WM_NCHITTEST answers HTTRANSPARENT outside
//   the tabs, so the display area passes clicks to the windows in it.
#pragma once

#include "platform/window/winuser.h"

struct INITCOMMONCONTROLSEX {
  DWORD dwSize;
  DWORD dwICC;
};
using LPINITCOMMONCONTROLSEX = INITCOMMONCONTROLSEX*;

inline constexpr DWORD ICC_LISTVIEW_CLASSES = 0x00000001;
inline constexpr DWORD ICC_TAB_CLASSES = 0x00000008;
inline constexpr DWORD ICC_UPDOWN_CLASS = 0x00000010;
inline constexpr DWORD ICC_WIN95_CLASSES = 0x000000FF;
inline constexpr DWORD ICC_STANDARD_CLASSES = 0x00004000;

// Registers the classes of the groups asked for (ICC_UPDOWN_CLASS,
// ICC_TAB_CLASSES, or a group that contains them); FALSE for a wrong dwSize.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);
void InitCommonControls();

// Notification codes start below 0, counting down from each control's first.
inline constexpr UINT UDN_FIRST = 0U - 721;
inline constexpr UINT TCN_FIRST = 0U - 550;

// Up-down control.
inline constexpr char UPDOWN_CLASSA[] = "msctls_updown32";
inline constexpr DWORD UDS_WRAP = 0x0001;
inline constexpr DWORD UDS_SETBUDDYINT = 0x0002;
inline constexpr DWORD UDS_ALIGNRIGHT = 0x0004;
inline constexpr DWORD UDS_ALIGNLEFT = 0x0008;
inline constexpr DWORD UDS_AUTOBUDDY = 0x0010;
inline constexpr DWORD UDS_ARROWKEYS = 0x0020;
inline constexpr DWORD UDS_HORZ = 0x0040;
inline constexpr DWORD UDS_NOTHOUSANDS = 0x0080;
inline constexpr UINT UDM_SETRANGE = WM_USER + 101;
inline constexpr UINT UDM_GETRANGE = WM_USER + 102;
inline constexpr UINT UDM_SETPOS = WM_USER + 103;
inline constexpr UINT UDM_GETPOS = WM_USER + 104;
inline constexpr UINT UDM_SETBUDDY = WM_USER + 105;
inline constexpr UINT UDM_GETBUDDY = WM_USER + 106;
inline constexpr UINT UDM_SETRANGE32 = WM_USER + 111;
inline constexpr UINT UDM_GETRANGE32 = WM_USER + 112;
inline constexpr UINT UDM_SETPOS32 = WM_USER + 113;
inline constexpr UINT UDM_GETPOS32 = WM_USER + 114;
inline constexpr UINT UDN_DELTAPOS = UDN_FIRST - 1;
inline constexpr int UD_MAXVAL = 0x7FFF;
inline constexpr int UD_MINVAL = -UD_MAXVAL;

struct NMUPDOWN {
  NMHDR hdr;
  int iPos;
  int iDelta;
};
using LPNMUPDOWN = NMUPDOWN*;

// Tab control.
inline constexpr char WC_TABCONTROLA[] = "SysTabControl32";
inline constexpr UINT TCM_FIRST = 0x1300;
inline constexpr UINT TCM_GETITEMCOUNT = TCM_FIRST + 4;
inline constexpr UINT TCM_GETITEMA = TCM_FIRST + 5;
inline constexpr UINT TCM_SETITEMA = TCM_FIRST + 6;
inline constexpr UINT TCM_INSERTITEMA = TCM_FIRST + 7;
inline constexpr UINT TCM_DELETEITEM = TCM_FIRST + 8;
inline constexpr UINT TCM_DELETEALLITEMS = TCM_FIRST + 9;
inline constexpr UINT TCM_GETITEMRECT = TCM_FIRST + 10;
inline constexpr UINT TCM_GETCURSEL = TCM_FIRST + 11;
inline constexpr UINT TCM_SETCURSEL = TCM_FIRST + 12;
inline constexpr UINT TCM_ADJUSTRECT = TCM_FIRST + 40;
inline constexpr UINT TCIF_TEXT = 0x0001;
inline constexpr UINT TCIF_IMAGE = 0x0002;
inline constexpr UINT TCIF_PARAM = 0x0008;
inline constexpr UINT TCN_KEYDOWN = TCN_FIRST - 0;
inline constexpr UINT TCN_SELCHANGE = TCN_FIRST - 1;
inline constexpr UINT TCN_SELCHANGING = TCN_FIRST - 2;

struct TCITEMA {
  UINT mask;
  DWORD dwState;
  DWORD dwStateMask;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
};
using LPTCITEMA = TCITEMA*;
