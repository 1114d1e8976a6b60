// gdi.h: device contexts and the objects drawn with them: stock objects,
// fonts and brushes (GetStockObject, CreateFontIndirectA, CreateSolidBrush,
// SelectObject, DeleteObject, GetObjectA), the text state of a device context
// (SetTextColor, SetBkColor, SetBkMode), text metrics and extents
// (GetTextMetricsA, GetTextExtentPoint32A), TextOutA, GetDeviceCaps and
// MulDiv.
//
// Nothing is rasterised. A device context records what is drawn into it
// (recording.h): a window's device context (paint.h in the window layer)
// hands its records to the capture of that window, if one runs, and drops
// them otherwise. Fonts are measured by a model instead of by their glyphs:
//
// - the screen has 96 pixels per logical inch, so an 8-point font asks for
//   lfHeight -MulDiv(8, 96, 72) = -11;
// - a font whose em is E pixels (lfHeight -E) has an internal leading of
//   round(2E / 11) and a cell (tmHeight) of E plus that; a positive lfHeight
//   is a cell height; 0 is the em of 11 pixels;
// - characters are as wide as nine tenths of the standard metrics of a
//   sans-serif face give them (in thousandths of the em, 'a' 556, 'i' 222,
//   'W' 944, ...: the dialog fonts are that much narrower), except in a
//   fixed-pitch font (FIXED_PITCH or FF_MODERN in lfPitchAndFamily, or
//   a face name that contains "Courier", "Mono", "Console", "Fixed" or
//   "Terminal"), where every character is 600;
// - so "MS Sans Serif" at 8 points is 13 pixels high and its dialog base
//   units are 6 by 13, as on Windows.
//
// Objects are the process's; handles are numbers, checked before use.
#pragma once

#include "platform/base/last_error.h"
#include "platform/gdi/wingdi.h"

HGDIOBJ GetStockObject(int index);

// NULL for a null description. The face name is taken up to its NUL (at most
// LF_FACESIZE - 1 characters).
HFONT CreateFontIndirectA(const LOGFONTA* logFont);
HBRUSH CreateSolidBrush(COLORREF colour);

// Stock objects and the system-colour brushes stay (TRUE); FALSE for a handle
// that is not an object.
BOOL DeleteObject(HGDIOBJ object);

// The previous object of the same kind; NULL for a handle that is not a font
// or brush, or a bad device context.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);

// A font's LOGFONTA (size at least sizeof(LOGFONTA)); the bytes written, 0 on
// failure. Only fonts are described.
int GetObjectA(HGDIOBJ object, int size, LPVOID buffer);

// Text colour, background colour and mode: the previous value
// (CLR_INVALID, or 0 for the mode, on failure).
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF colour);
int SetBkMode(HDC dc, int mode);

// The selected font's metrics, by the model above.
BOOL GetTextMetricsA(HDC dc, LPTEXTMETRICA metrics);
// The width and height of the first `count` characters in the selected font.
BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size);

// Records the text with its top-left corner at (x, y), in the selected font
// and the text colours (see recording.h).
BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count);

// LOGPIXELSX and LOGPIXELSY (96), HORZRES and VERTRES (the screen size of
// window/window_geometry.h, 1280 by 1024); 0 otherwise.
int GetDeviceCaps(HDC dc, int index);

// number * numerator / denominator, rounded half away from zero; -1 when the
// denominator is 0 or the result does not fit in an int.
int MulDiv(int number, int numerator, int denominator);

namespace vantry::gdi {

inline constexpr int kLogPixels = 96;
inline constexpr int kScreenWidth = 1280;
inline constexpr int kScreenHeight = 1024;

}  // namespace vantry::gdi
