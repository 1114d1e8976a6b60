#include "platform/window/hook.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/window/focus.h"
#include "platform/window/keyboard.h"
#include "platform/window/message_queue.h"
#include "platform/window/thread_id.h"
#include "window_test_support.h"

namespace vantry::window::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

constexpr LPARAM kContext = LPARAM{1} << 29;
constexpr LPARAM kPrevious = LPARAM{1} << 30;
constexpr LPARAM kTransition = LPARAM{1} << 31;

struct HookCall {
  int code;
  WPARAM key;
  LPARAM flags;
  bool ctrl_down;
  bool key_down;  // GetKeyState of the key itself, inside the hook
};
std::vector<HookCall> hook_calls;
LRESULT swallow_key = 0;  // the key the shortcut hook consumes, 0: none
HHOOK unhook_inside = nullptr;

LRESULT ShortcutHook(int code, WPARAM key, LPARAM flags) {
  hook_calls.push_back({code, key, flags, GetKeyState(VK_CONTROL) < 0,
                        GetKeyState(static_cast<int>(key)) < 0});
  if (unhook_inside != nullptr) UnhookWindowsHookEx(unhook_inside);
  if (code == HC_ACTION && static_cast<LRESULT>(key) == swallow_key) return 1;
  return CallNextHookEx(nullptr, code, key, flags);
}

std::vector<std::string> order;
LRESULT OlderHook(int code, WPARAM key, LPARAM flags) {
  order.push_back("older");
  return CallNextHookEx(nullptr, code, key, flags);
}
LRESULT NewerHook(int code, WPARAM key, LPARAM flags) {
  order.push_back("newer");
  return CallNextHookEx(nullptr, code, key, flags);
}

class HookTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    hook_calls.clear();
    order.clear();
    swallow_key = 0;
    unhook_inside = nullptr;
    editor_ = MakeWindow();
    SetFocus(editor_);
    Log().clear();
  }
  HWND editor_ = nullptr;
};

TEST_F(HookTest, CtrlRReachesTheHookWithTheDocumentedFlags) {
  HHOOK hook = SetWindowsHookExA(WH_KEYBOARD, ShortcutHook, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  TypeShortcut({VK_CONTROL, 'R'});
  PumpMessages();
  ASSERT_EQ(hook_calls.size(), 4u);
  const LPARAM r = KeystrokeFlags('R');
  EXPECT_EQ(r, 1 | (LPARAM{0x13} << 16));  // repeat count 1, scan code 0x13
  // R's press: a first press (bits 30 and 31 clear), Ctrl down inside the hook,
  // R itself not yet.
  EXPECT_EQ(hook_calls[1].code, HC_ACTION);
  EXPECT_EQ(hook_calls[1].key, static_cast<WPARAM>('R'));
  EXPECT_EQ(hook_calls[1].flags, r);
  EXPECT_TRUE(hook_calls[1].ctrl_down);
  EXPECT_FALSE(hook_calls[1].key_down);
  // R's release: previous state and transition set; R still down inside.
  EXPECT_EQ(hook_calls[2].flags, r | kPrevious | kTransition);
  EXPECT_TRUE(hook_calls[2].key_down);
  // Ctrl's own press did not see Ctrl down; its release did.
  EXPECT_FALSE(hook_calls[0].ctrl_down);
  EXPECT_TRUE(hook_calls[3].ctrl_down);
  EXPECT_GE(GetKeyState(VK_CONTROL), 0);
  // Nothing swallowed: the editor got all four and the character Ctrl+R makes.
  EXPECT_THAT(Logged({WM_KEYDOWN, WM_KEYUP, WM_CHAR}),
              ElementsAre(Pair(editor_, WM_KEYDOWN), Pair(editor_, WM_KEYDOWN),
                          Pair(editor_, WM_CHAR), Pair(editor_, WM_KEYUP),
                          Pair(editor_, WM_KEYUP)));
  EXPECT_TRUE(UnhookWindowsHookEx(hook));
}

TEST_F(HookTest, HookThatAnswersNonzeroSwallowsTheKey) {
  SetWindowsHookExA(WH_KEYBOARD, ShortcutHook, nullptr, GetCurrentThreadId());
  swallow_key = 'R';
  TypeShortcut({VK_CONTROL, 'R'});
  PumpMessages();
  // Only Ctrl reached the window; R's press and release were consumed.
  ASSERT_EQ(Log().size(), 2u);
  EXPECT_EQ(Log()[0].wParam, static_cast<WPARAM>(VK_CONTROL));
  EXPECT_EQ(Log()[1].wParam, static_cast<WPARAM>(VK_CONTROL));
  EXPECT_EQ(GetKeyState('R') & 1, 1);  // the press still counted for the key state
}

TEST_F(HookTest, HeldKeyRepeatsWithPreviousStateSet) {
  SetWindowsHookExA(WH_KEYBOARD, ShortcutHook, nullptr, GetCurrentThreadId());
  TypeKey('R', 2);
  PumpMessages();
  ASSERT_EQ(hook_calls.size(), 4u);
  const LPARAM r = KeystrokeFlags('R');
  EXPECT_EQ(hook_calls[0].flags, r);
  EXPECT_EQ(hook_calls[1].flags, r | kPrevious);
  EXPECT_EQ(hook_calls[2].flags, r | kPrevious);
  EXPECT_EQ(hook_calls[3].flags, r | kPrevious | kTransition);
}

TEST_F(HookTest, AltMakesSystemKeysAndSetsTheContextCode) {
  SetWindowsHookExA(WH_KEYBOARD, ShortcutHook, nullptr, GetCurrentThreadId());
  TypeShortcut({VK_CONTROL, VK_MENU, 'R'});
  PumpMessages();
  ASSERT_EQ(hook_calls.size(), 6u);
  EXPECT_EQ(hook_calls[2].key, static_cast<WPARAM>('R'));
  EXPECT_EQ(hook_calls[2].flags & kContext, kContext);
  EXPECT_EQ(hook_calls[0].flags & kContext, 0);  // Ctrl, before Alt
  auto keys = Logged({WM_KEYDOWN, WM_SYSKEYDOWN, WM_SYSCHAR, WM_CHAR});
  EXPECT_THAT(keys, ElementsAre(Pair(editor_, WM_KEYDOWN), Pair(editor_, WM_SYSKEYDOWN),
                                Pair(editor_, WM_SYSKEYDOWN)));  // Ctrl+Alt+R makes no character
  // In a WM_SYS message the context code is there too.
  for (const Received& entry : Log()) {
    if (entry.message == WM_SYSKEYDOWN) {
      EXPECT_EQ(entry.lParam & kContext, kContext);
    }
    if (entry.message == WM_KEYDOWN) {
      EXPECT_EQ(entry.lParam & kContext, 0);
    }
  }
}

TEST_F(HookTest, ChainCallsTheNewestFirstAndEndsWithZero) {
  HHOOK older = SetWindowsHookExA(WH_KEYBOARD, OlderHook, nullptr, GetCurrentThreadId());
  HHOOK newer = SetWindowsHookExA(WH_KEYBOARD, NewerHook, nullptr, GetCurrentThreadId());
  KeyDown('A');
  PumpMessages();
  EXPECT_THAT(order, ElementsAre("newer", "older"));
  EXPECT_EQ(Logged({WM_KEYDOWN}).size(), 1u);
  EXPECT_EQ(CallNextHookEx(nullptr, HC_ACTION, 'A', 0), 0);  // outside any hook
  EXPECT_TRUE(UnhookWindowsHookEx(newer));
  EXPECT_FALSE(UnhookWindowsHookEx(newer));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HOOK_HANDLE);
  EXPECT_TRUE(UnhookWindowsHookEx(older));
}

