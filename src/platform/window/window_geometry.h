// window_geometry.h: where windows are and how big: GetWindowRect,
// GetClientRect, SetWindowPos, MoveWindow, the coordinate mappings
// (ClientToScreen, ScreenToClient, MapWindowPoints), AdjustWindowRectEx,
// GetSystemMetrics, and the active window (GetActiveWindow,
// SetActiveWindow).
//
// A child window's rectangle is kept in its parent's client coordinates, a
// top-level window's in screen coordinates. The client area is the window
// less its frame, by the metrics of the classic Windows look: a caption
// (WS_CAPTION) of SM_CYCAPTION pixels, a dialog frame (WS_DLGFRAME or
// WS_EX_DLGMODALFRAME) of 3 pixels, a sizing frame (WS_THICKFRAME) of 4, a
// border (WS_BORDER alone) of 1, a client edge of 2 and a static edge of 1;
// scroll bars take no room.
//
// SetWindowPos sends WM_WINDOWPOSCHANGED (a WINDOWPOS) when it moved or sized
// the window; DefWindowProcA turns that into WM_MOVE (the client area's new
// origin in the parent's client coordinates) and WM_SIZE (SIZE_RESTORED, the
// client size). A window that changed size is invalidated whole (unless
// SWP_NOREDRAW). The Z order is not kept: hwndInsertAfter is ignored.
// Creating a window sends neither WM_MOVE nor WM_SIZE.
//
// The active window is the calling thread's top-level window that takes the
// user's input; SetActiveWindow sends WM_ACTIVATE (WA_INACTIVE, the window
// being activated) to the window losing it, then WM_ACTIVATE (WA_ACTIVE, the
// window losing it) to the one getting it. Showing a window does not
// activate it. When the active window is destroyed its owner, if any,
// becomes active without messages.
#pragma once

#include "platform/window/winuser.h"

BOOL GetWindowRect(HWND hwnd, LPRECT rect);
// {0, 0, width, height} of the client area.
BOOL GetClientRect(HWND hwnd, LPRECT rect);

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);

BOOL ClientToScreen(HWND hwnd, LPPOINT point);
BOOL ScreenToClient(HWND hwnd, LPPOINT point);
// From one window's client coordinates to another's (NULL: the screen); the
// low word of the answer is the horizontal shift, the high word the vertical
// one; 0 with the last error set on failure.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);

// Grows a client rectangle into the window rectangle the styles give.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);

// SM_CXSCREEN / SM_CYSCREEN (1280 by 1024), SM_CXVSCROLL (16),
// SM_CYCAPTION (18), SM_CXBORDER / SM_CYBORDER (1), SM_CXDLGFRAME /
// SM_CYDLGFRAME (3), SM_CXFRAME / SM_CYFRAME (4), SM_CXEDGE / SM_CYEDGE (2),
// SM_CXICON / SM_CYICON (32); 0 for other indexes.
int GetSystemMetrics(int index);

HWND GetActiveWindow();
// The previously active window; NULL with ERROR_INVALID_WINDOW_HANDLE for a
// window that is not the thread's (a child window activates its top-level
// ancestor).
HWND SetActiveWindow(HWND hwnd);

namespace vantry::window {

// The window's client area in screen coordinates.
RECT ClientRectOnScreen(HWND hwnd);

}  // namespace vantry::window
