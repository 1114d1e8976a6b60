#include "platform/richedit/keystrokes.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/window/focus.h"
#include "platform/window/keyboard.h"
#include "platform/window/message_queue.h"
#include "richedit_test_support.h"

namespace vantry::richedit {
namespace {

using testing::RichEditTest;

LONG CaretOf(HWND editor) {
  CHARRANGE range{};
  SendMessageA(editor, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  return range.cpMax;
}

TEST_F(RichEditTest, TypingInsertsAtTheSelectionAndMovesTheCaret) {
  HWND editor = MakeEditor();
  SetText(editor, "ad");
  CHARRANGE at{1, 1};
  SendMessageA(editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&at));
  TypeKeys(editor, u"bc\r\u00e9");
  EXPECT_EQ(TextOf(editor), u"abc\r\u00e9d");
  EXPECT_EQ(CaretOf(editor), 5);
  TypeKeys(editor, u"\b\b");
  EXPECT_EQ(TextOf(editor), u"abcd");
  CHARRANGE word{0, 2};
  SendMessageA(editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&word));
  TypeKeys(editor, u"Z");
  EXPECT_EQ(TextOf(editor), u"Zcd");
  EXPECT_TRUE(SendMessageA(editor, EM_GETMODIFY, 0, 0));
}

TEST_F(RichEditTest, HomeEndAndCtrlASelectAsTheKeyboardDoes) {
  HWND editor = MakeEditor();
  SetText(editor, "one\rtwo\rthree");
  CHARRANGE in_two{5, 5};
  SendMessageA(editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&in_two));
  const auto selection = [editor] {
    CHARRANGE range{};
    SendMessageA(editor, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    return std::pair{range.cpMin, range.cpMax};
  };
  SendMessageA(editor, WM_KEYDOWN, VK_HOME, 0);
  EXPECT_EQ(selection(), (std::pair<LONG, LONG>{4, 4}));
  vantry::window::KeyDown(VK_SHIFT);
  vantry::window::PumpMessages();
  SendMessageA(editor, WM_KEYDOWN, VK_END, 0);  // grows to the paragraph's end
  EXPECT_EQ(selection(), (std::pair<LONG, LONG>{4, 7}));
  vantry::window::ResetKeyboard();
  vantry::window::KeyDown(VK_CONTROL);
  vantry::window::PumpMessages();
  SendMessageA(editor, WM_KEYDOWN, VK_END, 0);
  EXPECT_EQ(selection(), (std::pair<LONG, LONG>{13, 13}));
  SendMessageA(editor, WM_KEYDOWN, 'A', 0);
  EXPECT_EQ(selection(), (std::pair<LONG, LONG>{0, 13}));
  TypeKeys(editor, u"x");
  EXPECT_EQ(TextOf(editor), u"x");
  vantry::window::ResetKeyboard();
}

TEST_F(RichEditTest, ATypingRunIsOneUndoStep) {
  HWND editor = MakeEditor();
  SetText(editor, "start");
  CHARRANGE end{5, 5};
  SendMessageA(editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&end));
  TypeKeys(editor, u" one\b\bne");
  EXPECT_EQ(TextOf(editor), u"start one");
  SendMessageA(editor, WM_KEYDOWN, VK_LEFT, 0);  // moving the caret ends the run
  SendMessageA(editor, WM_KEYDOWN, VK_RIGHT, 0);
  TypeKeys(editor, u" two");
  EXPECT_TRUE(SendMessageA(editor, EM_UNDO, 0, 0));
  EXPECT_EQ(TextOf(editor), u"start one");
  EXPECT_TRUE(SendMessageA(editor, EM_UNDO, 0, 0));
  EXPECT_EQ(TextOf(editor), u"start");
  EXPECT_FALSE(SendMessageA(editor, EM_UNDO, 0, 0));
  EXPECT_TRUE(SendMessageA(editor, EM_REDO, 0, 0));
  EXPECT_EQ(TextOf(editor), u"start one");
}

