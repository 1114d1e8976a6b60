// Window rectangles, client areas, coordinate mappings and the active window.
#include "platform/window/window_geometry.h"

#include "platform/gdi/gdi.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "platform/window/window_cleanup.h"
#include "platform/window/window_proc.h"
#include "platform/window/window_table.h"

using namespace vantry::window::detail;

namespace {

constexpr int kCaptionHeight = 18;
constexpr int kBorder = 1;
constexpr int kDialogFrame = 3;
constexpr int kSizingFrame = 4;
constexpr int kClientEdge = 2;
constexpr int kScrollBarWidth = 16;
constexpr int kIconSize = 32;

// The frame's thickness on each side, as a RECT of insets.
RECT FrameInsets(DWORD style, DWORD ex_style) {
  int side = 0;
  if ((style & WS_THICKFRAME) != 0) {
    side = kSizingFrame;
  } else if ((style & WS_DLGFRAME) != 0 || (ex_style & WS_EX_DLGMODALFRAME) != 0) {
    side = kDialogFrame;
  } else if ((style & WS_BORDER) != 0) {
    side = kBorder;
  }
  if ((ex_style & WS_EX_CLIENTEDGE) != 0) side += kClientEdge;
  if ((ex_style & WS_EX_STATICEDGE) != 0) side += kBorder;
  RECT insets{side, side, side, side};
  if ((style & WS_CAPTION) == WS_CAPTION) insets.top += kCaptionHeight;
  return insets;
}

// The screen position of the origin of the window's client area.
POINT ClientOrigin(const WindowObject& window) {
  const RECT insets = FrameInsets(window.style, window.ex_style);
  POINT origin{window.rect.left + insets.left, window.rect.top + insets.top};
  if ((window.style & WS_CHILD) != 0) {
    if (const WindowObject* parent = FindWindowObject(window.parent)) {
      const POINT parent_origin = ClientOrigin(*parent);
      origin.x += parent_origin.x;
      origin.y += parent_origin.y;
    }
  }
  return origin;
}

HWND& ThreadActiveWindow() {
  thread_local HWND active = nullptr;
  return active;
}

}  // namespace

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  WindowObject* window = CheckWindow(hwnd);
  if (window == nullptr || rect == nullptr) return FALSE;
  *rect = window->rect;
  if ((window->style & WS_CHILD) != 0) {
    if (const WindowObject* parent = FindWindowObject(window->parent)) {
      const POINT origin = ClientOrigin(*parent);
      rect->left += origin.x;
      rect->right += origin.x;
      rect->top += origin.y;
      rect->bottom += origin.y;
    }
  }
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  WindowObject* window = CheckWindow(hwnd);
  if (window == nullptr || rect == nullptr) return FALSE;
  const RECT insets = FrameInsets(window->style, window->ex_style);
  const LONG width = window->rect.right - window->rect.left - insets.left - insets.right;
  const LONG height = window->rect.bottom - window->rect.top - insets.top - insets.bottom;
  *rect = RECT{0, 0, width > 0 ? width : 0, height > 0 ? height : 0};
  return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND, int x, int y, int cx, int cy, UINT flags) {
  WindowObject* window = CheckWindow(hwnd);
  if (window == nullptr) return FALSE;
  const RECT old = window->rect;
  RECT next = old;
  if ((flags & SWP_NOMOVE) == 0) {
    next.right = x + (old.right - old.left);
    next.bottom = y + (old.bottom - old.top);
    next.left = x;
    next.top = y;
  }
  if ((flags & SWP_NOSIZE) == 0) {
    next.right = next.left + (cx > 0 ? cx : 0);
    next.bottom = next.top + (cy > 0 ? cy : 0);
  }
  window->rect = next;
  const bool moved = next.left != old.left || next.top != old.top;
  const bool sized = (next.right - next.left) != (old.right - old.left) ||
                     (next.bottom - next.top) != (old.bottom - old.top);
  if ((flags & SWP_SHOWWINDOW) != 0) ShowWindow(hwnd, SW_SHOWNA);
  if ((flags & SWP_HIDEWINDOW) != 0) ShowWindow(hwnd, SW_HIDE);
  if (!moved && !sized) return TRUE;
  if (sized && (flags & SWP_NOREDRAW) == 0) InvalidateRect(hwnd, nullptr, TRUE);
  WINDOWPOS position{hwnd, nullptr, static_cast<int>(next.left), static_cast<int>(next.top),
                     static_cast<int>(next.right - next.left),
                     static_cast<int>(next.bottom - next.top),
                     (flags & (SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOZORDER)) |
                         (moved ? 0 : SWP_NOMOVE) | (sized ? 0 : SWP_NOSIZE)};
  SendMessageA(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  WindowObject* window = CheckWindow(hwnd);
  if (window == nullptr || point == nullptr) return FALSE;
  const POINT origin = ClientOrigin(*window);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  WindowObject* window = CheckWindow(hwnd);
  if (window == nullptr || point == nullptr) return FALSE;
  const POINT origin = ClientOrigin(*window);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  POINT shift{0, 0};
  if (from != nullptr) {
    WindowObject* window = CheckWindow(from);
    if (window == nullptr) return 0;
    const POINT origin = ClientOrigin(*window);
    shift.x += origin.x;
    shift.y += origin.y;
  }
  if (to != nullptr) {
    WindowObject* window = CheckWindow(to);
    if (window == nullptr) return 0;
    const POINT origin = ClientOrigin(*window);
    shift.x -= origin.x;
    shift.y -= origin.y;
  }
  for (UINT i = 0; points != nullptr && i < count; ++i) {
    points[i].x += shift.x;
    points[i].y += shift.y;
  }
  SetLastError(ERROR_SUCCESS);
  return static_cast<int>(MAKELONG(static_cast<WORD>(shift.x), static_cast<WORD>(shift.y)));
}

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL, DWORD exStyle) {
  if (rect == nullptr) return FALSE;
  const RECT insets = FrameInsets(style, exStyle);
  rect->left -= insets.left;
  rect->top -= insets.top;
  rect->right += insets.right;
  rect->bottom += insets.bottom;
  return TRUE;
}

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN: return vantry::gdi::kScreenWidth;
    case SM_CYSCREEN: return vantry::gdi::kScreenHeight;
    case SM_CXVSCROLL: return kScrollBarWidth;
    case SM_CYCAPTION: return kCaptionHeight;
    case SM_CXBORDER:
    case SM_CYBORDER: return kBorder;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return kDialogFrame;
    case SM_CXFRAME:
    case SM_CYFRAME: return kSizingFrame;
    case SM_CXEDGE:
    case SM_CYEDGE: return kClientEdge;
    case SM_CXICON:
    case SM_CYICON: return kIconSize;
    default: return 0;
  }
}

