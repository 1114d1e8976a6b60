// word_story_test.cc: a Word document's text, fonts and undo list as its
// objects and its editor window change them.
#include "platform/word/word_story.h"

#include <gtest/gtest.h>

namespace vantry::word {
namespace {

const CharFormat kBase{u"Calibri", 11, wdColorAutomatic};

class Recording final : public UndoRecording {
 public:
  unsigned long record = 0;
  [[nodiscard]] unsigned long CurrentRecord() const override { return record; }
  [[nodiscard]] std::u16string CurrentRecordName() const override { return u"Colour"; }
};

TEST(WordStory, TheFinalParagraphMarkStays) {
  WordStory story(u"one\r\ntwo\nthree", kBase, nullptr);
  EXPECT_EQ(story.text(), u"one\rtwo\rthree\r");
  ASSERT_EQ(story.Replace(0, story.length(), u""), S_OK);
  EXPECT_EQ(story.text(), u"\r");
  story.Select(5, 9);
  EXPECT_EQ(story.selection_start(), 1);
  ASSERT_EQ(story.Type(u"x"), S_OK);  // never past the final mark
  EXPECT_EQ(story.text(), u"x\r");
}

TEST(WordStory, TypingIsOneStepUntilTheCaretMoves) {
  WordStory story(u"Hello", kBase, nullptr);
  story.Select(5, 5);
  for (char16_t c : std::u16string(u" world")) story.Type(std::u16string(1, c));
  story.Backspace();
  EXPECT_EQ(story.text(), u"Hello worl\r");
  EXPECT_EQ(story.undo_steps(), 1u);
  story.Select(0, 0);
  story.Type(u">");
  EXPECT_EQ(story.undo_steps(), 2u);
  EXPECT_EQ(story.Undo(1), 1);
  EXPECT_EQ(story.text(), u"Hello worl\r");
  EXPECT_EQ(story.Undo(5), 1);
  EXPECT_EQ(story.text(), u"Hello\r");
  EXPECT_EQ(story.Redo(2), 2);
  EXPECT_EQ(story.text(), u">Hello worl\r");
  EXPECT_FALSE(story.saved());
}

TEST(WordStory, NewTextTakesTheFontBeforeIt) {
  WordStory story(u"ab", kBase, nullptr);
  CharFormat red = kBase;
  red.color = 0x0000FF;
  ASSERT_EQ(story.SetFont(0, 1, WordStory::FontProperty::Color, red), S_OK);
  story.Select(1, 1);
  story.Type(u"x");
  EXPECT_EQ(story.FormatAt(1).color, 0x0000FF);
  EXPECT_EQ(story.FormatAt(2).color, wdColorAutomatic);
  // A font change is a step of its own, even one that changes nothing.
  EXPECT_EQ(story.undo_steps(), 2u);
  story.SetFont(0, 1, WordStory::FontProperty::Color, red);
  EXPECT_EQ(story.undo_steps(), 3u);
}

TEST(WordStory, ACustomRecordIsOneStep) {
  Recording recording;
  WordStory story(u"text", kBase, &recording);
  story.Select(4, 4);
  story.Type(u"!");
  recording.record = 7;
  EXPECT_EQ(story.Undo(1), 0);  // refused while recording
  story.Replace(0, 1, u"T");
  story.SetFont(0, 5, WordStory::FontProperty::Size, CharFormat{u"", 14, 0});
  recording.record = 0;
  EXPECT_EQ(story.undo_steps(), 2u);
  EXPECT_EQ(story.NextUndoName(), u"Colour");
  story.Undo(1);
  EXPECT_EQ(story.text(), u"text!\r");
  EXPECT_EQ(story.FormatAt(0).size, 11);
  // The next record is a step of its own.
  recording.record = 8;
  story.Replace(0, 1, u"x");
  recording.record = 9;
  story.Replace(0, 1, u"y");
  recording.record = 0;
  EXPECT_EQ(story.undo_steps(), 3u);
}

TEST(WordStory, AProtectedDocumentRefusesEveryChange) {
  WordStory story(u"read only", kBase, nullptr);
  story.set_protection(wdAllowOnlyReading);
  EXPECT_EQ(story.Replace(0, 1, u"x"), E_ACCESSDENIED);
  EXPECT_EQ(story.SetFont(0, 1, WordStory::FontProperty::Color, kBase), E_ACCESSDENIED);
  EXPECT_EQ(story.Type(u"x"), E_ACCESSDENIED);
  EXPECT_EQ(story.text(), u"read only\r");
  EXPECT_TRUE(story.saved());
  EXPECT_EQ(story.undo_steps(), 0u);
}

}  // namespace
}  // namespace vantry::word
