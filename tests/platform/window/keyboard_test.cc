#include "platform/window/keyboard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/window/focus.h"
#include "platform/window/message_queue.h"
#include "window_test_support.h"

namespace vantry::window::testing {
namespace {

using KeyboardTest = WindowTest;

std::string TypedCharacters() {
  std::string typed;
  for (const Received& entry : Log()) {
    if (entry.message == WM_CHAR) typed += static_cast<char>(entry.wParam);
  }
  return typed;
}

TEST_F(KeyboardTest, KeyStateHighBitDownLowBitToggle) {
  EXPECT_EQ(GetKeyState(VK_CAPITAL), 0);
  KeyDown(VK_CAPITAL);
  PumpMessages();
  EXPECT_LT(GetKeyState(VK_CAPITAL), 0);
  EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
  KeyDown(VK_CAPITAL);  // an auto-repeat does not toggle
  KeyUp(VK_CAPITAL);
  PumpMessages();
  EXPECT_EQ(GetKeyState(VK_CAPITAL), 1);
  TypeKey(VK_CAPITAL);
  PumpMessages();
  EXPECT_EQ(GetKeyState(VK_CAPITAL), 0);
  EXPECT_EQ(GetKeyState(-1), 0);
  EXPECT_EQ(GetKeyState(0x1000), 0);
}

TEST_F(KeyboardTest, TranslateMessageMakesCharacters) {
  HWND editor = MakeWindow();
  SetFocus(editor);
  TypeKey('H');
  TypeShortcut({VK_SHIFT, 'I'});
  TypeKey('1');
  TypeShortcut({VK_SHIFT, '1'});
  TypeKey(VK_SPACE);
  TypeKey(VK_CAPITAL);
  TypeKey('A');
  TypeShortcut({VK_SHIFT, 'A'});
  TypeKey(VK_CAPITAL);
  TypeKey(VK_RETURN);
  TypeShortcut({VK_CONTROL, 'R'});
  TypeShortcut({VK_CONTROL, '1'});  // no character
  TypeKey(VK_LEFT);                 // no character
  PumpMessages();
  EXPECT_EQ(TypedCharacters(), std::string("hI1! Aa\r\x12"));
}

TEST_F(KeyboardTest, TypeTextTypesEachCharacterWithShiftWhereNeeded) {
  HWND editor = MakeWindow();
  SetFocus(editor);
  ASSERT_TRUE(TypeText("caf\xE9") == false);  // no key makes an accented letter
  ASSERT_TRUE(TypeText("Hi, 42!\n\tOK <%=a.b%> [x|y] \"q\" ~_+{}:;?/\\'`"));
  PumpMessages();
  EXPECT_EQ(TypedCharacters(), std::string("Hi, 42!\r\tOK <%=a.b%> [x|y] \"q\" ~_+{}:;?/\\'`"));
  EXPECT_EQ(GetKeyState(VK_SHIFT), 0);  // released after each shifted character
}

TEST_F(KeyboardTest, KeysGoToTheFocusWindow) {
  HWND first = MakeWindow();
  HWND second = MakeWindow();
  SetFocus(first);
  TypeKey('A');
  PumpMessages();
  SetFocus(second);
  TypeKey('B');
  PumpMessages();
  std::vector<std::pair<HWND, WPARAM>> downs;
  for (const Received& entry : Log()) {
    if (entry.message == WM_KEYDOWN) downs.emplace_back(entry.hwnd, entry.wParam);
  }
  EXPECT_THAT(downs, ::testing::ElementsAre(::testing::Pair(first, 'A'),
                                            ::testing::Pair(second, 'B')));
}

TEST_F(KeyboardTest, ExtendedKeysAndScanCodes) {
  EXPECT_EQ(KeystrokeFlags(VK_LEFT), 1 | (LPARAM{0x4B} << 16) | (LPARAM{1} << 24));
  EXPECT_EQ(KeystrokeFlags('A'), 1 | (LPARAM{0x1E} << 16));
  EXPECT_EQ(KeystrokeFlags(VK_CONTROL), 1 | (LPARAM{0x1D} << 16));
}

TEST_F(KeyboardTest, TypedKeysAreBounded) {
  for (std::size_t i = 0; i < kMaxQueuedKeystrokes; ++i) ASSERT_TRUE(KeyDown('A'));
  EXPECT_FALSE(KeyDown('A'));
  EXPECT_FALSE(TypeKey('B'));
}

}  // namespace
}  // namespace vantry::window::testing
