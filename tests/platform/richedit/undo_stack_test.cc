#include "platform/richedit/undo_stack.h"

#include <gtest/gtest.h>

namespace vantry::richedit {
namespace {

RichText Plain(std::u16string_view text) {
  RichText rich;
  rich.Append(text, DefaultCharFormat());
  return rich;
}

Edit Insertion(LONG cp, std::u16string_view text) { return Edit{cp, RichText(), Plain(text)}; }
Edit Deletion(LONG cp, std::u16string_view text) { return Edit{cp, Plain(text), RichText()}; }

TEST(UndoStackTest, ATypingRunIsOneStepUntilItEnds) {
  UndoStack stack;
  stack.Record(Insertion(0, u"a"), UID_TYPING);
  stack.Record(Insertion(1, u"b"), UID_TYPING);
  stack.Record(Deletion(1, u"b"), UID_TYPING);
  stack.Record(Deletion(0, u"a"), UID_TYPING);
  stack.EndTypingRun();
  stack.Record(Insertion(0, u"c"), UID_TYPING);
  std::optional<UndoStep> last = stack.TakeUndo();
  ASSERT_TRUE(last);
  ASSERT_EQ(last->edits.size(), 1u);
  EXPECT_EQ(last->edits[0].inserted.text, u"c");
  std::optional<UndoStep> run = stack.TakeUndo();
  ASSERT_TRUE(run);
  // "ab" typed, then two Backspaces joined into one deletion of "ab".
  ASSERT_EQ(run->edits.size(), 2u);
  EXPECT_EQ(run->edits[0].inserted.text, u"ab");
  EXPECT_EQ(run->edits[1].cp, 0);
  EXPECT_EQ(run->edits[1].removed.text, u"ab");
  EXPECT_FALSE(stack.CanUndo());
}

TEST(UndoStackTest, ProgrammaticChangesAreStepsOfTheirOwnAndClearRedo) {
  UndoStack stack;
  stack.Record(Insertion(0, u"a"), UID_UNKNOWN);
  stack.Record(Insertion(1, u"b"), UID_UNKNOWN);
  std::optional<UndoStep> step = stack.TakeUndo();
  stack.Undone(std::move(*step));
  EXPECT_TRUE(stack.CanRedo());
  stack.Record(Insertion(0, u"c"), UID_UNKNOWN);
  EXPECT_FALSE(stack.CanRedo());
}

TEST(UndoStackTest, KeepsAtMostTheLimit) {
  UndoStack stack;
  for (std::size_t i = 0; i < kUndoLimit + 10; ++i) stack.Record(Insertion(0, u"x"), UID_UNKNOWN);
  std::size_t n = 0;
  while (stack.TakeUndo()) ++n;
  EXPECT_EQ(n, kUndoLimit);
}

TEST(UndoStackTest, OffEmptiesAndSuspendedKeeps) {
  UndoStack stack;
  stack.Record(Insertion(0, u"x"), UID_UNKNOWN);
  stack.SetSuspended(true);
  stack.Record(Insertion(0, u"y"), UID_UNKNOWN);
  stack.SetSuspended(false);
  EXPECT_EQ(stack.TakeUndo()->edits[0].inserted.text, u"x");
  stack.Record(Insertion(0, u"z"), UID_UNKNOWN);
  stack.SetEnabled(false);
  EXPECT_FALSE(stack.CanUndo());
  stack.Record(Insertion(0, u"w"), UID_UNKNOWN);
  EXPECT_FALSE(stack.CanUndo());
}

TEST(UndoStackTest, AFormatChangeIsAStepOfItsOwnThatEndsTheTypingRun) {
  using Runs = std::vector<richedit::Run>;
  UndoStack stack;
  stack.Record(Insertion(0, u"a"), UID_TYPING);
  stack.Record(FormatChange{0, Runs{{1, 0}}, Runs{{1, 1}}});
  stack.Record(Insertion(1, u"b"), UID_TYPING);  // not joined to "a" across the change
  EXPECT_EQ(stack.TakeUndo()->edits[0].inserted.text, u"b");
  std::optional<UndoStep> change = stack.TakeUndo();
  ASSERT_TRUE(change);
  EXPECT_TRUE(change->edits.empty());
  EXPECT_EQ(change->formats.before, (Runs{{1, 0}}));
  EXPECT_EQ(change->formats.after, (Runs{{1, 1}}));
  EXPECT_EQ(stack.TakeUndo()->edits[0].inserted.text, u"a");
}

}  // namespace
}  // namespace vantry::richedit
