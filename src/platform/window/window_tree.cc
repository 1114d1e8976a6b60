// The window tree: parents, siblings in Z order, owners, searches by class,
// text and control ID.
#include <algorithm>
#include <cstring>

#include "platform/window/window.h"
#include "platform/window/window_table.h"

using namespace vantry::window::detail;

namespace {

// The sibling before or after hwnd in its list, or NULL.
HWND Neighbour(const WindowObject& window, int step) {
  const std::vector<HWND>& siblings = SiblingsOf(window);
  auto at = std::find(siblings.begin(), siblings.end(), window.handle);
  if (at == siblings.end()) return nullptr;
  auto index = (at - siblings.begin()) + step;
  if (index < 0 || index >= static_cast<std::ptrdiff_t>(siblings.size())) return nullptr;
  return siblings[static_cast<std::size_t>(index)];
}

const std::vector<HWND>* ChildrenOf(HWND parent) {
  if (parent == nullptr) return &TopLevelWindows();
  WindowObject* window = CheckWindow(parent);
  return window == nullptr ? nullptr : &window->children;
}

// Parents before children; the walk stops when proc answers FALSE.
bool EnumerateBelow(const std::vector<HWND>& windows, WNDENUMPROC proc, LPARAM lParam) {
  const std::vector<HWND> snapshot = windows;
  for (HWND hwnd : snapshot) {
    if (FindWindowObject(hwnd) == nullptr) continue;
    if (!proc(hwnd, lParam)) return false;
    WindowObject* window = FindWindowObject(hwnd);
    if (window != nullptr && !EnumerateBelow(window->children, proc, lParam)) return false;
  }
  return true;
}

}  // namespace

HWND GetParent(HWND hwnd) {
  WindowObject* window = CheckWindow(hwnd);
  if (window == nullptr) return nullptr;
  if ((window->style & WS_CHILD) != 0) return window->parent;
  if ((window->style & WS_POPUP) != 0) return window->owner;
  return nullptr;
}

HWND GetWindow(HWND hwnd, UINT command) {
  WindowObject* window = CheckWindow(hwnd);
  if (window == nullptr) return nullptr;
  const std::vector<HWND>& siblings = SiblingsOf(*window);
  switch (command) {
    case GW_HWNDFIRST:
      return siblings.empty() ? nullptr : siblings.front();
    case GW_HWNDLAST:
      return siblings.empty() ? nullptr : siblings.back();
    case GW_HWNDNEXT:
      return Neighbour(*window, 1);
    case GW_HWNDPREV:
      return Neighbour(*window, -1);
    case GW_OWNER:
      return window->owner;
    case GW_CHILD:
      return window->children.empty() ? nullptr : window->children.front();
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
  }
}

BOOL IsChild(HWND parent, HWND hwnd) {
  WindowObject* window = FindWindowObject(hwnd);
  while (window != nullptr && (window->style & WS_CHILD) != 0) {
    if (window->parent == parent) return TRUE;
    window = FindWindowObject(window->parent);
  }
  return FALSE;
}

HWND FindWindowExA(HWND parent, HWND childAfter, LPCSTR className, LPCSTR windowName) {
  const std::vector<HWND>* children = ChildrenOf(parent);
  if (children == nullptr) return nullptr;
  auto from = children->begin();
  if (childAfter != nullptr) {
    from = std::find(children->begin(), children->end(), childAfter);
    if (from == children->end()) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    ++from;
  }
  std::shared_ptr<WindowClass> wanted_class;
  if (className != nullptr) {
    wanted_class = FindClass(className);
    if (wanted_class == nullptr) return nullptr;  // no window can be of an unknown class
  }
  for (auto at = from; at != children->end(); ++at) {
    WindowObject* window = FindWindowObject(*at);
    if (wanted_class != nullptr && window->window_class != wanted_class) continue;
    if (windowName != nullptr && !NamesEqual(window->text, windowName)) continue;
    return window->handle;
  }
  return nullptr;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  if (proc == nullptr) return FALSE;
  if (parent == nullptr) {  // the top-level windows alone, as EnumWindows
    const std::vector<HWND> snapshot = TopLevelWindows();
    for (HWND hwnd : snapshot) {
      if (FindWindowObject(hwnd) != nullptr && !proc(hwnd, lParam)) return FALSE;
    }
    return TRUE;
  }
  const std::vector<HWND>* children = ChildrenOf(parent);
  if (children == nullptr) return FALSE;
  return EnumerateBelow(*children, proc, lParam) ? TRUE : FALSE;
}

int GetClassNameA(HWND hwnd, LPSTR className, int maxCount) {
  WindowObject* window = CheckWindow(hwnd);
  if (window == nullptr) return 0;
  if (className == nullptr || maxCount <= 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  const std::string& name = window->window_class->name;
  std::size_t count = std::min<std::size_t>(name.size(), static_cast<std::size_t>(maxCount) - 1);
  std::memcpy(className, name.data(), count);
  className[count] = '\0';
  return static_cast<int>(count);
}

int GetDlgCtrlID(HWND hwnd) {
  WindowObject* window = CheckWindow(hwnd);
  return window == nullptr ? 0 : static_cast<int>(window->id);
}

HWND GetDlgItem(HWND dialog, int id) {
  WindowObject* window = CheckWindow(dialog);
  if (window == nullptr) return nullptr;
  for (HWND child : window->children) {
    if (static_cast<int>(FindWindowObject(child)->id) == id) return child;
  }
  SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
  return nullptr;
}
