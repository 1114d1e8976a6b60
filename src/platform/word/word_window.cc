#include "platform/word/word_window.h"

#include "platform/window/keyboard.h"
#include "platform/window/window.h"
#include "platform/window/window_class.h"
#include "platform/window/window_proc.h"

namespace vantry::word {
namespace {

bool CtrlDown() { return GetKeyState(VK_CONTROL) < 0; }

void MoveCaret(WordStory& story, WPARAM key) {
  const LONG caret = story.selection_end();
  switch (key) {
    case VK_LEFT:
      story.Select(caret - 1, caret - 1);
      break;
    case VK_RIGHT:
      story.Select(caret + 1, caret + 1);
      break;
    case VK_HOME:
      story.Select(0, 0);
      break;
    default:  // VK_END: before the final paragraph mark
      story.Select(story.length() - 1, story.length() - 1);
      break;
  }
}

bool HandleKey(WordStory& story, WPARAM key) {
  switch (key) {
    case VK_BACK:
      story.Backspace();
      return true;
    case VK_DELETE:
      story.Delete();
      return true;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END:
      MoveCaret(story, key);
      return true;
    case 'Z':
    case 'Y':
      if (!CtrlDown()) return false;
      if (key == 'Z') {
        story.Undo(1);
      } else {
        story.Redo(1);
      }
      return true;
    default:
      return false;
  }
}

LRESULT WordWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    auto* document = static_cast<WordDocument*>(create->lpCreateParams);
    if (document != nullptr) document->AddRef();
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(document));
  }
  WordDocument* document = DocumentOfWindow(hwnd);
  switch (message) {
    case WM_NCDESTROY:
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
      if (document != nullptr) document->Release();
      return 0;
    case WM_KEYDOWN:
      if (document != nullptr && HandleKey(document->story(), wParam)) return 0;
      break;
    case WM_CHAR: {
      const auto c = static_cast<char16_t>(wParam);
      // Control characters (Backspace, Ctrl+Z) were keys, handled above.
      if (document != nullptr && (c >= 0x20 || c == u'\r' || c == u'\t') && c != 0x7F) {
        const char16_t typed[] = {c, u'\0'};
        document->story().Type(typed);
      }
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace

bool RegisterWordWindowClass() {
  WNDCLASSA window_class{};
  window_class.lpfnWndProc = WordWindowProc;
  window_class.lpszClassName = kWordWindowClass;
  return RegisterClassA(&window_class) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HWND CreateWordWindow(HWND parent, WordDocument* document, DWORD style) {
  return CreateWindowExA(0, kWordWindowClass, "", style, 0, 0, 640, 480, parent, nullptr, nullptr,
                         document);
}

WordDocument* DocumentOfWindow(HWND window) {
  if (window == nullptr || !IsWindow(window)) return nullptr;
  char name[16] = "";
  GetClassNameA(window, name, sizeof name);
  if (std::string_view(name) != kWordWindowClass) return nullptr;
  return reinterpret_cast<WordDocument*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

}  // namespace vantry::word
