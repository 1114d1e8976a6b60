#include "editor/find_body_editor.h"

#include <cstring>

#include "platform/window/window.h"

namespace vantry::editor {
namespace {

// The longest class name read, without its terminator.
constexpr int kMaxClassName = 255;

bool IsBodyEditor(HWND window) {
  char name[kMaxClassName + 1] = "";
  GetClassNameA(window, name, sizeof name);
  return std::strncmp(name, kBodyEditorClassPrefix, sizeof kBodyEditorClassPrefix - 1) == 0 &&
         GetDlgCtrlID(window) == kBodyEditorId;
}

}  // namespace

HWND FindBodyEditor(HWND root) {
  HWND current = GetWindow(root, GW_CHILD);
  while (current != nullptr) {
    if (IsBodyEditor(current)) return current;
    // Depth first: the window's first child, else its next sibling, else the
    // next sibling of the nearest ancestor below the root that has one.
    if (HWND child = GetWindow(current, GW_CHILD)) {
      current = child;
      continue;
    }
    while (current != nullptr && current != root) {
      if (HWND next = GetWindow(current, GW_HWNDNEXT)) {
        current = next;
        break;
      }
      current = GetParent(current);
    }
    if (current == root) return nullptr;
  }
  return nullptr;
}

}  // namespace vantry::editor