HWND GetActiveWindow() {
  HWND& active = ThreadActiveWindow();
  if (active != nullptr && !IsWindow(active)) active = nullptr;
  return active;
}

HWND SetActiveWindow(HWND hwnd) {
  if (CheckWindow(hwnd) == nullptr) return nullptr;
  HWND target = TopLevelAncestor(hwnd);
  HWND previous = GetActiveWindow();
  if (previous == target) return previous;
  ThreadActiveWindow() = target;
  if (previous != nullptr) {
    SendMessageA(previous, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0),
                 reinterpret_cast<LPARAM>(target));
  }
  if (ThreadActiveWindow() == target) {
    SendMessageA(target, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), reinterpret_cast<LPARAM>(previous));
  }
  return previous;
}

namespace vantry::window {

RECT ClientRectOnScreen(HWND hwnd) {
  RECT client{};
  if (!GetClientRect(hwnd, &client)) return client;
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  return RECT{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
}

}  // namespace vantry::window

namespace vantry::window::detail {

void DropActivationFrom(HWND hwnd) {
  HWND& active = ThreadActiveWindow();
  if (active != hwnd) return;
  const WindowObject* window = FindWindowObject(hwnd);
  active = window != nullptr && IsWindow(window->owner) ? window->owner : nullptr;
}

}  // namespace vantry::window::detail
