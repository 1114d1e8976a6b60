// window_table.h: the window objects behind HWND handles and the calling
// thread's table of them (internal to src/platform/window).
//
// A handle is a number, never a pointer to the object, so a stale handle is
// only ever looked up, never followed. Every window belongs to the thread that
// created it and lives in that thread's table; the other threads do not see it
// (IsWindow answers FALSE there). Code that calls a window procedure must look
// the object up again afterwards: the procedure may have destroyed it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/window/class_registry.h"
#include "platform/window/winuser.h"

namespace vantry::window::detail {

enum class WindowState {
  kCreating,    // between the object's birth and the end of WM_CREATE
  kAlive,
  kDestroying,  // DestroyWindow has begun: WM_DESTROY sent or about to be
};

struct WindowObject {
  WindowObject() = default;
  WindowObject(const WindowObject&) = delete;
  WindowObject& operator=(const WindowObject&) = delete;
  // The class counts its windows until they go, also when a thread ends with
  // windows still open.
  ~WindowObject() {
    if (counted && window_class != nullptr) --window_class->window_count;
  }

  bool counted = false;
  HWND handle = nullptr;
  std::shared_ptr<WindowClass> window_class;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD ex_style = 0;
  HWND parent = nullptr;  // child windows only
  HWND owner = nullptr;   // top-level windows only
  std::vector<HWND> children;  // Z order: first is the top, new children go last
  LONG_PTR id = 0;
  LONG_PTR user_data = 0;
  HINSTANCE instance = nullptr;
  std::vector<BYTE> extra;  // the class's cbWndExtra bytes, zeroed
  std::string text;
  RECT rect{};  // the window's rectangle: in its parent's client area, or on the screen
  bool invalid = false;  // part of the client area waits to be painted
  bool erase = false;    // ... and its background erased first
  RECT update{};         // that part, in client coordinates
  WindowState state = WindowState::kCreating;
};

// The calling thread's window, or null for a null, stale or foreign handle.
WindowObject* FindWindowObject(HWND hwnd);

// As FindWindowObject, setting ERROR_INVALID_WINDOW_HANDLE when there is none.
WindowObject* CheckWindow(HWND hwnd);

// Adds a new object to the table (and to its parent's children or to the
// top-level list) and returns it.
WindowObject& AddWindowObject(std::unique_ptr<WindowObject> window);

// Removes the object from its parent's list and from the table, freeing it.
void RemoveWindowObject(HWND hwnd);

// The thread's top-level windows in Z order (the newest first).
const std::vector<HWND>& TopLevelWindows();

// The siblings list the window stands in: its parent's children or the
// top-level list.
const std::vector<HWND>& SiblingsOf(const WindowObject& window);

// The top-level window a window stands in (itself when it is one), or null
// for a null, stale or foreign handle.
HWND TopLevelAncestor(HWND hwnd);

}  // namespace vantry::window::detail
