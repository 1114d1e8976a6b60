#include "platform/window/window_class.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/window/window.h"
#include "window_test_support.h"

namespace vantry::window::testing {
namespace {

LRESULT PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

using WindowClassTest = WindowTest;

TEST_F(WindowClassTest, RegisterFindAndUnregister) {
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = PlainProc;
  wc.cbWndExtra = 8;
  wc.lpszClassName = "VantryClassTest";
  ATOM atom = RegisterClassExA(&wc);
  ASSERT_NE(atom, 0);

  // Names compare without regard to case; the atom names the class too.
  EXPECT_EQ(RegisterClassExA(&wc), 0);
  EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);
  WNDCLASSEXA info = {};
  info.cbSize = sizeof(info);
  ASSERT_TRUE(GetClassInfoExA(nullptr, "vantryclasstest", &info));
  EXPECT_EQ(info.lpfnWndProc, PlainProc);
  EXPECT_EQ(info.cbWndExtra, 8);
  EXPECT_STREQ(info.lpszClassName, "VantryClassTest");

  HWND hwnd = CreateWindowExA(0, MAKEINTATOM(atom), "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                              nullptr);
  ASSERT_NE(hwnd, nullptr);
  char name[32];
  EXPECT_EQ(GetClassNameA(hwnd, name, sizeof(name)), 15);
  EXPECT_STREQ(name, "VantryClassTest");

  EXPECT_FALSE(UnregisterClassA("VantryClassTest", nullptr));
  EXPECT_EQ(GetLastError(), ERROR_CLASS_HAS_WINDOWS);
  DestroyWindow(hwnd);
  EXPECT_TRUE(UnregisterClassA("VANTRYCLASSTEST", nullptr));
  EXPECT_FALSE(UnregisterClassA("VantryClassTest", nullptr));
  EXPECT_EQ(GetLastError(), ERROR_CLASS_DOES_NOT_EXIST);
  EXPECT_EQ(CreateWindowExA(0, "VantryClassTest", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                            nullptr),
            nullptr);
  EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
}

TEST_F(WindowClassTest, RejectsBadRegistrations) {
  struct Case {
    const char* what;
    WNDCLASSEXA wc;
  };
  WNDCLASSEXA good = {};
  good.cbSize = sizeof(good);
  good.lpfnWndProc = PlainProc;
  good.lpszClassName = "VantryBadClass";
  std::vector<Case> cases;
  cases.push_back({"no procedure", good});
  cases.back().wc.lpfnWndProc = nullptr;
  cases.push_back({"no name", good});
  cases.back().wc.lpszClassName = nullptr;
  cases.push_back({"empty name", good});
  cases.back().wc.lpszClassName = "";
  cases.push_back({"wrong size", good});
  cases.back().wc.cbSize = 4;
  cases.push_back({"negative extra bytes", good});
  cases.back().wc.cbWndExtra = -1;
  cases.push_back({"huge extra bytes", good});
  cases.back().wc.cbWndExtra = kMaxWindowExtraBytes + 1;
  for (const Case& c : cases) {
    SetLastError(0);
    EXPECT_EQ(RegisterClassExA(&c.wc), 0) << c.what;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER) << c.what;
  }
  EXPECT_EQ(RegisterClassA(nullptr), 0);
}

TEST_F(WindowClassTest, WindowsLeftOpenByAnEndedThreadDoNotPinTheirClass) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = PlainProc;
  wc.lpszClassName = "VantryThreadClass";
  ASSERT_NE(RegisterClassA(&wc), 0);
  HWND made = nullptr;
  std::thread([&] {
    made = CreateWindowExA(0, "VantryThreadClass", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                           nullptr);
  }).join();
  EXPECT_NE(made, nullptr);
  EXPECT_TRUE(UnregisterClassA("VantryThreadClass", nullptr));
}

}  // namespace
}  // namespace vantry::window::testing
