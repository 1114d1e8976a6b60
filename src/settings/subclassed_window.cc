#include "settings/subclassed_window.h"

#include "platform/com/hresult_error.h"

namespace vantry::settings {

SubclassedWindow::~SubclassedWindow() {
  if (hwnd_ != nullptr && IsWindow(hwnd_) &&
      GetWindowLongPtrA(hwnd_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&Proc)) {
    SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
  }
}

bool SubclassedWindow::Subclass(HWND hwnd) {
  if (hwnd == nullptr || !IsWindow(hwnd) || hwnd_ != nullptr) return false;
  hwnd_ = hwnd;
  SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  previous_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
  return true;
}

LRESULT SubclassedWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return CallPrevious(message, wParam, lParam);
}

LRESULT SubclassedWindow::CallPrevious(UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcA(previous_, hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK SubclassedWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<SubclassedWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcA(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // The window goes: it gets its own procedure back, and we forget it.
    const WNDPROC previous = self->previous_;
    SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    return CallWindowProcA(previous, hwnd, message, wParam, lParam);
  }
  // A control's handler drops its error; the control carries on.
  return SilentBoundary([&] { return self->OnMessage(message, wParam, lParam); }, LRESULT{0});
}

}  // namespace vantry::settings
