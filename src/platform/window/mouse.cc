// Clicks: finding the window under a point and posting the button messages.
#include "platform/window/mouse.h"

#include "platform/gdi/rect.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "platform/window/window_geometry.h"
#include "platform/window/window_proc.h"
#include "platform/window/window_table.h"

namespace vantry::window {
namespace {

// A window holds a point that is inside it unless it lets the point through
// to what lies below (WM_NCHITTEST answers HTTRANSPARENT, as group boxes and
// tab controls do).
bool Holds(HWND hwnd, POINT screen) {
  RECT rect{};
  if (!IsWindowVisible(hwnd) || !GetWindowRect(hwnd, &rect) || !PtInRect(&rect, screen)) {
    return false;
  }
  return SendMessageA(hwnd, WM_NCHITTEST, 0,
                      MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y))) !=
         HTTRANSPARENT;
}

// The deepest visible descendant of hwnd that holds the point, or hwnd.
HWND DeepestUnder(HWND hwnd, POINT screen) {
  const detail::WindowObject* window = detail::FindWindowObject(hwnd);
  if (window == nullptr) return nullptr;
  for (HWND child : window->children) {
    if (Holds(child, screen)) return DeepestUnder(child, screen);
  }
  return hwnd;
}

}  // namespace

HWND WindowUnder(POINT screen) {
  for (HWND top : detail::TopLevelWindows()) {
    if (!Holds(top, screen)) continue;
    HWND target = DeepestUnder(top, screen);
    while (target != nullptr && !IsWindowEnabled(target) && target != top) {
      target = GetParent(target);
    }
    return target != nullptr && IsWindowEnabled(target) ? target : nullptr;
  }
  return nullptr;
}

bool Click(HWND window, POINT client) {
  POINT screen = client;
  if (!ClientToScreen(window, &screen)) return false;
  HWND target = WindowUnder(screen);
  if (target == nullptr) return false;
  POINT at = screen;
  ScreenToClient(target, &at);
  const LPARAM where = MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y));
  return PostMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, where) &&
         PostMessageA(target, WM_LBUTTONUP, 0, where);
}

bool Click(HWND window) {
  RECT client{};
  if (!GetClientRect(window, &client)) return false;
  return Click(window, POINT{client.right / 2, client.bottom / 2});
}

}  // namespace vantry::window
