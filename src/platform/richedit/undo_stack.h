// undo_stack.h: the control's undo and redo stacks.
//
// A step is a list of edits, each the formatted text that was replaced at a
// position and what replaced it; undoing a step puts the replaced text back,
// edits in reverse order. A change of formats alone is a step that holds
// only the runs of format ids before and after it (the text stays, so it is
// not copied). Each step has a name (UNDONAMEID, what EM_GETUNDONAME
// answers). Every programmatic change is one step; the keystrokes of one
// typing run (characters and Backspaces typed one after another) join one
// step, as the rich edit control groups them, until the run ends: the
// control receives EM_STOPGROUPTYPING or loses the focus, the user moves the
// selection (arrow keys, Home, End, a click), presses Delete (a step of its
// own) or makes any other change. Recording a new step empties the redo
// stack. At most kUndoLimit steps are kept; the oldest go first.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "platform/richedit/char_format.h"
#include "platform/richedit/richedit.h"

namespace vantry::richedit {

inline constexpr std::size_t kUndoLimit = 100;

struct Edit {
  LONG cp = 0;
  RichText removed;
  RichText inserted;
};

// The runs of the story's format ids over [cp, cp + their length) before
// and after a change of formats.
struct FormatChange {
  LONG cp = 0;
  std::vector<Run> before;
  std::vector<Run> after;
};

struct UndoStep {
  std::vector<Edit> edits;
  FormatChange formats;  // the step's change when it has no edits
  UNDONAMEID name = UID_UNKNOWN;
};

class UndoStack {
 public:
  // Records an edit as a step of its own with that name, or, for a
  // UID_TYPING keystroke, joined to the open typing run. Any other name ends
  // the run.
  void Record(Edit edit, UNDONAMEID name);
  // Records a change of formats as a step of its own; ends the typing run.
  void Record(FormatChange change);
  // An empty change to fill and record (moved into Record), whose run
  // lists may keep the storage of a step that fell off the stack.
  FormatChange& SpareFormatChange() {
    spare_.before.clear();
    spare_.after.clear();
    return spare_;
  }
  // Ends the typing run: the next keystroke starts a step of its own.
  void EndTypingRun() { typing_open_ = false; }

  [[nodiscard]] bool CanUndo() const { return !undo_.empty(); }
  [[nodiscard]] bool CanRedo() const { return !redo_.empty(); }
  // The name of the step an undo (or redo) takes next; UID_UNKNOWN when
  // there is none.
  [[nodiscard]] UNDONAMEID UndoName() const { return undo_.empty() ? UID_UNKNOWN : undo_.back().name; }
  [[nodiscard]] UNDONAMEID RedoName() const { return redo_.empty() ? UID_UNKNOWN : redo_.back().name; }

  // Takes the step to undo (or redo) next; the caller applies it and hands it
  // back with Undone (or Redone), which puts it on the other stack.
  std::optional<UndoStep> TakeUndo();
  std::optional<UndoStep> TakeRedo();
  void Undone(UndoStep step);
  void Redone(UndoStep step);

  void Clear();

  // tomFalse / tomTrue of ITextDocument::Undo: off empties both stacks and
  // records nothing until turned on again. Suspended records nothing and
  // keeps the stacks.
  void SetEnabled(bool enabled);
  void SetSuspended(bool suspended) { suspended_ = suspended; }
  [[nodiscard]] bool recording() const { return enabled_ && !suspended_; }

 private:
  // Keeps at most kUndoLimit steps, the run lists of a dropped format step
  // kept as the spare.
  void DropOldest();

  std::deque<UndoStep> undo_;
  std::deque<UndoStep> redo_;
  FormatChange spare_;
  bool typing_open_ = false;
  bool enabled_ = true;
  bool suspended_ = false;
};

}  // namespace vantry::richedit
