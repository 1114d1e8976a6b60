// draw.h: drawing into a device context the way the window manager's
// functions do it: FillRect, FrameRect, DrawEdge, DrawFocusRect,
// DrawFrameControl, DrawTextA; and the system colours (GetSysColor,
// GetSysColorBrush).
//
// Every call records one or more operations (recording.h). A brush is a
// brush handle or, as the platform allows, a system colour index plus one:
// FillRect(dc, &rect, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)).
//
// DrawTextA lays text out with the font model of gdi.h. Lines break at CR
// LF, CR or LF unless DT_SINGLELINE; DT_WORDBREAK also breaks between words
// where a line would pass the rectangle's right edge. Without DT_NOPREFIX an
// ampersand marks the next character as a mnemonic and disappears ("&&" is
// one ampersand). DT_END_ELLIPSIS replaces the end of a line that does not
// fit with "...". DT_CENTER, DT_RIGHT, and (with DT_SINGLELINE) DT_VCENTER
// and DT_BOTTOM place the lines. Each drawn line is one text record whose
// rectangle is the line's own box; DT_CALCRECT draws nothing and sets the
// rectangle's right and bottom to the box of all lines.
#pragma once

#include "platform/gdi/wingdi.h"

int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags);
BOOL DrawFocusRect(HDC dc, const RECT* rect);
// A standard control's face: DFC_BUTTON with DFCS_BUTTONCHECK (a check box)
// or DFCS_BUTTONRADIO (a round radio button), DFC_SCROLL with
// DFCS_SCROLLUP, DFCS_SCROLLDOWN or DFCS_SCROLLCOMBOBOX (a button with its
// arrow); DFCS_CHECKED, DFCS_PUSHED and DFCS_INACTIVE say its state. It is
// recorded as one operation (its type and state), which a reader draws.
// FALSE for another type or state.
BOOL DrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state);

// The height of the text drawn; 0 on failure. count -1: up to the NUL.
int DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format);

// The colours of the classic Windows scheme; 0 for an unknown index.
DWORD GetSysColor(int index);
// A stock brush of that colour (never to be deleted); NULL for an unknown
// index.
HBRUSH GetSysColorBrush(int index);
