#include "platform/window/window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/window/focus.h"
#include "platform/window/message_queue.h"
#include "platform/window/timer.h"
#include "window_test_support.h"

namespace vantry::window::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// What the recording class saw in its creation messages.
struct Seen {
  std::string name;
  HMENU menu = nullptr;
  HWND parent = nullptr;
  LPVOID params = nullptr;
  int cx = 0;
};
Seen seen_at_create;
LRESULT create_answer = 0;
BOOL nccreate_answer = TRUE;

LRESULT CreationProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Log().push_back({hwnd, message, wParam, lParam});
  if (message == WM_NCCREATE && !nccreate_answer) return FALSE;
  if (message == WM_CREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    char text[32] = {};
    GetWindowTextA(hwnd, text, sizeof(text));
    seen_at_create = {text, create->hMenu, create->hwndParent, create->lpCreateParams, create->cx};
    return create_answer;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

LPCSTR CreationClass() {
  static const bool registered = [] {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = CreationProc;
    wc.lpszClassName = "VantryCreation";
    return RegisterClassA(&wc) != 0;
  }();
  EXPECT_TRUE(registered);
  return "VantryCreation";
}

using CreateWindowTest = WindowTest;

TEST_F(CreateWindowTest, SendsNcCreateThenCreateWithTheCreateStruct) {
  create_answer = 0;
  nccreate_answer = TRUE;
  HWND parent = MakeWindow();
  int marker = 0;
  HWND child = CreateWindowExA(0, CreationClass(), "Body", WS_CHILD, 1, 2, 30, 40, parent,
                               reinterpret_cast<HMENU>(8224), nullptr, &marker);
  ASSERT_NE(child, nullptr);
  EXPECT_THAT(Logged({WM_NCCREATE, WM_CREATE}),
              ElementsAre(Pair(parent, WM_NCCREATE), Pair(parent, WM_CREATE),
                          Pair(child, WM_NCCREATE), Pair(child, WM_CREATE)));
  // DefWindowProcA's WM_NCCREATE stored the text before WM_CREATE.
  EXPECT_EQ(seen_at_create.name, "Body");
  EXPECT_EQ(seen_at_create.menu, reinterpret_cast<HMENU>(8224));
  EXPECT_EQ(seen_at_create.parent, parent);
  EXPECT_EQ(seen_at_create.params, &marker);
  EXPECT_EQ(seen_at_create.cx, 30);
  EXPECT_EQ(GetDlgCtrlID(child), 8224);
  EXPECT_EQ(GetWindowLongPtrA(child, GWLP_ID), 8224);
  EXPECT_EQ(GetParent(child), parent);
}

TEST_F(CreateWindowTest, RefusedCreationDestroysTheWindow) {
  nccreate_answer = FALSE;
  create_answer = 0;
  EXPECT_EQ(CreateWindowExA(0, CreationClass(), "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                            nullptr),
            nullptr);
  EXPECT_THAT(Logged({WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}),
              ElementsAre(Pair(::testing::_, WM_NCCREATE), Pair(::testing::_, WM_NCDESTROY)));
  EXPECT_FALSE(IsWindow(Log().front().hwnd));

  Log().clear();
  nccreate_answer = TRUE;
  create_answer = -1;
  EXPECT_EQ(CreateWindowExA(0, CreationClass(), "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                            nullptr),
            nullptr);
  EXPECT_THAT(Logged({WM_CREATE, WM_DESTROY, WM_NCDESTROY}),
              ElementsAre(Pair(::testing::_, WM_CREATE), Pair(::testing::_, WM_DESTROY),
                          Pair(::testing::_, WM_NCDESTROY)));
  EXPECT_FALSE(IsWindow(Log().front().hwnd));
  create_answer = 0;
}

TEST_F(CreateWindowTest, ParentErrors) {
  EXPECT_EQ(CreateWindowExA(0, RecordingClass(), "", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr,
                            nullptr, nullptr),
            nullptr);
  EXPECT_EQ(GetLastError(), ERROR_TLW_WITH_WSCHILD);
  HWND gone = MakeWindow();
  DestroyWindow(gone);
  EXPECT_EQ(MakeChild(gone, 1), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

using WindowTreeTest = WindowTest;

TEST_F(WindowTreeTest, GetWindowFollowsCreationOrder) {
  HWND parent = MakeWindow();
  HWND a = MakeChild(parent, 1);
  HWND b = MakeChild(parent, 2);
  HWND c = MakeChild(parent, 3);
  EXPECT_EQ(GetWindow(parent, GW_CHILD), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), c);
  EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), nullptr);
  EXPECT_EQ(GetWindow(c, GW_HWNDPREV), b);
  EXPECT_EQ(GetWindow(a, GW_HWNDPREV), nullptr);
  EXPECT_EQ(GetWindow(b, GW_HWNDFIRST), a);
  EXPECT_EQ(GetWindow(b, GW_HWNDLAST), c);
  EXPECT_EQ(GetWindow(a, GW_CHILD), nullptr);
  DestroyWindow(b);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), c);
  EXPECT_TRUE(IsChild(parent, c));
  EXPECT_FALSE(IsChild(c, parent));
}

