#include "platform/window/window_proc.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "window_test_support.h"

namespace vantry::window::testing {
namespace {

std::string calls;
WNDPROC first_previous = nullptr;
WNDPROC second_previous = nullptr;

LRESULT FirstSubclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER) calls += "first ";
  if (message == WM_USER + 1) return 7;  // handled here, not passed on
  return CallWindowProcA(first_previous, hwnd, message, wParam, lParam);
}

LRESULT SecondSubclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER) calls += "second ";
  return CallWindowProcA(second_previous, hwnd, message, wParam, lParam);
}

using SubclassTest = WindowTest;

TEST_F(SubclassTest, ChainReachesTheOriginalAndUnwinds) {
  HWND hwnd = MakeWindow();
  const auto original = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hwnd, GWLP_WNDPROC));
  EXPECT_EQ(original, RecordingProc);

  first_previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FirstSubclass)));
  second_previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SecondSubclass)));
  EXPECT_EQ(first_previous, RecordingProc);
  EXPECT_EQ(second_previous, FirstSubclass);

  calls.clear();
  Log().clear();
  SendMessageA(hwnd, WM_USER, 1, 2);
  EXPECT_EQ(calls, "second first ");
  ASSERT_EQ(Log().size(), 1u);
  EXPECT_EQ(Log()[0].message, WM_USER);
  EXPECT_EQ(Log()[0].wParam, 1u);
  EXPECT_EQ(Log()[0].lParam, 2);

  // A subclass that handles a message answers for it; the original never sees it.
  Log().clear();
  EXPECT_EQ(SendMessageA(hwnd, WM_USER + 1, 0, 0), 7);
  EXPECT_TRUE(Log().empty());

  // Restoring in reverse order leaves the original.
  SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(second_previous));
  SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(first_previous));
  calls.clear();
  SendMessageA(hwnd, WM_USER, 0, 0);
  EXPECT_EQ(calls, "");
  EXPECT_EQ(GetWindowLongPtrA(hwnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(RecordingProc));

  // A window never loses its procedure.
  EXPECT_EQ(SetWindowLongPtrA(hwnd, GWLP_WNDPROC, 0), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(SubclassTest, SubclassingOneWindowLeavesItsClassAlone) {
  HWND a = MakeWindow();
  HWND b = MakeWindow();
  first_previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(a, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FirstSubclass)));
  calls.clear();
  SendMessageA(b, WM_USER, 0, 0);
  EXPECT_EQ(calls, "");
  HWND c = MakeWindow();
  EXPECT_EQ(GetWindowLongPtrA(c, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(RecordingProc));
}

TEST_F(SubclassTest, SendMessageToNothing) {
  SetLastError(0);
  EXPECT_EQ(SendMessageA(nullptr, WM_USER, 0, 0), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  EXPECT_EQ(SendMessageA(reinterpret_cast<HWND>(0x1234), WM_USER, 0, 0), 0);
  EXPECT_EQ(CallWindowProcA(nullptr, nullptr, WM_USER, 0, 0), 0);
}

TEST_F(SubclassTest, DefWindowProcDefaults) {
  HWND hwnd = MakeWindow("abc");
  EXPECT_EQ(DefWindowProcA(hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(hwnd), 0),
            MA_ACTIVATE);
  EXPECT_EQ(DefWindowProcA(hwnd, WM_USER + 5, 1, 1), 0);
  char buffer[8];
  EXPECT_EQ(DefWindowProcA(hwnd, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 0);
  EXPECT_EQ(DefWindowProcA(hwnd, WM_GETTEXT, 3, reinterpret_cast<LPARAM>(buffer)), 2);
  EXPECT_STREQ(buffer, "ab");
  SendMessageA(hwnd, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(hwnd));
}

}  // namespace
}  // namespace vantry::window::testing
