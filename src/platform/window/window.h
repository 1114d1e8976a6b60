// window.h: window objects: creation and destruction, the window tree, styles,
// visibility, enabling, window text and the window longs.
//
// CreateWindowExA finds the class, makes the object, links a child window
// last among its parent's children (so GetWindow and EnumChildWindows follow
// creation order) and a top-level window first among the thread's top-level
// windows, then sends WM_NCCREATE and WM_CREATE with a CREATESTRUCTA. A child
// window (WS_CHILD) takes its control ID from hMenu. DefWindowProcA's
// WM_NCCREATE stores the window text, so a procedure that does not pass
// WM_NCCREATE on starts with no text.
//
// DestroyWindow first destroys the windows the window owns, takes the focus
// away if it is in the window or below, sends WM_DESTROY to the window and then
// to its children, parents before children (each window still has all its
// children while it handles WM_DESTROY), then WM_NCDESTROY children first and
// the window last. It also removes the window's timers and its posted
// messages. After WM_NCDESTROY the handle is dead: IsWindow answers FALSE and
// every function given it fails with ERROR_INVALID_WINDOW_HANDLE.
//
// Windows belong to the thread that creates them; the functions here see only
// the calling thread's windows.
//
//   HWND frame = CreateWindowExA(0, "Frame", "Inbox", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480,
//                                nullptr, nullptr, nullptr, nullptr);
//   HWND editor = CreateWindowExA(0, "RichEdit20A", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20,
//                                 frame, reinterpret_cast<HMENU>(8224), nullptr, nullptr);
//   GetDlgItem(frame, 8224) == editor;
#pragma once

#include "platform/window/winuser.h"

// Creation and destruction. NULL on failure with the last error set:
// ERROR_CANNOT_FIND_WND_CLASS, ERROR_INVALID_WINDOW_HANDLE for a bad parent,
// ERROR_TLW_WITH_WSCHILD for WS_CHILD without a parent; a procedure that
// answers FALSE to WM_NCCREATE or -1 to WM_CREATE also fails the creation (the
// half-made window is destroyed).
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);

// The tree. GetParent gives a child's parent and a WS_POPUP window's owner,
// NULL otherwise. GetWindow moves through siblings in Z order (GW_HWNDFIRST,
// GW_HWNDLAST, GW_HWNDNEXT, GW_HWNDPREV), to the top child (GW_CHILD) or to the
// owner (GW_OWNER); NULL when there is none.
HWND GetParent(HWND hwnd);
HWND GetWindow(HWND hwnd, UINT command);
BOOL IsChild(HWND parent, HWND hwnd);

// The next child of parent (NULL: the thread's top-level windows) after
// childAfter (NULL: from the first) whose class and text match; a null
// className or windowName matches any. Both compare without regard to case.
HWND FindWindowExA(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName);

// Calls proc for every descendant of parent, depth first, parents before
// their children, until it answers FALSE; for a NULL parent, for each
// top-level window of the thread (without descending). Windows created during the walk are not visited; windows
// destroyed before their turn are skipped.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam);

// Class name (truncated to maxCount - 1 characters and terminated); returns
// the characters copied, 0 on failure.
int GetClassNameA(HWND hwnd, LPSTR className, int maxCount);

// Control IDs: a child window's ID; the first child of dialog with the ID
// (NULL with ERROR_CONTROL_ID_NOT_FOUND when none has it).
int GetDlgCtrlID(HWND hwnd);
HWND GetDlgItem(HWND dialog, int id);

// Visibility: ShowWindow answers whether the window was visible before and
// sends WM_SHOWWINDOW when the state changes; IsWindowVisible is true when the
// window and all its ancestors have WS_VISIBLE.
BOOL ShowWindow(HWND hwnd, int command);
BOOL IsWindowVisible(HWND hwnd);

// Enabling: EnableWindow answers whether the window was disabled before and
// sends WM_ENABLE when the state changes; disabling the window that has the
// focus, or one of its ancestors, takes the focus away.
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);

// Window text, through WM_SETTEXT, WM_GETTEXT and WM_GETTEXTLENGTH, so a
// window procedure may keep its text itself. GetWindowTextA copies at most
// maxCount - 1 characters and a terminator and answers the number copied.
BOOL SetWindowTextA(HWND hwnd, LPCSTR text);
int GetWindowTextA(HWND hwnd, LPSTR text, int maxCount);
int GetWindowTextLengthA(HWND hwnd);

// Window longs: GWLP_WNDPROC, GWLP_HINSTANCE, GWLP_HWNDPARENT (read only),
// GWLP_ID, GWL_STYLE, GWL_EXSTYLE, GWLP_USERDATA, and byte offsets into the
// class's cbWndExtra bytes. Set answers the previous value. An index outside
// those fails with ERROR_INVALID_INDEX. Setting GWLP_WNDPROC subclasses the
// window: the answer is the previous procedure, to be called through
// CallWindowProcA.
LONG_PTR GetWindowLongPtrA(HWND hwnd, int index);
LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value);
LONG GetWindowLongA(HWND hwnd, int index);
LONG SetWindowLongA(HWND hwnd, int index, LONG value);

namespace vantry::window {

// Destroys every window of the calling thread (top-level windows, each with
// its descendants), for tests and for a host that shuts down.
void DestroyAllWindows();

}  // namespace vantry::window