TEST_F(WindowTreeTest, OwnerAndParent) {
  HWND frame = MakeWindow();
  HWND child = MakeChild(frame, 5);
  // A popup given a child as its parent is owned by the child's top-level window.
  HWND popup = CreateWindowExA(0, RecordingClass(), "", WS_POPUP, 0, 0, 1, 1, child, nullptr,
                               nullptr, nullptr);
  HWND overlapped = CreateWindowExA(0, RecordingClass(), "", WS_OVERLAPPED, 0, 0, 1, 1, frame,
                                    nullptr, nullptr, nullptr);
  EXPECT_EQ(GetWindow(popup, GW_OWNER), frame);
  EXPECT_EQ(GetParent(popup), frame);
  EXPECT_EQ(GetWindow(overlapped, GW_OWNER), frame);
  EXPECT_EQ(GetParent(overlapped), nullptr);
  EXPECT_EQ(GetParent(frame), nullptr);
  EXPECT_EQ(GetWindowLongPtrA(child, GWLP_HWNDPARENT), reinterpret_cast<LONG_PTR>(frame));

  // Destroying the owner destroys what it owns first.
  Log().clear();
  DestroyWindow(frame);
  EXPECT_FALSE(IsWindow(popup));
  EXPECT_FALSE(IsWindow(overlapped));
  auto destroys = Logged({WM_DESTROY});
  ASSERT_EQ(destroys.size(), 4u);
  EXPECT_EQ(destroys[2].first, frame);
  EXPECT_EQ(destroys[3].first, child);
}

TEST_F(WindowTreeTest, FindWindowExAndGetDlgItem) {
  HWND parent = MakeWindow();
  HWND first = MakeChild(parent, 7, "Alpha");
  HWND second = MakeChild(parent, 7, "Beta");
  HWND third = MakeChild(parent, 9, "alpha");
  EXPECT_EQ(GetDlgItem(parent, 7), first);  // the first in Z order with the ID
  EXPECT_EQ(GetDlgItem(parent, 9), third);
  EXPECT_EQ(GetDlgItem(parent, 8), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_CONTROL_ID_NOT_FOUND);

  EXPECT_EQ(FindWindowExA(parent, nullptr, "vantryrecording", nullptr), first);
  EXPECT_EQ(FindWindowExA(parent, first, "VantryRecording", nullptr), second);
  EXPECT_EQ(FindWindowExA(parent, nullptr, nullptr, "beta"), second);
  EXPECT_EQ(FindWindowExA(parent, first, nullptr, "ALPHA"), third);
  EXPECT_EQ(FindWindowExA(parent, third, nullptr, nullptr), nullptr);
  EXPECT_EQ(FindWindowExA(parent, nullptr, "NoSuchClass", nullptr), nullptr);
  EXPECT_EQ(FindWindowExA(nullptr, nullptr, nullptr, nullptr), parent);  // top-level windows
}

std::vector<HWND> visited;
HWND destroy_on_visit = nullptr;
HWND stop_at = nullptr;
BOOL Visit(HWND hwnd, LPARAM lParam) {
  visited.push_back(hwnd);
  EXPECT_EQ(lParam, 42);
  if (hwnd == destroy_on_visit) DestroyWindow(reinterpret_cast<HWND>(GetWindowLongPtrA(hwnd, 0)));
  return hwnd != stop_at;
}

