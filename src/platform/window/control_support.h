// control_support.h: what the standard and common controls share (internal
// to src/platform/window): a C++ state object per control window behind its
// first extra bytes, the font a control draws with, and its notifications to
// its parent.
//
// A control class registers ControlProc<State> with cbWndExtra of
// kControlExtraBytes. State is built at WM_NCCREATE from the window and its
// CREATESTRUCTA, answers every message with Handle (passing what it does not
// handle to DefWindowProcA) and is deleted after WM_NCDESTROY.
#pragma once

#include <string>

#include "platform/gdi/gdi.h"
#include "platform/window/window.h"
#include "platform/window/window_class.h"
#include "platform/window/window_proc.h"
#include "platform/window/winuser.h"

namespace vantry::window::detail {

inline constexpr int kControlExtraBytes = static_cast<int>(sizeof(LONG_PTR));

template <typename State>
LRESULT ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* state = new State(hwnd, *reinterpret_cast<const CREATESTRUCTA*>(lParam));
    SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(state));
  }
  auto* state = reinterpret_cast<State*>(GetWindowLongPtrA(hwnd, 0));
  if (state == nullptr) return DefWindowProcA(hwnd, message, wParam, lParam);
  const LRESULT result = state->Handle(message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(hwnd, 0, 0);
    delete state;
  }
  return result;
}

// Registers a control class whose windows carry a State (true when it is
// registered, also when it already was).
template <typename State>
bool RegisterControlClass(const char* name) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = ControlProc<State>;
  wc.cbWndExtra = kControlExtraBytes;
  wc.lpszClassName = name;
  return RegisterClassA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// The font a control keeps from WM_SETFONT: the system font until then.
class ControlFont {
 public:
  [[nodiscard]] HFONT get() const {
    return font_ != nullptr ? font_ : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  }
  // WM_SETFONT and WM_GETFONT; true when the message was one of them.
  bool Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

 private:
  HFONT font_ = nullptr;
};

// The metrics of a font.
TEXTMETRICA FontMetrics(HFONT font);
// The width of a text in a font.
LONG FontTextWidth(HFONT font, const std::string& text);

// WM_COMMAND to the control's parent with the control's ID and the code.
void NotifyParent(HWND control, WORD code);

// WM_NOTIFY to the parent with an NMHDR (or a structure starting with one)
// whose header is filled in here; the parent's answer.
LRESULT NotifyParentHeader(HWND control, NMHDR* header, UINT code);

// The text colour of a control's label: grey when it is disabled.
COLORREF LabelColour(HWND control);

// The control's client rectangle.
RECT ClientArea(HWND hwnd);

}  // namespace vantry::window::detail
