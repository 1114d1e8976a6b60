// Visibility, enabling and window text.
#include "platform/window/focus.h"
#include "platform/window/window.h"
#include "platform/window/window_cleanup.h"
#include "platform/window/window_proc.h"
#include "platform/window/window_table.h"

using namespace vantry::window::detail;

BOOL ShowWindow(HWND hwnd, int command) {
  WindowObject* window = CheckWindow(hwnd);
  if (window == nullptr) return FALSE;
  const bool was_visible = (window->style & WS_VISIBLE) != 0;
  const bool show = command != SW_HIDE;
  if (show != was_visible) {
    SendMessageA(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    window = FindWindowObject(hwnd);
    if (window == nullptr) return was_visible ? TRUE : FALSE;
    if (show) {
      window->style |= WS_VISIBLE;
    } else {
      window->style &= ~WS_VISIBLE;
    }
  }
  return was_visible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
  WindowObject* window = FindWindowObject(hwnd);
  if (window == nullptr) return FALSE;
  for (;;) {
    if ((window->style & WS_VISIBLE) == 0) return FALSE;
    if ((window->style & WS_CHILD) == 0) return TRUE;
    window = FindWindowObject(window->parent);
    if (window == nullptr) return FALSE;
  }
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  WindowObject* window = CheckWindow(hwnd);
  if (window == nullptr) return FALSE;
  const bool was_disabled = (window->style & WS_DISABLED) != 0;
  if (was_disabled == (enable != FALSE)) {  // the state changes
    if (enable) {
      window->style &= ~WS_DISABLED;
    } else {
      window->style |= WS_DISABLED;
      // A disabled window cannot have the focus; a control of it keeps it,
      // as on Windows, so that a dialog whose owner a modal dialog disables
      // gives the focus back to that control when it ends.
      if (GetFocus() == hwnd) SetFocus(nullptr);
    }
    SendMessageA(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  }
  return was_disabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
  WindowObject* window = FindWindowObject(hwnd);
  return window != nullptr && (window->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

BOOL SetWindowTextA(HWND hwnd, LPCSTR text) {
  if (CheckWindow(hwnd) == nullptr) return FALSE;
  return SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0 ? TRUE : FALSE;
}

int GetWindowTextA(HWND hwnd, LPSTR text, int maxCount) {
  if (CheckWindow(hwnd) == nullptr || text == nullptr || maxCount <= 0) return 0;
  text[0] = '\0';
  LRESULT copied = SendMessageA(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount),
                                reinterpret_cast<LPARAM>(text));
  // A procedure that answers more than fits is held to the buffer.
  if (copied < 0) return 0;
  return copied >= maxCount ? maxCount - 1 : static_cast<int>(copied);
}

int GetWindowTextLengthA(HWND hwnd) {
  if (CheckWindow(hwnd) == nullptr) return 0;
  return static_cast<int>(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0));
}
