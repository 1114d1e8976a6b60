// word_inspector_hook_test.cc: opened plain-text messages in Outlook's Word
// editor (2007 and later), coloured through Word's object model when they
// open and after the user's edits, through the Outlook host: no undo step
// of the colouring's own, the modified flag and the selection as the user
// left them, no text lost.
#include "editor/word_inspector_hook.h"

#include <gtest/gtest.h>

#include "editor/editor_host_test_support.h"
#include "platform/mapi/compressed_rtf.h"
#include "platform/window/focus.h"

namespace vantry::editor {
namespace {

using outlook::Inspector;
using outlook::ItemOrigin;
using outlook::MailMessage;
using outlook::OutlookItem;
using outlook::testing::PlainMessage;
using testing::kLevel1Colour;
using testing::kLevel2Colour;
using testing::kPlainColour;
using word::WordStory;

outlook::HostOptions Outlook(const char16_t* version) {
  outlook::HostOptions options;
  options.version = version;
  return options;
}

// The colour of each paragraph's first character.
std::vector<LONG> WordColours(const WordStory& story) {
  std::vector<LONG> colours;
  LONG start = 0;
  for (LONG i = 0; i < story.length(); ++i) {
    if (story.text()[static_cast<std::size_t>(i)] != word::kParagraphMark) continue;
    colours.push_back(story.FormatAt(start).color);
    start = i + 1;
  }
  return colours;
}

class WordEditorHookTest : public testing::EditorHostTest {
 protected:
  explicit WordEditorHookTest(const char16_t* version = u"16.0.17928.20114")
      : EditorHostTest(Outlook(version)) {}
  void SetUp() override {
    AttachToNewWindows();
    settings_->OutlookVersion.Major = host_.app().MajorVersion();
  }

  WordStory& Open(ComPtr<OutlookItem> item) {
    items_.push_back(item);
    EXPECT_EQ(host_.app().DisplayItem(item.Get()), S_OK);
    return item->inspector()->word_document()->story();
  }
  WordStory& Compose(std::u16string body) {
    MailMessage message;
    message.body = std::move(body);
    return Open(host_.app().MakeItem(std::move(message), ItemOrigin::Composed));
  }
  // Types at the end of the last paragraph, as a person does, and lets the
  // hook's timer come round.
  void TypeAtEnd(WordStory& story, std::string_view text) {
    story.Select(story.length() - 1, story.length() - 1);
    ASSERT_TRUE(host_.TypeText(text));
    host_.RunFor(kWordRecolourIntervalMs);
  }

