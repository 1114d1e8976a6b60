#include "platform/window/focus.h"

#include "platform/window/window.h"
#include "platform/window/window_geometry.h"
#include "platform/window/window_cleanup.h"
#include "platform/window/window_proc.h"
#include "platform/window/window_table.h"

namespace {

HWND& ThreadFocus() {
  thread_local HWND focus = nullptr;
  return focus;
}

}  // namespace

HWND SetFocus(HWND hwnd) {
  if (hwnd != nullptr && vantry::window::detail::CheckWindow(hwnd) == nullptr) return nullptr;
  HWND previous = ThreadFocus();
  if (previous == hwnd) return previous;
  if (hwnd != nullptr) {
    // The window's top-level window becomes the active one first, so that
    // the one it replaces still has its focus when it hears of it.
    HWND top = hwnd;
    while ((GetWindowLongA(top, GWL_STYLE) & WS_CHILD) != 0 && GetParent(top) != nullptr) {
      top = GetParent(top);
    }
    if (GetActiveWindow() != top) {
      SetActiveWindow(top);
      previous = ThreadFocus();
      if (previous == hwnd) return previous;
    }
  }
  ThreadFocus() = hwnd;
  if (previous != nullptr) {
    SendMessageA(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  }
  // The losing window may have moved the focus elsewhere meanwhile.
  if (hwnd != nullptr && ThreadFocus() == hwnd) {
    SendMessageA(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  }
  return previous;
}

HWND GetFocus() {
  HWND focus = ThreadFocus();
  if (focus != nullptr && !IsWindow(focus)) ThreadFocus() = focus = nullptr;
  return focus;
}

namespace vantry::window::detail {

void DropFocusFrom(HWND hwnd) {
  HWND focus = ThreadFocus();
  if (focus != nullptr && (focus == hwnd || IsChild(hwnd, focus))) SetFocus(nullptr);
}

}  // namespace vantry::window::detail
