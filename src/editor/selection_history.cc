#include "editor/selection_history.h"

namespace vantry::editor {

void SelectionHistory::Push(Step step) {
  steps_.resize(done_);
  steps_.push_back(step);
  if (steps_.size() > kLimit) steps_.erase(steps_.begin());
  done_ = steps_.size();
}

void SelectionHistory::Extend(Selection done) {
  if (done_ > 0) steps_[done_ - 1].done = done;
}

std::optional<SelectionHistory::Selection> SelectionHistory::Undo() {
  if (done_ == 0) return std::nullopt;
  --done_;
  return steps_[done_].undone;
}

std::optional<SelectionHistory::Selection> SelectionHistory::Redo() {
  if (done_ >= steps_.size()) return std::nullopt;
  ++done_;
  return steps_[done_ - 1].done;
}

void SelectionHistory::Clear() {
  steps_.clear();
  done_ = 0;
}

const SelectionHistory::Step* SelectionHistory::Top() const {
  return done_ > 0 ? &steps_[done_ - 1] : nullptr;
}

}  // namespace vantry::editor