  std::vector<ComPtr<OutlookItem>> items_;
};

TEST_F(WordEditorHookTest, AnOpenedMessageIsColouredAndStaysUnmodifiedWithNoUndoStep) {
  WordStory& composed = Compose(u"Hi Ann,\r\n> quoted\r\n> > deeper");
  WordStory& received =
      Open(host_.app().MakeItem(PlainMessage(u"Lunch", u"> quoted\r\nmine"), ItemOrigin::Received));
  EXPECT_EQ(attached_, (std::vector<HRESULT>{S_OK, S_OK}));
  EXPECT_EQ(WordColours(composed)[1], word::wdColorAutomatic);  // not before the loop runs
  host_.RunMessageLoop();
  EXPECT_EQ(WordColours(composed), (std::vector<LONG>{kPlainColour, kLevel1Colour, kLevel2Colour}));
  EXPECT_EQ(WordColours(received), (std::vector<LONG>{kLevel1Colour, kPlainColour}));
  for (const WordStory* story : {&composed, &received}) {
    EXPECT_TRUE(story->saved());
    EXPECT_EQ(story->undo_steps(), 0u);
  }
  // The read message's document is protected again.
  EXPECT_EQ(received.protection(), word::wdAllowOnlyReading);
  EXPECT_EQ(composed.text(), u"Hi Ann,\r> quoted\r> > deeper\r");
}

TEST_F(WordEditorHookTest, AnEditIsColouredInTheUsersOwnUndoStep) {
  WordStory& story = Compose(u"Hi Ann,\r\n");
  host_.RunMessageLoop();
  TypeAtEnd(story, "> said");
  EXPECT_EQ(story.text(), u"Hi Ann,\r> said\r");
  EXPECT_EQ(WordColours(story), (std::vector<LONG>{kPlainColour, kLevel1Colour}));
  // One step: the typing, coloured; undoing it takes both away.
  EXPECT_EQ(story.undo_steps(), 1u);
  EXPECT_EQ(story.selection_start(), story.length() - 1);
  EXPECT_FALSE(story.saved());
  story.Undo(1);
  EXPECT_EQ(story.text(), u"Hi Ann,\r\r");
  EXPECT_EQ(WordColours(story), (std::vector<LONG>{kPlainColour, kPlainColour}));
  story.Redo(1);
  EXPECT_EQ(WordColours(story), (std::vector<LONG>{kPlainColour, kLevel1Colour}));

  // Typing that keeps its paragraph's level needs no colouring: nothing is
  // undone or done again.
  story.ClearUndo();
  TypeAtEnd(story, " more");
  EXPECT_EQ(story.undo_steps(), 1u);
  EXPECT_EQ(story.NextUndoName(), u"Typing");
}

TEST_F(WordEditorHookTest, OutlooksHeaderBlockBecomesTheAttributionWithNothingElseLost) {
  WordStory& story = Compose(
      u"Thanks!\r\n\r\n> -----Original Message-----\r\n> From: Ann Smith "
      u"[mailto:ann@example.com]\r\n"
      u"> Sent: Monday, December 21, 2026 9:14 AM\r\n> To: Bob Jones\r\n> Subject: Lunch\r\n> \r\n"
      u"> See you\r\n");
  host_.RunMessageLoop();
  EXPECT_EQ(story.text(),
            u"Thanks!\r\r> Monday, December 21, 2026 9:14 AM Ann Smith <ann@example.com> wrote:\r"
            u"> See you\r\r");
  EXPECT_EQ(story.undo_steps(), 0u);
  EXPECT_TRUE(story.saved());
}

TEST_F(WordEditorHookTest, FontsAndSizesAsWordTakesThem) {
  settings_->KeepDefaultFont = false;
  settings_->Style("Quoting Level1") = {"Courier New", 99999, kLevel1Colour};  // past Word's 1638
  settings_->Style("Non-quoted text") = {"Arial", 9, kPlainColour};
  WordStory& story = Compose(u"> quoted\r\nmine");
  host_.RunMessageLoop();
  EXPECT_EQ(story.FormatAt(0), (word::CharFormat{u"Courier New", 1638, kLevel1Colour}));
  EXPECT_EQ(story.FormatAt(9), (word::CharFormat{u"Arial", 9, kPlainColour}));
}

TEST_F(WordEditorHookTest, OnlyPlainTextMailAndPostItemsAreHooked) {
  MailMessage html = PlainMessage(u"Web", u"> quoted");
  html.rtf_compressed = mapi::CompressRtf("{\\rtf1\\ansi\\fromhtml1 {\\*\\htmltag <p>}x}");
  MailMessage task = PlainMessage(u"Task", u"> quoted");
  task.message_class = u"IPM.Task";
  Open(host_.app().MakeItem(html, ItemOrigin::Received));
  WordStory& task_story = Open(host_.app().MakeItem(task, ItemOrigin::Received));
  EXPECT_EQ(attached_, (std::vector<HRESULT>{S_FALSE, S_FALSE}));
  host_.RunMessageLoop();
  EXPECT_EQ(WordColours(task_story)[0], word::wdColorAutomatic);
}

// Word 2007 has no UndoRecord: the message is coloured when it opens, and an
// edit is left as it is rather than coloured as an undo step of its own.
class Word2007HookTest : public WordEditorHookTest {
 protected:
  Word2007HookTest() : WordEditorHookTest(u"12.0.6661.5003") {}
};

TEST_F(Word2007HookTest, ColouredWhenItOpensOnly) {
  WordStory& story = Compose(u"> quoted");
  host_.RunMessageLoop();
  EXPECT_EQ(WordColours(story), (std::vector<LONG>{kLevel1Colour}));
  EXPECT_EQ(story.undo_steps(), 0u);
  // The new paragraph takes the colour typed on from, and keeps it.
  TypeAtEnd(story, "\nmine");
  EXPECT_EQ(WordColours(story), (std::vector<LONG>{kLevel1Colour, kLevel1Colour}));
  EXPECT_EQ(story.undo_steps(), 1u);
}

// Up to version 11 a Word editor (Outlook 2003's WordMail) gets no hook.
class WordMail2003Test : public testing::EditorHostTest {
 protected:
  static outlook::HostOptions WordMail() {
    outlook::HostOptions options;
    options.compose_editor = olEditorWord;
    return options;
  }
  WordMail2003Test() : EditorHostTest(WordMail()) {}
};

TEST_F(WordMail2003Test, GetsNoHook) {
  AttachToNewWindows();
  settings_->OutlookVersion.Major = 11;
  host_.app().RunCommand(outlook::OutlookCommand::NewMail);
  EXPECT_EQ(attached_, std::vector<HRESULT>{S_FALSE});
}

}  // namespace
}  // namespace vantry::editor
