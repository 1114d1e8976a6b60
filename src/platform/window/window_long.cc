// The window longs: procedure, instance, parent, ID, styles, user data and the
// class's extra bytes.
#include <cstring>

#include "platform/window/window.h"
#include "platform/window/window_table.h"

using namespace vantry::window::detail;

namespace {

// The extra bytes at index, or null with ERROR_INVALID_INDEX when a value of
// size bytes does not fit there.
BYTE* ExtraBytes(WindowObject& window, int index, std::size_t size) {
  if (index < 0 || static_cast<std::size_t>(index) + size > window.extra.size()) {
    SetLastError(ERROR_INVALID_INDEX);
    return nullptr;
  }
  return window.extra.data() + index;
}

template <typename Value>
Value ReadExtra(WindowObject& window, int index) {
  Value value = 0;
  if (BYTE* bytes = ExtraBytes(window, index, sizeof(Value))) std::memcpy(&value, bytes, sizeof(Value));
  return value;
}

template <typename Value>
Value WriteExtra(WindowObject& window, int index, Value value) {
  Value previous = 0;
  if (BYTE* bytes = ExtraBytes(window, index, sizeof(Value))) {
    std::memcpy(&previous, bytes, sizeof(Value));
    std::memcpy(bytes, &value, sizeof(Value));
  }
  return previous;
}

// The fields behind the negative indexes; null for an index that names none.
LONG_PTR* Field(WindowObject& window, int index) {
  switch (index) {
    case GWLP_ID: return &window.id;
    case GWLP_USERDATA: return &window.user_data;
    default: return nullptr;
  }
}

// The 32-bit forms refuse the indexes that hold pointers, which 32 bits
// cannot carry.
bool HoldsPointer(int index) {
  return index == GWLP_WNDPROC || index == GWLP_HINSTANCE || index == GWLP_HWNDPARENT;
}

}  // namespace


LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) {
  WindowObject* window = CheckWindow(hwnd);
  if (window == nullptr) return 0;
  if (index >= 0) return ReadExtra<LONG_PTR>(*window, index);
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(window->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(window->instance);
    case GWLP_HWNDPARENT:
      return reinterpret_cast<LONG_PTR>((window->style & WS_CHILD) ? window->parent : window->owner);
    case GWL_STYLE: return static_cast<LONG_PTR>(static_cast<LONG>(window->style));
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(static_cast<LONG>(window->ex_style));
    default:
      if (LONG_PTR* field = Field(*window, index)) return *field;
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
  }
}

LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
  WindowObject* window = CheckWindow(hwnd);
  if (window == nullptr) return 0;
  if (index >= 0) return WriteExtra<LONG_PTR>(*window, index, value);
  LONG_PTR previous = GetWindowLongPtrA(hwnd, index);
  switch (index) {
    case GWLP_WNDPROC:
      if (value == 0) {  // a window must always have a procedure
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
      }
      window->proc = reinterpret_cast<WNDPROC>(value);
      return previous;
    case GWLP_HINSTANCE:
      window->instance = reinterpret_cast<HINSTANCE>(value);
      return previous;
    case GWL_STYLE:
      window->style = static_cast<DWORD>(value);
      return previous;
    case GWL_EXSTYLE:
      window->ex_style = static_cast<DWORD>(value);
      return previous;
    default:
      if (LONG_PTR* field = Field(*window, index)) {
        *field = value;
        return previous;
      }
      SetLastError(ERROR_INVALID_INDEX);  // GWLP_HWNDPARENT included: owners do not change here
      return 0;
  }
}

LONG GetWindowLongA(HWND hwnd, int index) {
  WindowObject* window = CheckWindow(hwnd);
  if (window == nullptr) return 0;
  if (index >= 0) return ReadExtra<LONG>(*window, index);
  if (HoldsPointer(index)) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  return static_cast<LONG>(GetWindowLongPtrA(hwnd, index));
}

LONG SetWindowLongA(HWND hwnd, int index, LONG value) {
  WindowObject* window = CheckWindow(hwnd);
  if (window == nullptr) return 0;
  if (index >= 0) return WriteExtra<LONG>(*window, index, value);
  if (HoldsPointer(index)) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  return static_cast<LONG>(SetWindowLongPtrA(hwnd, index, value));
}
