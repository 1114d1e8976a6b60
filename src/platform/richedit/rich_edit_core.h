// rich_edit_core.h: RichEditCore, the state of one rich edit control that its
// window procedure and its Text Object Model objects share: the story, the
// selection, the undo stack, the modified flag, the event mask, the zoom and
// the freeze count.
//
// Every change of the text goes through Replace, which records the undo step,
// sets the modified flag and, with ENM_CHANGE in the event mask, sends
// EN_CHANGE to the parent window (WM_COMMAND, control ID in the low word of
// wParam, the control in lParam) once the change is complete. Changes made
// while the parent handles that notification raise no second one, so a
// parent that edits the control from its EN_CHANGE handler is not re-entered.
// Formatting changes (Reformat) are undoable and set the modified flag but
// notify nobody.
//
// TOM objects hold the core; once the window is destroyed (Detach) the core
// is released and they answer CO_E_RELEASED.
#pragma once

#include <functional>
#include <memory>

#include "platform/com/com_ptr.h"
#include "platform/richedit/text_story.h"
#include "platform/richedit/undo_stack.h"

struct IRichEditOle;

namespace vantry::richedit {

class RichEditCore {
 public:
  explicit RichEditCore(HWND hwnd);
  ~RichEditCore();
  RichEditCore(const RichEditCore&) = delete;
  RichEditCore& operator=(const RichEditCore&) = delete;

  TextStory& story() { return story_; }
  UndoStack& undo() { return undo_; }
  Anchor& selection() { return selection_; }

  [[nodiscard]] bool alive() const { return hwnd_ != nullptr; }
  [[nodiscard]] HWND hwnd() const { return hwnd_; }
  // The window is gone: the document object is let go and TOM calls fail.
  void Detach();

  // ES_READONLY and ES_MULTILINE in the window's current style.
  [[nodiscard]] bool read_only() const;
  [[nodiscard]] bool multiline() const;

  enum class UndoMode {
    kStep,    // one undo step of its own
    kTyping,  // a keystroke, joined to the open typing run; the caret goes behind it
    kDelete,  // the Delete key: a step of its own that ends the typing run; the caret as kTyping
    kForget,  // loading new content: the undo stack is emptied
  };
  // Replaces [cp, end) with content; answers the range the content now
  // covers. kForget also clears the modified flag; the others set it.
  std::pair<LONG, LONG> Replace(LONG cp, LONG end, const RichText& content, UndoMode mode);

  // Changes the formats of [cp, end) as one undo step.
  void Reformat(LONG cp, LONG end, const std::function<CharFormat(const CharFormat&)>& change);

  // One step each; false when there is none.
  bool Undo();
  bool Redo();

  // The format that text inserted at [cp, end) takes: that of the first
  // replaced character, or for an insertion point that of the character
  // before it within its paragraph (else the one after it).
  [[nodiscard]] CharFormat InsertionFormat(LONG cp, LONG end) const;

  // Puts an insertion point or range inside the positions a selection or TOM
  // range may take: within the story, and an insertion point at most just
  // before the final CR.
  void Normalize(Anchor& anchor) const;

  bool modified = false;
  DWORD event_mask = 0;
  LONG freeze_count = 0;
  int zoom_numerator = 0;
  int zoom_denominator = 0;

  // The control's IRichEditOle (which also answers ITextDocument), made on
  // first use; a new reference for the caller.
  IRichEditOle* OleInterface(const std::shared_ptr<RichEditCore>& self);

 private:
  void Notify();
  void ApplyStep(const UndoStep& step, bool backwards);

  HWND hwnd_;
  TextStory story_;
  UndoStack undo_;
  Anchor selection_;
  bool notifying_ = false;
  ComPtr<IRichEditOle> ole_;
};

}  // namespace vantry::richedit
