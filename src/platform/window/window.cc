// Creation and destruction of windows.
#include "platform/window/window.h"

#include <new>

#include "platform/window/window_cleanup.h"
#include "platform/window/window_proc.h"
#include "platform/window/window_table.h"

namespace vantry::window::detail {
namespace {

// The size CW_USEDEFAULT gives a top-level window.
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

// Destruction allocates nothing (a window goes also when memory has run
// out); the lists it walks are looked at afresh after every message, as the
// window procedures may change them.

// The first of the window's children whose WM_DESTROY has not been sent, or
// null.
HWND FirstChildNotDestroying(const WindowObject& window) {
  for (HWND child : window.children) {
    const WindowObject* object = FindWindowObject(child);
    if (object != nullptr && object->state != WindowState::kDestroying) return child;
  }
  return nullptr;
}

// The oldest top-level window that hwnd owns and whose destruction has not
// begun, or null.
HWND OldestOwnedWindow(HWND hwnd) {
  const std::vector<HWND>& windows = TopLevelWindows();  // the newest first
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    const WindowObject* window = FindWindowObject(*it);
    if (window != nullptr && window->owner == hwnd && window->state != WindowState::kDestroying) {
      return *it;
    }
  }
  return nullptr;
}

// WM_DESTROY to the window, then to each of its children, parents first.
void SendDestroyMessages(HWND hwnd) {
  WindowObject* window = FindWindowObject(hwnd);
  if (window == nullptr || window->state == WindowState::kDestroying) return;
  window->state = WindowState::kDestroying;
  SendMessageA(hwnd, WM_DESTROY, 0, 0);
  while ((window = FindWindowObject(hwnd)) != nullptr) {
    HWND child = FirstChildNotDestroying(*window);
    if (child == nullptr) break;
    SendDestroyMessages(child);
  }
}

// WM_NCDESTROY to the children, then to the window, which then goes.
void FinishDestroy(HWND hwnd) {
  WindowObject* window = nullptr;
  // Each child leaves the list as it goes.
  while ((window = FindWindowObject(hwnd)) != nullptr && !window->children.empty()) {
    HWND child = window->children.front();
    SendDestroyMessages(child);  // a child made during WM_DESTROY has had none yet
    FinishDestroy(child);
    window = FindWindowObject(hwnd);
    // A child that did not go would be taken again and again.
    if (window != nullptr && !window->children.empty() && window->children.front() == child) break;
  }
  if (window == nullptr) return;
  KillWindowTimers(hwnd);
  RemovePostedMessages(hwnd);
  SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
  RemoveWindowObject(hwnd);
}

// A window that failed its creation messages, destroyed as DestroyWindow
// would (WM_NCCREATE refused: only WM_NCDESTROY, as nothing was created).
void DiscardWindow(HWND hwnd, bool send_destroy) {
  if (send_destroy) SendDestroyMessages(hwnd);
  if (WindowObject* window = FindWindowObject(hwnd)) window->state = WindowState::kDestroying;
  FinishDestroy(hwnd);
}

}  // namespace
}  // namespace vantry::window::detail

using namespace vantry::window::detail;

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
  std::shared_ptr<WindowClass> window_class = FindClass(className);
  if (window_class == nullptr) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  WindowObject* parent_window = nullptr;
  if (parent != nullptr) {
    parent_window = CheckWindow(parent);
    if (parent_window == nullptr) return nullptr;
    if (parent_window->state == WindowState::kDestroying) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
  }
  const bool child = (style & WS_CHILD) != 0;
  if (child && parent_window == nullptr) {
    SetLastError(ERROR_TLW_WITH_WSCHILD);
    return nullptr;
  }

  HWND hwnd = nullptr;
  try {
    auto object = std::make_unique<WindowObject>();
    object->window_class = window_class;
    object->proc = window_class->registration.lpfnWndProc;
    object->style = style;
    object->ex_style = exStyle;
    object->instance = instance;
    object->extra.assign(static_cast<std::size_t>(window_class->registration.cbWndExtra), 0);
    if (child) {
      object->parent = parent;
      object->id = static_cast<LONG_PTR>(reinterpret_cast<UINT_PTR>(menu));
    } else {
      object->owner = TopLevelAncestor(parent);
    }
    // CW_USEDEFAULT in x ignores y; in width it ignores height.
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) {
      width = child ? 0 : kDefaultWidth;
      height = child ? 0 : kDefaultHeight;
    }
    object->rect = RECT{x, y, x + width, y + height};
    hwnd = AddWindowObject(std::move(object)).handle;
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }

  CREATESTRUCTA create = {};
  create.lpCreateParams = param;
  create.hInstance = instance;
  create.hMenu = menu;
  create.hwndParent = parent;
  create.cy = height;
  create.cx = width;
  create.y = y;
  create.x = x;
  create.style = static_cast<LONG>(style);
  create.lpszName = windowName;
  create.lpszClass = className;
  create.dwExStyle = exStyle;
  if (!SendMessageA(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
    DiscardWindow(hwnd, false);
    return nullptr;
  }
  if (FindWindowObject(hwnd) == nullptr) return nullptr;
  if (SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DiscardWindow(hwnd, true);
    return nullptr;
  }
  WindowObject* window = FindWindowObject(hwnd);
  if (window == nullptr) return nullptr;
  if (window->state == WindowState::kCreating) window->state = WindowState::kAlive;
  return window->state == WindowState::kAlive ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
  WindowObject* window = CheckWindow(hwnd);
  if (window == nullptr) return FALSE;
  if (window->state == WindowState::kDestroying) return TRUE;  // already under way

  // Owned windows go first, oldest first.
  while (HWND owned = OldestOwnedWindow(hwnd)) DestroyWindow(owned);

  DropFocusFrom(hwnd);
  DropActivationFrom(hwnd);
  window = FindWindowObject(hwnd);
  if (window == nullptr) return TRUE;
  window->style &= ~WS_VISIBLE;
  SendDestroyMessages(hwnd);
  FinishDestroy(hwnd);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return FindWindowObject(hwnd) != nullptr ? TRUE : FALSE; }

namespace vantry::window {

void DestroyAllWindows() {
  while (!TopLevelWindows().empty()) {
    HWND last = TopLevelWindows().back();
    DestroyWindow(last);
    if (!TopLevelWindows().empty() && TopLevelWindows().back() == last) {
      RemoveWindowObject(last);  // cannot happen; keeps the loop finite regardless
    }
  }
}

}  // namespace vantry::window
