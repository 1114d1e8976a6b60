#include "platform/richedit/undo_stack.h"

#include <utility>

namespace vantry::richedit {

namespace {

// Joins a keystroke's edit to the last edit of its run when they touch: a
// character typed right behind the last insertion, or a Backspace right in
// front of the last deletion.
bool Join(Edit& last, Edit& next) {
  if (next.removed.text.empty() && last.cp + last.inserted.length() == next.cp) {
    last.inserted.Append(next.inserted);
    return true;
  }
  if (next.inserted.text.empty() && last.inserted.text.empty() &&
      next.cp + next.removed.length() == last.cp) {
    next.removed.Append(last.removed);
    last.removed = std::move(next.removed);
    last.cp = next.cp;
    return true;
  }
  return false;
}

}  // namespace

void UndoStack::Record(Edit edit, UNDONAMEID name) {
  if (!recording()) return;
  redo_.clear();
  const bool typing = name == UID_TYPING;
  if (typing && typing_open_ && !undo_.empty()) {
    UndoStep& step = undo_.back();
    if (step.edits.empty() || !Join(step.edits.back(), edit)) step.edits.push_back(std::move(edit));
    return;
  }
  UndoStep step;
  step.edits.push_back(std::move(edit));
  step.name = name;
  undo_.push_back(std::move(step));
  DropOldest();
  typing_open_ = typing;
}

void UndoStack::Record(FormatChange change) {
  if (!recording()) return;
  redo_.clear();
  UndoStep step;
  step.formats = std::move(change);
  undo_.push_back(std::move(step));
  DropOldest();
  typing_open_ = false;
}

std::optional<UndoStep> UndoStack::TakeUndo() {
  typing_open_ = false;
  if (undo_.empty()) return std::nullopt;
  UndoStep step = std::move(undo_.back());
  undo_.pop_back();
  return step;
}

std::optional<UndoStep> UndoStack::TakeRedo() {
  typing_open_ = false;
  if (redo_.empty()) return std::nullopt;
  UndoStep step = std::move(redo_.back());
  redo_.pop_back();
  return step;
}

void UndoStack::Undone(UndoStep step) { redo_.push_back(std::move(step)); }

void UndoStack::Redone(UndoStep step) {
  undo_.push_back(std::move(step));
  DropOldest();
}

void UndoStack::DropOldest() {
  if (undo_.size() <= kUndoLimit) return;
  FormatChange& dropped = undo_.front().formats;
  if (dropped.before.capacity() + dropped.after.capacity() >
      spare_.before.capacity() + spare_.after.capacity()) {
    spare_ = std::move(dropped);
  }
  undo_.pop_front();
}

void UndoStack::Clear() {
  undo_.clear();
  redo_.clear();
  typing_open_ = false;
}

void UndoStack::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) Clear();
}

}  // namespace vantry::richedit
