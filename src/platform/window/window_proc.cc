#include "platform/window/window_proc.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/base/last_error.h"
#include "platform/gdi/draw.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "platform/window/window_geometry.h"
#include "platform/window/window_table.h"

using vantry::window::detail::CheckWindow;
using vantry::window::detail::WindowObject;

LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowObject* window = CheckWindow(hwnd);
  if (window == nullptr) return 0;
  return CallWindowProcA(window->proc, hwnd, message, wParam, lParam);
}

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (proc == nullptr) return 0;
  return proc(hwnd, message, wParam, lParam);
}

namespace {

// The window's text, or FALSE (the text unchanged) when it cannot be stored.
BOOL SetText(WindowObject& window, const char* text) {
  try {
    window.text = text;
    return TRUE;
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
}

}  // namespace

LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowObject* window = CheckWindow(hwnd);
  if (window == nullptr) return 0;
  switch (message) {
    case WM_NCCREATE: {
      // Without memory for the title the window is not made.
      const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      if (create == nullptr || create->lpszName == nullptr) return TRUE;
      return SetText(*window, create->lpszName);
    }
    case WM_SETTEXT: {
      const char* text = reinterpret_cast<const char*>(lParam);
      return SetText(*window, text == nullptr ? "" : text);
    }
    case WM_GETTEXT: {
      char* buffer = reinterpret_cast<char*>(lParam);
      if (buffer == nullptr || wParam == 0) return 0;
      std::size_t count = std::min<std::size_t>(window->text.size(), wParam - 1);
      std::memcpy(buffer, window->text.data(), count);
      buffer[count] = '\0';
      return static_cast<LRESULT>(count);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(window->text.size());
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_MOUSEACTIVATE:
      return MA_ACTIVATE;
    case WM_NCHITTEST:
      return HTCLIENT;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(hwnd, &paint);
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_ERASEBKGND: {
      HBRUSH background = window->window_class->registration.hbrBackground;
      if (background == nullptr) return 0;
      RECT client{};
      GetClientRect(hwnd, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, background);
      return 1;
    }
    case WM_WINDOWPOSCHANGED: {
      const auto* position = reinterpret_cast<const WINDOWPOS*>(lParam);
      if (position == nullptr) return 0;
      RECT client{};
      GetClientRect(hwnd, &client);
      if ((position->flags & SWP_NOMOVE) == 0) {
        POINT origin{0, 0};
        MapWindowPoints(hwnd, GetParent(hwnd) != nullptr && (window->style & WS_CHILD) != 0
                                  ? GetParent(hwnd)
                                  : nullptr,
                        &origin, 1);
        SendMessageA(hwnd, WM_MOVE, 0,
                     MAKELPARAM(static_cast<WORD>(origin.x), static_cast<WORD>(origin.y)));
      }
      if ((position->flags & SWP_NOSIZE) == 0) {
        SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED,
                     MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
      }
      return 0;
    }
    default:
      return 0;
  }
}