TEST_F(HookTest, UnhookingDuringTheChainSkipsTheRemovedHook) {
  HHOOK older = SetWindowsHookExA(WH_KEYBOARD, OlderHook, nullptr, GetCurrentThreadId());
  HHOOK shortcut = SetWindowsHookExA(WH_KEYBOARD, ShortcutHook, nullptr, GetCurrentThreadId());
  unhook_inside = older;  // removed by the hook that runs before it
  KeyDown('A');
  PumpMessages();
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(hook_calls.size(), 1u);
  // The shortcut hook may even remove itself while it runs.
  unhook_inside = shortcut;
  KeyDown('B');
  PumpMessages();
  EXPECT_EQ(hook_calls.size(), 2u);
  KeyDown('C');
  PumpMessages();
  EXPECT_EQ(hook_calls.size(), 2u);
  EXPECT_EQ(Logged({WM_KEYDOWN}).size(), 3u);
}

TEST_F(HookTest, PeekNoRemoveShowsTheKeystrokeWithHcNoRemove) {
  SetWindowsHookExA(WH_KEYBOARD, ShortcutHook, nullptr, GetCurrentThreadId());
  KeyDown('A');
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_KEYDOWN);
  EXPECT_EQ(msg.hwnd, editor_);
  EXPECT_GE(GetKeyState('A'), 0);  // not taken yet
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_LT(GetKeyState('A'), 0);
  ASSERT_EQ(hook_calls.size(), 2u);
  EXPECT_EQ(hook_calls[0].code, HC_NOREMOVE);
  EXPECT_EQ(hook_calls[1].code, HC_ACTION);
}

TEST_F(HookTest, RefusedHooks) {
  EXPECT_EQ(SetWindowsHookExA(13, ShortcutHook, nullptr, GetCurrentThreadId()), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HOOK_FILTER);
  EXPECT_EQ(SetWindowsHookExA(WH_KEYBOARD, nullptr, nullptr, GetCurrentThreadId()), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FILTER_PROC);
  EXPECT_EQ(SetWindowsHookExA(WH_KEYBOARD, ShortcutHook, nullptr, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_THREAD_ID);
  EXPECT_EQ(UnhookWindowsHookEx(nullptr), FALSE);
  // A thread whose hooks the system refuses, until it allows them again.
  RefuseHooks(ERROR_NOT_ENOUGH_MEMORY);
  EXPECT_EQ(SetWindowsHookExA(WH_KEYBOARD, ShortcutHook, nullptr, GetCurrentThreadId()), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
  RefuseHooks(0);
  HHOOK hook = SetWindowsHookExA(WH_KEYBOARD, ShortcutHook, nullptr, GetCurrentThreadId());
  EXPECT_NE(hook, nullptr);
  EXPECT_EQ(UnhookWindowsHookEx(hook), TRUE);
}

}  // namespace
}  // namespace vantry::window::testing
