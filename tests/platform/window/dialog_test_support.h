// dialog_test_support.h: dialogs made from templates for the tests of the
// controls and the dialog manager, and the notifications they receive.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/window/commctrl.h"
#include "platform/window/dialog.h"
#include "platform/window/dialog_template_writer.h"
#include "support/person.h"
#include "window_test_support.h"

namespace vantry::window::testing {

// What the test dialog's procedure saw: WM_COMMAND (id, code) and WM_NOTIFY
// (id, code) in order.
struct Notification {
  UINT message;
  int id;
  UINT code;
  friend bool operator==(const Notification&, const Notification&) = default;
};

inline std::vector<Notification>& Notifications() {
  static std::vector<Notification> seen;
  return seen;
}

// The IDs of the controls that said BN_CLICKED, in order.
inline std::vector<int> Clicked() {
  std::vector<int> ids;
  for (const Notification& n : Notifications()) {
    if (n.message == WM_COMMAND && n.code == BN_CLICKED) ids.push_back(n.id);
  }
  return ids;
}

inline INT_PTR NotingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      Notifications().push_back({WM_COMMAND, LOWORD(wParam), HIWORD(wParam)});
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, LOWORD(wParam));
      return TRUE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      Notifications().push_back({WM_NOTIFY, static_cast<int>(header->idFrom), header->code});
      return TRUE;
    }
    default:
      return FALSE;
  }
}

inline DialogSpec TestDialogSpec(bool visible = true) {
  DialogSpec spec;
  spec.style = DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU |
               (visible ? WS_VISIBLE : 0);
  spec.cx = 200;
  spec.cy = 120;
  spec.title = "Test";
  spec.face = "MS Sans Serif";
  spec.points = 8;
  return spec;
}

inline DialogItemSpec Item(const char* class_name, const char* text, DWORD id, DWORD style, short x,
                           short y, short cx, short cy) {
  DialogItemSpec item;
  item.class_name = class_name;
  item.text = text;
  item.id = id;
  item.style = WS_CHILD | WS_VISIBLE | style;
  item.x = x;
  item.y = y;
  item.cx = cx;
  item.cy = cy;
  return item;
}

// A modeless dialog (visible, MS Sans Serif 8: 6 by 13 base units) with the
// controls, owned by `owner` when given.
inline HWND MakeDialog(const std::vector<DialogItemSpec>& items, HWND owner = nullptr,
                       DLGPROC proc = NotingProc) {
  InitCommonControls();
  const std::vector<BYTE> bytes = WriteDialogTemplate(TestDialogSpec(), items);
  HWND dialog = CreateDialogIndirectParamA(
      nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data()), owner, proc, 0);
  EXPECT_NE(dialog, nullptr);
  return dialog;
}

class DialogTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Notifications().clear();
  }
};

// The window's rectangle in its parent's client coordinates.
inline RECT PlaceOf(HWND hwnd) {
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

}  // namespace vantry::window::testing
