// paint.h: painting: device contexts of windows (GetDC, ReleaseDC,
// BeginPaint, EndPaint), the update region (InvalidateRect, ValidateRect,
// GetUpdateRect), painting on demand (UpdateWindow, RedrawWindow), and
// CaptureWindow, which records what a window and its children draw.
//
// A window's update region is kept as one rectangle (the union of what was
// invalidated). The message queue does not make WM_PAINT: a window paints
// when UpdateWindow or RedrawWindow with RDW_UPDATENOW asks it to, or during
// a capture. DefWindowProcA answers WM_PAINT with BeginPaint and EndPaint
// (which validates the window) and WM_ERASEBKGND by filling the client area
// with the class's background brush (answering 1), or answering 0 without
// one.
//
// Device contexts record instead of drawing (gdi/recording.h). While
// CaptureWindow runs, the device contexts of the window and its descendants
// record into the capture, in the captured window's client coordinates,
// clipped to their own client areas and those of their ancestors; at other
// times their records are dropped.
//
//   gdi::Recording drawn = vantry::window::CaptureWindow(dialog);
//   for (const gdi::DrawOp& op : drawn) if (op.kind == gdi::DrawOp::Kind::kText) ...
#pragma once

#include "platform/gdi/recording.h"
#include "platform/window/winuser.h"

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

// The client area's device context (hwnd NULL: the screen's); NULL for a
// window that is not the thread's.
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);

// Erases first when asked (WM_ERASEBKGND; fErase stays TRUE when that
// answered 0), hands out the update rectangle (the whole client area when
// nothing was invalidated) and validates the window.
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);

// rect NULL: the whole client area. hwnd NULL is accepted and does nothing.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
// TRUE when something waits to be painted; rect (may be null) gets it.
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);

// Sends WM_PAINT when the window has something to paint.
BOOL UpdateWindow(HWND hwnd);

// RDW_INVALIDATE (with RDW_ERASE), RDW_VALIDATE, RDW_UPDATENOW (paint at
// once), RDW_ALLCHILDREN (the same for every descendant). The region is not
// supported and must be null.
using HRGN = void*;
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);

namespace vantry::window {

// Paints the window and every visible descendant, parents before children
// and children in creation order, and answers what they drew, in the
// window's client coordinates. Each child's frame (border, edges) is
// recorded first, as the window manager draws it: a kFrame record for
// WS_BORDER, a kEdge record (EDGE_SUNKEN) for a client edge, EDGE_RAISED for
// a dialog frame. Invisible windows draw nothing.
gdi::Recording CaptureWindow(HWND hwnd);

}  // namespace vantry::window
