// richedit.h: the messages, structures, styles and notification codes of the
// rich edit control "RichEdit20A", with their Windows values, and the
// function that registers the class (RegisterRichEditClass, in
// rich_edit_control.h).
//
// The control keeps a story of paragraphs, each ending in a carriage return
// (CR); the story always ends with a final CR that the message interface does
// not show: WM_GETTEXT and EM_GETTEXTEX return everything before it.
#pragma once

#include "platform/gdi/wingdi.h"  // LF_FACESIZE
#include "platform/window/winuser.h"

// The class name of the control.
inline constexpr char RICHEDIT_CLASSA[] = "RichEdit20A";

// Loading the control's library, "riched20.dll", registers the class, as on
// Windows (RegisterRichEditClass). It is the only library LoadLibraryA knows
// here: other names fail with ERROR_MOD_NOT_FOUND. FreeLibrary keeps the
// class registered.
HMODULE LoadLibraryA(LPCSTR fileName);
BOOL FreeLibrary(HMODULE module);

// The edit control styles and messages it shares with the edit control
// (ES_MULTILINE, ES_READONLY, EM_SETSEL, EM_SETREADONLY, EN_CHANGE, ...) are
// in winuser.h.

// Rich edit messages.
inline constexpr UINT EM_EXGETSEL = WM_USER + 52;
inline constexpr UINT EM_EXSETSEL = WM_USER + 55;
inline constexpr UINT EM_GETEVENTMASK = WM_USER + 59;
inline constexpr UINT EM_GETOLEINTERFACE = WM_USER + 60;
inline constexpr UINT EM_SETEVENTMASK = WM_USER + 69;
inline constexpr UINT EM_REDO = WM_USER + 84;
inline constexpr UINT EM_CANREDO = WM_USER + 85;
inline constexpr UINT EM_GETUNDONAME = WM_USER + 86;
inline constexpr UINT EM_GETREDONAME = WM_USER + 87;
inline constexpr UINT EM_STOPGROUPTYPING = WM_USER + 88;
inline constexpr UINT EM_GETTEXTEX = WM_USER + 94;
inline constexpr UINT EM_GETTEXTLENGTHEX = WM_USER + 95;
inline constexpr UINT EM_SETTEXTEX = WM_USER + 97;
inline constexpr UINT EM_GETZOOM = WM_USER + 224;
inline constexpr UINT EM_SETZOOM = WM_USER + 225;

// The event mask bits that ask for the change notifications (EN_CHANGE and
// EN_UPDATE, the high word of WM_COMMAND's wParam).
inline constexpr DWORD ENM_NONE = 0x00000000;
inline constexpr DWORD ENM_CHANGE = 0x00000001;
inline constexpr DWORD ENM_UPDATE = 0x00000002;

// The kind of the next undo or redo step, as EM_GETUNDONAME and
// EM_GETREDONAME answer it: a typing run (characters and Backspaces typed
// one after another), a press of the Delete key, or a step of another kind;
// UID_UNKNOWN also when there is no step.
enum UNDONAMEID {
  UID_UNKNOWN = 0,
  UID_TYPING = 1,
  UID_DELETE = 2,
  UID_DRAGDROP = 3,
  UID_CUT = 4,
  UID_PASTE = 5,
  UID_AUTOTABLE = 6,
};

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
