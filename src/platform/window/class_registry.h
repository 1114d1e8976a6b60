// class_registry.h: the registry's entries as the window layer sees them
// (internal to src/platform/window).
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/window/winuser.h"

namespace vantry::window::detail {

struct WindowClass {
  std::string name;
  ATOM atom = 0;
  WNDCLASSEXA registration{};  // lpszClassName and lpszMenuName are not kept
  std::atomic<int> window_count{0};
};

// The class named by a string or an atom (MAKEINTATOM), or null.
std::shared_ptr<WindowClass> FindClass(LPCSTR nameOrAtom);

// True when the pointer value is an atom rather than a string.
inline bool IsAtom(LPCSTR nameOrAtom) {
  return reinterpret_cast<UINT_PTR>(nameOrAtom) < 0x10000;
}

// Case-insensitive ASCII comparison, as class and window names compare.
bool NamesEqual(const std::string& a, LPCSTR b);

}  // namespace vantry::window::detail
