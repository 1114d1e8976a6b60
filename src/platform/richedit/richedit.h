// richedit.h: the messages, structures, styles and notification codes of the
// rich edit control "RichEdit20A", with their Windows values, and the
// function that registers the class (RegisterRichEditClass, in
// rich_edit_control.h).
//
// The control keeps a story of paragraphs, each ending in a carriage return
// (CR); the story always ends with a final CR that the message interface does
// not show: WM_GETTEXT and EM_GETTEXTEX return everything before it.
#pragma once

#include "platform/window/winuser.h"

// The class name of the control.
inline constexpr char RICHEDIT_CLASSA[] = "RichEdit20A";

// Edit control styles the rich edit control looks at.
inline constexpr DWORD ES_MULTILINE = 0x0004;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr DWORD ES_READONLY = 0x0800;
inline constexpr DWORD ES_WANTRETURN = 0x1000;

// Edit control messages.
inline constexpr UINT EM_GETSEL = 0x00B0;
inline constexpr UINT EM_SETSEL = 0x00B1;
inline constexpr UINT EM_GETMODIFY = 0x00B8;
inline constexpr UINT EM_SETMODIFY = 0x00B9;
inline constexpr UINT EM_CANUNDO = 0x00C6;
inline constexpr UINT EM_UNDO = 0x00C7;
inline constexpr UINT EM_EMPTYUNDOBUFFER = 0x00CD;
inline constexpr UINT EM_SETREADONLY = 0x00CF;

// Rich edit messages.
inline constexpr UINT EM_EXGETSEL = WM_USER + 52;
inline constexpr UINT EM_EXSETSEL = WM_USER + 55;
inline constexpr UINT EM_GETEVENTMASK = WM_USER + 59;
inline constexpr UINT EM_GETOLEINTERFACE = WM_USER + 60;
inline constexpr UINT EM_SETEVENTMASK = WM_USER + 69;
inline constexpr UINT EM_REDO = WM_USER + 84;
inline constexpr UINT EM_CANREDO = WM_USER + 85;
inline constexpr UINT EM_GETTEXTEX = WM_USER + 94;
inline constexpr UINT EM_GETTEXTLENGTHEX = WM_USER + 95;
inline constexpr UINT EM_SETTEXTEX = WM_USER + 97;
inline constexpr UINT EM_GETZOOM = WM_USER + 224;
inline constexpr UINT EM_SETZOOM = WM_USER + 225;

// Notification codes (the high word of WM_COMMAND's wParam) and the event
// mask bits that ask for them.
inline constexpr WORD EN_CHANGE = 0x0300;
inline constexpr WORD EN_UPDATE = 0x0400;
inline constexpr DWORD ENM_NONE = 0x00000000;
inline constexpr DWORD ENM_CHANGE = 0x00000001;
inline constexpr DWORD ENM_UPDATE = 0x00000002;

// A character range: cpMin to cpMax, cpMax -1 meaning the end of the text.
struct CHARRANGE {
  LONG cpMin;
  LONG cpMax;
};

// EM_SETTEXTEX: how to set the text, and the code page of the text passed in
// lParam (1200: UTF-16; anything else: ANSI bytes, CP_ACP).
struct SETTEXTEX {
  DWORD flags;
  UINT codepage;
};
inline constexpr DWORD ST_DEFAULT = 0;    // replace everything, empty the undo stack
inline constexpr DWORD ST_KEEPUNDO = 1;   // keep the undo stack; the change is one undo step
inline constexpr DWORD ST_SELECTION = 2;  // replace the selection only
inline constexpr DWORD ST_NEWCHARS = 4;
inline constexpr DWORD ST_UNICODE = 8;

// EM_GETTEXTEX: cb is the buffer's size in bytes, the terminating NUL included.
struct GETTEXTEX {
  DWORD cb;
  DWORD flags;
  UINT codepage;
  LPCSTR lpDefaultChar;
  LPBOOL lpUsedDefChar;
};
inline constexpr DWORD GT_DEFAULT = 0;
inline constexpr DWORD GT_USECRLF = 1;
inline constexpr DWORD GT_SELECTION = 2;
inline constexpr DWORD GT_RAWTEXT = 4;
inline constexpr DWORD GT_NOHIDDENTEXT = 8;

// EM_GETTEXTLENGTHEX.
struct GETTEXTLENGTHEX {
  DWORD flags;
  UINT codepage;
};
inline constexpr DWORD GTL_DEFAULT = 0;
inline constexpr DWORD GTL_USECRLF = 1;
inline constexpr DWORD GTL_PRECISE = 2;
inline constexpr DWORD GTL_CLOSE = 4;
inline constexpr DWORD GTL_NUMCHARS = 8;
inline constexpr DWORD GTL_NUMBYTES = 16;

// The code page that EM_SETTEXTEX and EM_GETTEXTEX take for UTF-16 text.
inline constexpr UINT CP_UNICODE = 1200;

// The longest font face name a character format holds, with its NUL.
inline constexpr int LF_FACESIZE = 32;

// WM_COMMAND's wParam from a control ID and a notification code.
constexpr WPARAM MAKEWPARAM(WORD low, WORD high) { return MAKELONG(low, high); }
