// selection_history.h: SelectionHistory, where an inspector hook puts the
// selection when the user undoes or redoes a change it recoloured.
//
// Each recolouring takes the user's change out of the editor's undo stack
// and puts the coloured text back as one step in its place, so that an undo
// or redo of that step leaves the selection where the editor puts it after
// replacing the whole text. The history keeps, for each such step, the
// selection an undo of the user's change left (read when the hook undid it)
// and the selection the change itself left, and gives them back when the
// user undoes or redoes the step: the selection is then where it would have
// been without the hook. A keystroke that continues the typing run of the
// step before it joins that step (Extend), as the editor would have joined
// it.
//
//   SelectionHistory history;
//   history.Push({{5, 5}, {8, 8}});       // "abc" typed at 5
//   history.Extend({9, 9});               // and "d"
//   history.Undo();                       // {5, 5}; history.Redo(): {9, 9}
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/base/windef.h"

namespace vantry::editor {

class SelectionHistory {
 public:
  // Ten times the rich edit control's default undo limit: steps the editor
  // no longer keeps cannot be undone, so older ones are of no use.
  static constexpr std::size_t kLimit = 1000;

  struct Selection {
    LONG start = 0;
    LONG end = 0;
    friend bool operator==(const Selection&, const Selection&) = default;
  };
  struct Step {
    Selection undone;  // where an undo of the step leaves the selection
    Selection done;    // where the step (and a redo of it) leaves it
    friend bool operator==(const Step&, const Step&) = default;
  };

  // A new step at the top; the steps above the old top (undone ones) are
  // dropped, and past kLimit the oldest. Raises std::bad_alloc.
  void Push(Step step);
  // The top step now ends at `done`; nothing without one.
  void Extend(Selection done);
  // The top step's undone selection, the top lowered by one; none when no
  // step is left below it.
  std::optional<Selection> Undo();
  // The done selection of the step above the top, which becomes the top;
  // none when there is no such step.
  std::optional<Selection> Redo();
  // Every step dropped (the editor's undo stack emptied).
  void Clear();

  // The top step; null when there is none.
  [[nodiscard]] const Step* Top() const;
  [[nodiscard]] const std::vector<Step>& steps() const { return steps_; }

 private:
  std::vector<Step> steps_;
  std::size_t done_ = 0;  // steps_[0, done_) are done; the top is done_ - 1
};

}  // namespace vantry::editor
