#include "platform/window/window_table.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>

namespace vantry::window::detail {
namespace {

// Handles are even numbers well above the atom range; the counter is shared by
// all threads so that no two windows of the process ever get the same handle.
constexpr UINT_PTR kFirstHandle = 0x10010;
std::atomic<UINT_PTR> next_handle{kFirstHandle};

struct Table {
  std::unordered_map<HWND, std::unique_ptr<WindowObject>> windows;
  std::vector<HWND> top_level;
};

Table& ThreadTable() {
  thread_local Table table;
  return table;
}

void Unlink(std::vector<HWND>& list, HWND hwnd) {
  list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
}

}  // namespace

WindowObject* FindWindowObject(HWND hwnd) {
  if (hwnd == nullptr) return nullptr;
  Table& table = ThreadTable();
  auto found = table.windows.find(hwnd);
  return found == table.windows.end() ? nullptr : found->second.get();
}

WindowObject* CheckWindow(HWND hwnd) {
  WindowObject* window = FindWindowObject(hwnd);
  if (window == nullptr) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return window;
}

// All or nothing: when memory runs out (std::bad_alloc) the window is in
// neither the table nor a list of windows.
WindowObject& AddWindowObject(std::unique_ptr<WindowObject> window) {
  Table& table = ThreadTable();
  window->handle = reinterpret_cast<HWND>(next_handle.fetch_add(2));
  WindowObject& added = *window;
  const auto entry = table.windows.emplace(added.handle, std::move(window)).first;
  try {
    if (WindowObject* parent = FindWindowObject(added.parent)) {
      parent->children.push_back(added.handle);
    } else {
      table.top_level.insert(table.top_level.begin(), added.handle);
    }
  } catch (...) {
    table.windows.erase(entry);
    throw;
  }
  ++added.window_class->window_count;
  added.counted = true;
  return added;
}

void RemoveWindowObject(HWND hwnd) {
  Table& table = ThreadTable();
  auto found = table.windows.find(hwnd);
  if (found == table.windows.end()) return;
  WindowObject& window = *found->second;
  if (WindowObject* parent = FindWindowObject(window.parent)) {
    Unlink(parent->children, hwnd);
  } else {
    Unlink(table.top_level, hwnd);
  }
  table.windows.erase(found);
}

const std::vector<HWND>& TopLevelWindows() { return ThreadTable().top_level; }

HWND TopLevelAncestor(HWND hwnd) {
  WindowObject* window = FindWindowObject(hwnd);
  while (window != nullptr && (window->style & WS_CHILD) != 0) {
    WindowObject* parent = FindWindowObject(window->parent);
    if (parent == nullptr) break;
    window = parent;
  }
  return window == nullptr ? nullptr : window->handle;
}

const std::vector<HWND>& SiblingsOf(const WindowObject& window) {
  if (WindowObject* parent = FindWindowObject(window.parent)) return parent->children;
  return ThreadTable().top_level;
}

}  // namespace vantry::window::detail