// What ends a typing run, as the rich edit control's documentation lists it
// (EM_STOPGROUPTYPING): the message itself, the focus lost, the selection
// moved by the keyboard or the mouse, the Delete key, any other change. A
// Backspace belongs to the run.
TEST_F(RichEditTest, WhatEndsATypingRun) {
  HWND other = MakeEditor();
  struct Case {
    const char* between;
    std::function<void(HWND)> act;
    std::vector<UNDONAMEID> steps;  // the undo names, the newest first
  };
  const Case cases[] = {
      {"nothing", [](HWND) {}, {UID_TYPING}},
      {"Backspace", [](HWND editor) { TypeKeys(editor, u"\b"); }, {UID_TYPING}},
      {"EM_STOPGROUPTYPING",
       [](HWND editor) { EXPECT_EQ(SendMessageA(editor, EM_STOPGROUPTYPING, 0, 0), 0); },
       {UID_TYPING, UID_TYPING}},
      {"the focus lost",
       [other](HWND editor) {
         SetFocus(other);
         SetFocus(editor);
       },
       {UID_TYPING, UID_TYPING}},
      {"Left and Right",
       [](HWND editor) {
         SendMessageA(editor, WM_KEYDOWN, VK_LEFT, 0);
         SendMessageA(editor, WM_KEYDOWN, VK_RIGHT, 0);
       },
       {UID_TYPING, UID_TYPING}},
      {"a click", [](HWND editor) { SendMessageA(editor, WM_LBUTTONDOWN, 0, 0); },
       {UID_TYPING, UID_TYPING}},
      {"Delete",
       [](HWND editor) {
         SendMessageA(editor, WM_KEYDOWN, VK_LEFT, 0);
         SendMessageA(editor, WM_KEYDOWN, VK_LEFT, 0);
         TypeKeys(editor, u"\x7f\x7f");  // each a step of its own
       },
       {UID_TYPING, UID_DELETE, UID_DELETE, UID_TYPING}},
      {"another change",
       [](HWND editor) {
         SETTEXTEX keep{ST_KEEPUNDO | ST_SELECTION, 0};
         SendMessageA(editor, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&keep),
                      reinterpret_cast<LPARAM>("-"));
       },
       {UID_TYPING, UID_UNKNOWN, UID_TYPING}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.between);
    HWND editor = MakeEditor();
    SetFocus(editor);
    TypeKeys(editor, u"ab");
    c.act(editor);
    TypeKeys(editor, u"cd");
    std::vector<UNDONAMEID> steps;
    while (SendMessageA(editor, EM_CANUNDO, 0, 0)) {
      steps.push_back(static_cast<UNDONAMEID>(SendMessageA(editor, EM_GETUNDONAME, 0, 0)));
      ASSERT_TRUE(SendMessageA(editor, EM_UNDO, 0, 0));
      // What was undone is the next to redo.
      EXPECT_EQ(SendMessageA(editor, EM_GETREDONAME, 0, 0), steps.back());
    }
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(TextOf(editor), u"");
    EXPECT_EQ(SendMessageA(editor, EM_GETUNDONAME, 0, 0), UID_UNKNOWN);
  }
}

TEST_F(RichEditTest, EveryKeystrokeThatChangesTextNotifies) {
  HWND editor = MakeChildEditor();
  SendMessageA(editor, EM_SETEVENTMASK, 0, ENM_CHANGE);
  TypeKeys(editor, u"ab\b");
  EXPECT_EQ(ChangeCount(), 3);
  SendMessageA(editor, WM_KEYDOWN, VK_LEFT, 0);
  TypeKeys(editor, u"\b");  // nothing before the caret
  EXPECT_EQ(ChangeCount(), 3);
}

TEST_F(RichEditTest, ReadOnlyAndSingleLineControlsIgnoreSomeKeys) {
  HWND editor = MakeEditor(ES_MULTILINE | ES_READONLY);
  SetText(editor, "fixed");
  TypeKeys(editor, u"x\b\r");
  EXPECT_EQ(TextOf(editor), u"fixed");
  HWND single = MakeEditor(0);
  TypeKeys(single, u"a\rb");
  EXPECT_EQ(TextOf(single), u"ab");
}

TEST_F(RichEditTest, TypedKeysThroughTheMessageLoop) {
  HWND editor = MakeEditor();
  SetFocus(editor);
  vantry::window::TypeKey('H');
  vantry::window::TypeKey('I');
  vantry::window::TypeKey(VK_BACK);
  vantry::window::PumpMessages();
  EXPECT_EQ(TextOf(editor), u"h");
  vantry::window::TypeShortcut({VK_CONTROL, 'Z'});
  vantry::window::PumpMessages();
  EXPECT_EQ(TextOf(editor), u"");
}

}  // namespace
}  // namespace vantry::richedit
