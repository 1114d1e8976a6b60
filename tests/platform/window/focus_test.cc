#include "platform/window/focus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/window/beep.h"
#include "platform/window/window_geometry.h"
#include "window_test_support.h"

namespace vantry::window::testing {
namespace {

using FocusTest = WindowTest;

TEST_F(FocusTest, SetFocusSendsKillThenSetAndAnswersThePrevious) {
  HWND a = MakeWindow();
  HWND b = MakeWindow();
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(SetFocus(a), nullptr);
  Log().clear();
  EXPECT_EQ(SetFocus(b), a);
  EXPECT_EQ(GetFocus(), b);
  // b's window is activated first (a still has the focus when it hears it
  // is no longer active), then the focus moves.
  ASSERT_EQ(Log().size(), 4u);
  EXPECT_EQ(Log()[0].hwnd, a);
  EXPECT_EQ(Log()[0].message, WM_ACTIVATE);
  EXPECT_EQ(LOWORD(Log()[0].wParam), WA_INACTIVE);
  EXPECT_EQ(Log()[1].hwnd, b);
  EXPECT_EQ(Log()[1].message, WM_ACTIVATE);
  EXPECT_EQ(GetActiveWindow(), b);
  EXPECT_EQ(Log()[2].hwnd, a);
  EXPECT_EQ(Log()[2].message, WM_KILLFOCUS);
  EXPECT_EQ(Log()[2].wParam, reinterpret_cast<WPARAM>(b));
  EXPECT_EQ(Log()[3].hwnd, b);
  EXPECT_EQ(Log()[3].message, WM_SETFOCUS);
  EXPECT_EQ(Log()[3].wParam, reinterpret_cast<WPARAM>(a));

  Log().clear();
  EXPECT_EQ(SetFocus(b), b);  // already there: no messages
  EXPECT_TRUE(Log().empty());
  EXPECT_EQ(SetFocus(reinterpret_cast<HWND>(0x6666)), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  EXPECT_EQ(GetFocus(), b);
  EXPECT_EQ(SetFocus(nullptr), b);
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(FocusTest, DisablingAWindowTakesTheFocusFromItButNotFromItsChildren) {
  HWND root = MakeWindow();
  HWND child = MakeChild(root, 1);
  SetFocus(child);
  EnableWindow(root, FALSE);  // as a modal dialog does to its owner
  EXPECT_EQ(GetFocus(), child);
  EnableWindow(root, TRUE);
  EnableWindow(child, FALSE);
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(FocusTest, DestroyingAnAncestorOfTheFocusTakesItAway) {
  HWND root = MakeWindow();
  HWND child = MakeChild(root, 1);
  HWND grandchild = MakeChild(child, 2);
  SetFocus(grandchild);
  DestroyWindow(child);
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_TRUE(IsWindow(root));
}

TEST(MessageBeep, RecordsEachBeep) {
  TakeBeeps();
  EXPECT_TRUE(MessageBeep(MB_SIMPLEBEEP));
  EXPECT_TRUE(MessageBeep(MB_ICONEXCLAMATION));
  EXPECT_THAT(TakeBeeps(), ::testing::ElementsAre(MB_SIMPLEBEEP, MB_ICONEXCLAMATION));
  EXPECT_TRUE(TakeBeeps().empty());
}

}  // namespace
}  // namespace vantry::window::testing
