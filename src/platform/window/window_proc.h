// window_proc.h: calling window procedures: SendMessageA, CallWindowProcA and
// the default procedure DefWindowProcA.
//
// SendMessageA calls the window's current procedure at once and answers its
// result; it does not go through the message queue. A procedure that
// subclasses a window keeps the procedure it replaced (the answer of
// SetWindowLongPtrA with GWLP_WNDPROC) and passes on what it does not handle:
//
//   WNDPROC previous;
//   LRESULT Watch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
//     if (message == WM_TIMER) { ...; return 0; }
//     return CallWindowProcA(previous, hwnd, message, wParam, lParam);
//   }
//   previous = reinterpret_cast<WNDPROC>(
//       SetWindowLongPtrA(frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Watch)));
#pragma once

#include "platform/window/winuser.h"

// 0 with ERROR_INVALID_WINDOW_HANDLE for a window that is not the calling
// thread's.
LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Calls proc; 0 for a null proc.
LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The default behaviour: WM_NCCREATE stores CREATESTRUCTA::lpszName as the
// window text and answers TRUE; WM_SETTEXT stores the text (NULL: empty) and
// answers TRUE; WM_GETTEXT copies at most wParam - 1 characters and a
// terminator and answers the number copied; WM_GETTEXTLENGTH answers the
// length; WM_CLOSE destroys the window; WM_MOUSEACTIVATE answers MA_ACTIVATE;
// WM_NCHITTEST answers HTCLIENT; WM_PAINT, WM_ERASEBKGND (paint.h) and
// WM_WINDOWPOSCHANGED (window_geometry.h) as those headers say; everything
// else answers 0.
LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
