#include "platform/richedit/text_story.h"

#include <gtest/gtest.h>

#include "platform/com/hresult_error.h"

namespace vantry::richedit {
namespace {

CharFormat Format(std::u16string face, LONG twips = 200, LONG color = kAutoColor) {
  return CharFormat{std::move(face), twips, color};
}

RichText Plain(std::u16string_view text, const CharFormat& format = DefaultCharFormat()) {
  RichText rich;
  rich.Append(text, format);
  return rich;
}

TEST(TextStoryTest, AnEmptyStoryIsItsFinalParagraphMark) {
  TextStory story;
  EXPECT_EQ(story.length(), 1);
  EXPECT_EQ(story.paragraph_count(), 1u);
  EXPECT_EQ(story.Text(0, 1), u"\r");
}

TEST(TextStoryTest, ParagraphsAndTheirBounds) {
  TextStory story;
  story.Replace(0, 0, Plain(u"one\rtwo\r\rfour"));
  ASSERT_EQ(story.Text(0, story.length()), u"one\rtwo\r\rfour\r");
  ASSERT_EQ(story.paragraph_count(), 4u);
  struct Case {
    LONG cp;
    std::size_t paragraph;
    LONG start;
    LONG end;
  };
  for (const Case& c : {Case{0, 0, 0, 4}, Case{3, 0, 0, 4}, Case{4, 1, 4, 8}, Case{8, 2, 8, 9},
                        Case{9, 3, 9, 14}, Case{14, 3, 9, 14}}) {
    SCOPED_TRACE(c.cp);
    EXPECT_EQ(story.ParagraphAt(c.cp), c.paragraph);
    EXPECT_EQ(story.ParagraphStart(c.paragraph), c.start);
    EXPECT_EQ(story.ParagraphEnd(c.paragraph), c.end);
  }
}

TEST(TextStoryTest, TheFinalMarkStaysOrIsTakenOverByATrailingMark) {
  struct Case {
    std::u16string before;
    LONG cp, end;
    std::u16string content;
    std::u16string after;
  };
  for (const Case& c : {
           Case{u"ab\r", 0, 3, u"xy", u"xy\r"},        // over the final mark: it stays
           Case{u"ab\r", 0, 3, u"xy\r", u"xy\r"},      // the trailing mark replaces it
           Case{u"ab\r", 3, 3, u"x", u"abx\r"},        // behind the final mark: in front of it
           Case{u"ab\r", 0, 2, u"x\r", u"x\r\r"},      // before the final mark: kept as text
           Case{u"a\rb\r", 1, 2, u"", u"ab\r"},        // joining paragraphs
           Case{u"ab\r", 0, 3, u"", u"\r"},
       }) {
    SCOPED_TRACE(std::string(c.after.begin(), c.after.end()));
    TextStory story;
    story.Replace(0, 1, Plain(c.before));
    ASSERT_EQ(story.Text(0, story.length()), c.before);
    story.Replace(c.cp, c.end, Plain(c.content));
    EXPECT_EQ(story.Text(0, story.length()), c.after);
  }
}

TEST(TextStoryTest, AnchorsFollowEdits) {
  TextStory story;
  story.Replace(0, 0, Plain(u"0123456789"));
  Anchor before{1, 2}, inside{4, 6}, around{2, 8}, after{8, 9}, at_insertion{3, 3};
  for (Anchor* a : {&before, &inside, &around, &after, &at_insertion}) story.Attach(a);
  story.Replace(3, 7, Plain(u"xy"));  // "012xy789"
  EXPECT_EQ(story.Text(0, story.length()), u"012xy789\r");
  EXPECT_EQ((std::pair{before.start, before.end}), (std::pair{1, 2}));
  EXPECT_EQ((std::pair{inside.start, inside.end}), (std::pair{3, 3}));
  EXPECT_EQ((std::pair{around.start, around.end}), (std::pair{2, 6}));
  EXPECT_EQ((std::pair{after.start, after.end}), (std::pair{6, 7}));
  EXPECT_EQ((std::pair{at_insertion.start, at_insertion.end}), (std::pair{3, 3}));
  story.Replace(3, 3, Plain(u"++"));  // text inserted where an anchor stands lands before it
  EXPECT_EQ(at_insertion.start, 5);
  for (Anchor* a : {&before, &inside, &around, &after, &at_insertion}) story.Detach(a);
}

TEST(TextStoryTest, FormatsFollowTheTextAndReformatTouchesOnlyTheRange) {
  TextStory story;
  RichText content = Plain(u"ab", Format(u"Courier New"));
  content.Append(u"cd\ref", Format(u"Arial", 240, 0x0000FF));
  story.Replace(0, 0, content);
  EXPECT_EQ(story.FormatAt(1).face, u"Courier New");
  EXPECT_EQ(story.FormatAt(2).twips, 240);
  EXPECT_EQ(story.FormatAt(6).color, 0x0000FF);
  story.Reformat(1, 3, [](CharFormat f) {
    f.color = 0x00FF00;
    return f;
  });
  EXPECT_EQ(story.FormatAt(0).color, kAutoColor);
  EXPECT_EQ(story.FormatAt(1).color, 0x00FF00);
  EXPECT_EQ(story.FormatAt(1).face, u"Courier New");
  EXPECT_EQ(story.FormatAt(2).color, 0x00FF00);
  EXPECT_EQ(story.FormatAt(3).color, 0x0000FF);
  RichText rich = story.Rich(0, story.length());
  EXPECT_EQ(rich.text, u"abcd\ref\r");
  EXPECT_EQ(rich.runs.size(), 5u);
}

TEST(TextStoryTest, SameTextWithOtherFormatsDoesNotMoveAnchors) {
  TextStory story;
  story.Replace(0, 0, Plain(u"abc"));
  Anchor a{1, 2};
  story.Attach(&a);
  story.Replace(0, 3, Plain(u"abc", Format(u"Verdana")));
  EXPECT_EQ(story.FormatAt(1).face, u"Verdana");
  EXPECT_EQ((std::pair{a.start, a.end}), (std::pair{1, 2}));
  story.Detach(&a);
}

TEST(TextStoryTest, EditsAlongAWalkKeepOffsetsRight) {
  TextStory story;
  std::u16string text;
  for (int i = 0; i < 200; ++i) text += u"line " + std::u16string(1, u'a' + i % 26) + u"\r";
  story.Replace(0, 1, Plain(text));
  // Shorten every second paragraph while walking forward, then check every bound.
  for (std::size_t i = 0; i < story.paragraph_count(); i += 2) {
    LONG start = story.ParagraphStart(i);
    story.Replace(start, start + 5, Plain(u"L"));
  }
  LONG at = 0;
  for (std::size_t i = 0; i < story.paragraph_count(); ++i) {
    ASSERT_EQ(story.ParagraphStart(i), at);
    ASSERT_EQ(story.ParagraphAt(at), i);
    at = story.ParagraphEnd(i);
  }
  EXPECT_EQ(at, story.length());
}

TEST(TextStoryTest, GrowingBeyondTheLimitFailsAndChangesNothing) {
  TextStory story;
  std::u16string big(static_cast<std::size_t>(kMaxStoryLength), u'x');
  try {
    story.Replace(0, 0, Plain(big));
    FAIL() << "no error";
  } catch (const HResultError& e) {
    EXPECT_EQ(e.hr(), E_OUTOFMEMORY);
  }
  EXPECT_EQ(story.length(), 1);
}

TEST(TextStoryTest, LineBreaksBecomeParagraphMarks) {
  EXPECT_EQ(ToParagraphMarks(u"a\r\nb\nc\rd\n\r"), u"a\rb\rc\rd\r\r");
}

}  // namespace
}  // namespace vantry::richedit
