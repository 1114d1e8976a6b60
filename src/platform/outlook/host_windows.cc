// host_windows.cc: the host's window classes and the editors' text.
#include "platform/outlook/host_windows.h"

#include <string>

#include "platform/outlook/rtf_body.h"
#include "platform/richedit/rich_edit_control.h"
#include "platform/window/window.h"
#include "platform/window/window_class.h"
#include "platform/window/window_proc.h"
#include "platform/word/word_window.h"

namespace vantry::outlook {
namespace {

LRESULT HostWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* handler = reinterpret_cast<HostWindowHandler*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  LRESULT result = 0;
  if (handler != nullptr && handler->HandleWindowMessage(hwnd, message, wParam, lParam, &result)) {
    return result;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

bool Register(const char* name) {
  WNDCLASSA window_class{};
  window_class.lpfnWndProc = HostWindowProc;
  window_class.lpszClassName = name;
  return RegisterClassA(&window_class) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

bool StartsWithRtf(std::u16string_view text) { return text.substr(0, 5) == u"{\\rtf"; }

}  // namespace

bool RegisterHostWindowClasses() {
  return richedit::RegisterRichEditClass() && Register(kFrameClass) && Register(kPaneClass) &&
         Register(kMessageListClass) && Register(kHtmlViewClass) &&
         word::RegisterWordWindowClass();
}

HWND CreateHostWindow(const char* class_name, const char* title, DWORD style, HWND parent, int id,
                      HostWindowHandler* handler) {
  return CreateWindowExA(0, class_name, title, style, 0, 0, 640, 480, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, handler);
}

void SetEditorText(HWND editor, std::u16string_view text) {
  if (StartsWithRtf(text)) {
    SetEditorRtf(editor, EncapsulateText(text));
    return;
  }
  const std::u16string copy(text);
  SETTEXTEX set{ST_DEFAULT, CP_UNICODE};
  SendMessageA(editor, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&set),
               reinterpret_cast<LPARAM>(copy.c_str()));
}

void SetEditorRtf(HWND editor, std::string_view rtf) {
  const std::string copy(rtf);
  SETTEXTEX set{ST_DEFAULT, 0};
  SendMessageA(editor, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&set),
               reinterpret_cast<LPARAM>(copy.c_str()));
}

std::u16string EditorText(HWND editor) {
  GETTEXTLENGTHEX length{GTL_USECRLF | GTL_NUMCHARS, CP_UNICODE};
  const LRESULT characters =
      SendMessageA(editor, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0);
  if (characters <= 0) return u"";
  std::u16string text(static_cast<std::size_t>(characters) + 1, u'\0');
  GETTEXTEX get{static_cast<DWORD>(text.size() * sizeof(char16_t)), GT_USECRLF, CP_UNICODE, nullptr,
                nullptr};
  const LRESULT copied = SendMessageA(editor, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get),
                                      reinterpret_cast<LPARAM>(text.data()));
  text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
  return text;
}

}  // namespace vantry::outlook