TEST_F(WindowTreeTest, EnumChildWindowsWalksDepthFirst) {
  HWND root = MakeWindow();
  HWND a = MakeChild(root, 1);
  HWND a1 = MakeChild(a, 11);
  HWND a2 = MakeChild(a, 12);
  HWND b = MakeChild(root, 2);
  HWND b1 = MakeChild(b, 21);
  visited.clear();
  EXPECT_TRUE(EnumChildWindows(root, Visit, 42));
  EXPECT_THAT(visited, ElementsAre(a, a1, a2, b, b1));

  // Stopping early, and a window destroyed before its turn is skipped.
  visited.clear();
  stop_at = a2;
  EXPECT_FALSE(EnumChildWindows(root, Visit, 42));
  EXPECT_THAT(visited, ElementsAre(a, a1, a2));
  stop_at = nullptr;
  visited.clear();
  SetWindowLongPtrA(a1, 0, reinterpret_cast<LONG_PTR>(b));
  destroy_on_visit = a1;
  EnumChildWindows(root, Visit, 42);
  EXPECT_THAT(visited, ElementsAre(a, a1, a2));
  destroy_on_visit = nullptr;
}

using DestroyWindowTest = WindowTest;

TEST_F(DestroyWindowTest, DestroyParentFirstThenChildrenNcDestroyChildrenFirst) {
  HWND root = MakeWindow();
  HWND a = MakeChild(root, 1);
  HWND a1 = MakeChild(a, 11);
  HWND b = MakeChild(root, 2);
  Log().clear();
  EXPECT_TRUE(DestroyWindow(root));
  EXPECT_THAT(Logged({WM_DESTROY, WM_NCDESTROY}),
              ElementsAre(Pair(root, WM_DESTROY), Pair(a, WM_DESTROY), Pair(a1, WM_DESTROY),
                          Pair(b, WM_DESTROY), Pair(a1, WM_NCDESTROY), Pair(a, WM_NCDESTROY),
                          Pair(b, WM_NCDESTROY), Pair(root, WM_NCDESTROY)));
  for (HWND hwnd : {root, a, a1, b}) EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_FALSE(DestroyWindow(root));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  EXPECT_EQ(SendMessageA(root, WM_USER, 0, 0), 0);
}

// During WM_DESTROY every child is still there; destroying itself again is
// harmless.
std::vector<HWND> children_at_destroy;
LRESULT CheckingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      children_at_destroy.push_back(child);
    }
    EXPECT_TRUE(DestroyWindow(hwnd));
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST_F(DestroyWindowTest, ChildrenExistDuringWmDestroyAndReentryIsHarmless) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = CheckingProc;
  wc.lpszClassName = "VantryChecking";
  RegisterClassA(&wc);
  HWND root = CreateWindowExA(0, "VantryChecking", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                              nullptr);
  HWND a = MakeChild(root, 1);
  HWND b = MakeChild(root, 2);
  children_at_destroy.clear();
  DestroyWindow(root);
  EXPECT_THAT(children_at_destroy, ElementsAre(a, b));
  EXPECT_FALSE(IsWindow(root));
  EXPECT_FALSE(IsWindow(a));
}

TEST_F(DestroyWindowTest, RemovesTimersPostedMessagesAndFocus) {
  HWND keep = MakeWindow();
  HWND root = MakeWindow();
  HWND child = MakeChild(root, 1);
  SetTimer(child, 1, 100, nullptr);
  PostMessageA(child, WM_USER, 0, 0);
  PostMessageA(keep, WM_USER + 1, 0, 0);
  SetFocus(child);
  Log().clear();
  DestroyWindow(root);
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_THAT(Logged({WM_KILLFOCUS}), ElementsAre(Pair(child, WM_KILLFOCUS)));
  AdvanceClock(1000);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, keep);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

using WindowStateTest = WindowTest;

TEST_F(WindowStateTest, VisibilityFollowsAncestors) {
  HWND root = MakeWindow("", WS_OVERLAPPEDWINDOW);
  HWND child = MakeChild(root, 1);
  EXPECT_FALSE(IsWindowVisible(root));
  EXPECT_FALSE(IsWindowVisible(child));  // WS_VISIBLE, but its parent is hidden
  Log().clear();
  EXPECT_FALSE(ShowWindow(root, SW_SHOW));
  EXPECT_TRUE(IsWindowVisible(child));
  EXPECT_TRUE(ShowWindow(root, SW_SHOW));  // no change: no message
  EXPECT_TRUE(ShowWindow(root, SW_HIDE));
  EXPECT_THAT(Logged({WM_SHOWWINDOW}),
              ElementsAre(Pair(root, WM_SHOWWINDOW), Pair(root, WM_SHOWWINDOW)));
  EXPECT_FALSE(IsWindowVisible(root));
  EXPECT_EQ(GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE, static_cast<LONG>(WS_VISIBLE));
}

