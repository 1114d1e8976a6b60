#include "module/window_subclass.h"

#include <memory>
#include <new>
#include <unordered_map>

#include "module/module_lock.h"
#include "platform/com/hresult_error.h"
#include "platform/window/window.h"
#include "platform/window/window_proc.h"

namespace vantry::module {
namespace {

// One subclassed window: its subclass (null once it has detached while
// another procedure stood over the module's) and the procedure it replaced.
struct SubclassedWindow {
  WindowSubclass* subclass = nullptr;
  WNDPROC previous = nullptr;
  ModuleReference module;
};

// Outlook's windows all live on its user-interface thread, as does the
// module's code that touches them.
std::unordered_map<HWND, SubclassedWindow>& Table() {
  static std::unordered_map<HWND, SubclassedWindow> table;
  return table;
}

}  // namespace

LRESULT CALLBACK ModuleWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto& table = Table();
  auto found = table.find(hwnd);
  if (found == table.end()) return DefWindowProcA(hwnd, message, wParam, lParam);
  WindowSubclass* subclass = found->second.subclass;
  const WNDPROC previous = found->second.previous;
  if (message == WM_NCDESTROY) {
    // The window's last message: the subclass lets go of it first.
    if (GetWindowLongPtrA(hwnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&ModuleWindowProc)) {
      SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    }
    if (subclass != nullptr) subclass->hwnd_ = nullptr;
    table.erase(found);
    return CallWindowProcA(previous, hwnd, message, wParam, lParam);
  }
  if (subclass == nullptr || subclass->handler_ == nullptr) {
    return CallWindowProcA(previous, hwnd, message, wParam, lParam);
  }
  // Handlers guard their own work so that the message still reaches the
  // window's procedure; whatever escapes them stops here.
  return SilentBoundary(
      [&] { return subclass->handler_->OnWindowMessage(*subclass, hwnd, message, wParam, lParam); },
      LRESULT{0});
}

bool WindowSubclass::Attach(HWND window) {
  if (window == nullptr || hwnd_ != nullptr || IsSubclassed(window)) return false;
  const LONG_PTR previous = GetWindowLongPtrA(window, GWLP_WNDPROC);
  if (previous == 0) return false;
  try {
    SubclassedWindow& entry = Table()[window];
    entry.subclass = this;
    entry.previous = reinterpret_cast<WNDPROC>(previous);
  } catch (const std::bad_alloc&) {
    return false;
  }
  SetLastError(ERROR_SUCCESS);
  if (SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ModuleWindowProc)) == 0 &&
      GetLastError() != ERROR_SUCCESS) {
    Table().erase(window);
    return false;
  }
  hwnd_ = window;
  previous_ = reinterpret_cast<WNDPROC>(previous);
  return true;
}

void WindowSubclass::Detach() {
  if (hwnd_ == nullptr) return;
  auto& table = Table();
  auto found = table.find(hwnd_);
  if (found != table.end() && found->second.subclass == this) {
    if (GetWindowLongPtrA(hwnd_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&ModuleWindowProc)) {
      SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(found->second.previous));
      table.erase(found);
    } else {
      found->second.subclass = nullptr;  // passes messages on until the window goes
    }
  }
  hwnd_ = nullptr;
}

LRESULT WindowSubclass::CallPrevious(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const {
  return CallWindowProcA(previous_, hwnd, message, wParam, lParam);
}

bool IsSubclassed(HWND window) { return Table().count(window) != 0; }

}  // namespace vantry::module
