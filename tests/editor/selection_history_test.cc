#include "editor/selection_history.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace vantry::editor {
namespace {

using Selection = SelectionHistory::Selection;
using Step = SelectionHistory::Step;

TEST(SelectionHistory, UndoAndRedoWalkTheStepsBothWays) {
  SelectionHistory history;
  history.Push({{0, 0}, {3, 3}});
  history.Push({{3, 3}, {4, 4}});
  history.Extend({6, 6});  // the second run went on
  EXPECT_EQ(history.Undo(), (Selection{3, 3}));
  EXPECT_EQ(history.Undo(), (Selection{0, 0}));
  EXPECT_EQ(history.Undo(), std::nullopt);  // below the first step
  EXPECT_EQ(history.Top(), nullptr);
  EXPECT_EQ(history.Redo(), (Selection{3, 3}));
  EXPECT_EQ(history.Redo(), (Selection{6, 6}));
  EXPECT_EQ(history.Redo(), std::nullopt);  // above the last
  ASSERT_NE(history.Top(), nullptr);
  EXPECT_EQ(*history.Top(), (Step{{3, 3}, {6, 6}}));
}

TEST(SelectionHistory, ANewStepDropsTheUndoneOnes) {
  SelectionHistory history;
  history.Push({{0, 0}, {1, 1}});
  history.Push({{1, 1}, {2, 2}});
  history.Undo();
  history.Push({{1, 1}, {0, 5}});
  EXPECT_EQ(history.steps(), (std::vector<Step>{{{0, 0}, {1, 1}}, {{1, 1}, {0, 5}}}));
  EXPECT_EQ(history.Redo(), std::nullopt);
  history.Clear();
  EXPECT_EQ(history.Undo(), std::nullopt);
  history.Extend({9, 9});  // nothing to extend
  EXPECT_TRUE(history.steps().empty());
}

TEST(SelectionHistory, KeepsAtMostTheLimit) {
  SelectionHistory history;
  for (LONG i = 0; i < static_cast<LONG>(SelectionHistory::kLimit) + 5; ++i) {
    history.Push({{i, i}, {i + 1, i + 1}});
  }
  EXPECT_EQ(history.steps().size(), SelectionHistory::kLimit);
  EXPECT_EQ(history.steps().front().undone, (Selection{5, 5}));
  EXPECT_EQ(history.Undo(), (Selection{1004, 1004}));
}

}  // namespace
}  // namespace vantry::editor