TEST_F(WindowStateTest, EnableWindowAnswersThePreviousState) {
  HWND hwnd = MakeWindow();
  SetFocus(hwnd);
  Log().clear();
  EXPECT_TRUE(IsWindowEnabled(hwnd));
  EXPECT_FALSE(EnableWindow(hwnd, FALSE));
  EXPECT_FALSE(IsWindowEnabled(hwnd));
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_TRUE(EnableWindow(hwnd, FALSE));
  EXPECT_TRUE(EnableWindow(hwnd, TRUE));
  EXPECT_THAT(Logged({WM_ENABLE, WM_KILLFOCUS}),
              ElementsAre(Pair(hwnd, WM_KILLFOCUS), Pair(hwnd, WM_ENABLE), Pair(hwnd, WM_ENABLE)));
}

TEST_F(WindowStateTest, WindowTextThroughTheDefaultProcedure) {
  HWND hwnd = MakeWindow("Caption");
  EXPECT_EQ(GetWindowTextLengthA(hwnd), 7);
  char small[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(GetWindowTextA(hwnd, small, sizeof(small)), 3);
  EXPECT_STREQ(small, "Cap");
  EXPECT_EQ(GetWindowTextA(hwnd, small, 0), 0);
  EXPECT_TRUE(SetWindowTextA(hwnd, "New"));
  char text[16];
  EXPECT_EQ(GetWindowTextA(hwnd, text, sizeof(text)), 3);
  EXPECT_STREQ(text, "New");
  EXPECT_TRUE(SetWindowTextA(hwnd, nullptr));
  EXPECT_EQ(GetWindowTextLengthA(hwnd), 0);
  EXPECT_THAT(Logged({WM_SETTEXT}), ElementsAre(Pair(hwnd, WM_SETTEXT), Pair(hwnd, WM_SETTEXT)));
}

TEST_F(WindowStateTest, WindowLongs) {
  HWND hwnd = MakeWindow("", WS_POPUP);
  EXPECT_EQ(GetWindowLongPtrA(hwnd, GWLP_USERDATA), 0);
  EXPECT_EQ(SetWindowLongPtrA(hwnd, GWLP_USERDATA, 1234), 0);
  EXPECT_EQ(SetWindowLongPtrA(hwnd, GWLP_USERDATA, 99), 1234);
  EXPECT_EQ(GetWindowLongPtrA(hwnd, GWL_STYLE), static_cast<LONG_PTR>(static_cast<LONG>(WS_POPUP)));
  SetWindowLongPtrA(hwnd, GWL_STYLE, WS_POPUP | 0x800);
  EXPECT_EQ(GetWindowLongA(hwnd, GWL_STYLE) & 0x800, 0x800);
  EXPECT_EQ(SetWindowLongA(hwnd, GWL_EXSTYLE, static_cast<LONG>(WS_EX_CONTROLPARENT)), 0);
  EXPECT_EQ(GetWindowLongA(hwnd, GWL_EXSTYLE), static_cast<LONG>(WS_EX_CONTROLPARENT));

  // Extra bytes: two LONG_PTRs, zeroed at creation, bounded.
  EXPECT_EQ(GetWindowLongPtrA(hwnd, sizeof(LONG_PTR)), 0);
  EXPECT_EQ(SetWindowLongPtrA(hwnd, sizeof(LONG_PTR), -5), 0);
  EXPECT_EQ(GetWindowLongPtrA(hwnd, sizeof(LONG_PTR)), -5);
  EXPECT_EQ(GetWindowLongA(hwnd, 4), 0);
  SetLastError(0);
  EXPECT_EQ(GetWindowLongPtrA(hwnd, sizeof(LONG_PTR) + 1), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
  EXPECT_EQ(SetWindowLongPtrA(hwnd, -100, 1), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
  // The 32-bit form cannot carry a procedure.
  SetLastError(0);
  EXPECT_EQ(GetWindowLongA(hwnd, GWLP_WNDPROC), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
  EXPECT_EQ(GetWindowLongPtrA(nullptr, GWLP_USERDATA), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(WindowStateTest, WindowsBelongToTheirThread) {
  HWND hwnd = MakeWindow();
  BOOL seen = TRUE;
  std::thread([&] { seen = IsWindow(hwnd); }).join();
  EXPECT_FALSE(seen);
  EXPECT_TRUE(IsWindow(hwnd));
}

}  // namespace
}  // namespace vantry::window::testing
