// Window geometry, painting and captures.
#include "platform/window/paint.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dialog_test_support.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdi.h"

namespace vantry::window::testing {
namespace {

using ::testing::ElementsAre;

TEST_F(WindowTest, ClientAreaIsTheWindowLessItsFrame) {
  struct Case {
    DWORD style;
    DWORD ex_style;
    LONG width_lost;
    LONG height_lost;
  };
  const Case cases[] = {
      {WS_POPUP, 0, 0, 0},
      {WS_POPUP | WS_BORDER, 0, 2, 2},
      {WS_POPUP | WS_CAPTION, 0, 6, 6 + 18},
      {WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME, 6, 6 + 18},
      {WS_POPUP | WS_THICKFRAME, WS_EX_CLIENTEDGE, 12, 12},
  };
  for (const Case& c : cases) {
    HWND hwnd = CreateWindowExA(c.ex_style, RecordingClass(), "", c.style, 10, 20, 200, 100,
                                nullptr, nullptr, nullptr, nullptr);
    RECT client{};
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 200 - c.width_lost) << std::hex << c.style;
    EXPECT_EQ(client.bottom, 100 - c.height_lost) << std::hex << c.style;
    RECT adjusted = client;
    AdjustWindowRectEx(&adjusted, c.style, FALSE, c.ex_style);
    EXPECT_EQ(adjusted.right - adjusted.left, 200);
    DestroyWindow(hwnd);
  }
}

TEST_F(WindowTest, MovingAndSizingTellTheWindowAndMapPoints) {
  HWND frame = MakeWindow("frame", WS_POPUP | WS_CAPTION);  // client at (3, 21) from its corner
  HWND child = MakeChild(frame, 1);
  Log().clear();
  EXPECT_TRUE(SetWindowPos(child, nullptr, 30, 40, 50, 60, SWP_NOZORDER));
  EXPECT_THAT(Logged({WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}),
              ElementsAre(std::pair{child, WM_WINDOWPOSCHANGED}, std::pair{child, WM_MOVE},
                          std::pair{child, WM_SIZE}));
  const Received size = Log().back();
  EXPECT_EQ(LOWORD(static_cast<DWORD_PTR>(size.lParam)), 50);
  EXPECT_EQ(HIWORD(static_cast<DWORD_PTR>(size.lParam)), 60);
  POINT at{0, 0};
  ClientToScreen(child, &at);
  EXPECT_EQ(at.x, 0 + 3 + 30);
  EXPECT_EQ(at.y, 0 + 3 + 18 + 40);
  POINT back = at;
  ScreenToClient(frame, &back);
  EXPECT_EQ(back.x, 30);
  POINT mapped{5, 5};
  MapWindowPoints(child, frame, &mapped, 1);
  EXPECT_EQ(mapped.x, 35);
  EXPECT_EQ(mapped.y, 45);
  Log().clear();
  EXPECT_TRUE(MoveWindow(child, 30, 40, 50, 60, TRUE));  // no change: no message
  EXPECT_TRUE(Log().empty());
}

TEST_F(WindowTest, ActivationTellsBothWindowsAndPassesToTheOwner) {
  HWND owner = MakeWindow("owner");
  HWND popup = CreateWindowExA(0, RecordingClass(), "", WS_POPUP, 0, 0, 10, 10, owner, nullptr,
                               nullptr, nullptr);
  SetActiveWindow(owner);
  Log().clear();
  EXPECT_EQ(SetActiveWindow(popup), owner);
  EXPECT_THAT(Logged({WM_ACTIVATE}), ElementsAre(std::pair{owner, WM_ACTIVATE}, std::pair{popup, WM_ACTIVATE}));
  EXPECT_EQ(GetActiveWindow(), popup);
  DestroyWindow(popup);
  EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(WindowTest, PaintingHappensOnDemandAndValidates) {
  HWND hwnd = MakeWindow("", WS_POPUP);
  EXPECT_FALSE(GetUpdateRect(hwnd, nullptr, FALSE));
  Log().clear();
  UpdateWindow(hwnd);
  EXPECT_TRUE(Logged({WM_PAINT}).empty());
  const RECT part{5, 5, 20, 20};
  InvalidateRect(hwnd, &part, FALSE);
  InvalidateRect(hwnd, &part, FALSE);
  RECT update{};
  EXPECT_TRUE(GetUpdateRect(hwnd, &update, FALSE));
  EXPECT_EQ(update.right, 20);
  UpdateWindow(hwnd);
  EXPECT_EQ(Logged({WM_PAINT}).size(), 1u);
  EXPECT_FALSE(GetUpdateRect(hwnd, nullptr, FALSE));  // DefWindowProcA's BeginPaint validated
}

TEST_F(DialogTest, CaptureRecordsEveryVisibleWindowInItsClientCoordinates) {
  HWND dialog = MakeDialog({Item("Button", "OK", IDOK, BS_DEFPUSHBUTTON, 90, 100, 50, 14),
                            Item("Edit", "text", 10, WS_BORDER, 10, 10, 60, 12),
                            Item("Button", "Hidden", 11, 0, 10, 30, 60, 12)});
  ShowWindow(GetDlgItem(dialog, 11), SW_HIDE);
  const gdi::Recording drawn = CaptureWindow(dialog);
  // The dialog's background first, then each child's frame and face.
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn[0].window, dialog);
  EXPECT_EQ(drawn[0].colour, GetSysColor(COLOR_BTNFACE));
  const RECT ok = PlaceOf(GetDlgItem(dialog, IDOK));
  bool saw_ok = false;
  bool saw_border = false;
  for (const gdi::DrawOp& op : drawn) {
    EXPECT_NE(op.window, GetDlgItem(dialog, 11));
    if (op.kind == gdi::DrawOp::Kind::kText && op.text == "OK") {
      saw_ok = true;
      EXPECT_GE(op.rect.left, ok.left);
      EXPECT_LE(op.rect.right, ok.right);
      EXPECT_GE(op.clip.left, ok.left);  // the button's client area, or within it
      EXPECT_LE(op.clip.bottom, ok.bottom);
    }
    if (op.kind == gdi::DrawOp::Kind::kFrame && op.window == GetDlgItem(dialog, 10)) {
      saw_border = true;
      EXPECT_EQ(op.rect.left, PlaceOf(GetDlgItem(dialog, 10)).left);
    }
  }
  EXPECT_TRUE(saw_ok);
  EXPECT_TRUE(saw_border);
}

}  // namespace
}  // namespace vantry::window::testing
