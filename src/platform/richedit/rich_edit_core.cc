#include "platform/richedit/rich_edit_core.h"

#include <algorithm>
#include <utility>

#include "platform/richedit/richedit.h"
#include "platform/richedit/text_document.h"
#include "platform/window/window.h"
#include "platform/window/window_proc.h"

namespace vantry::richedit {

RichEditCore::RichEditCore(HWND hwnd) : hwnd_(hwnd) { story_.Attach(&selection_); }

RichEditCore::~RichEditCore() { story_.Detach(&selection_); }

void RichEditCore::Detach() {
  hwnd_ = nullptr;
  ole_ = nullptr;
}

bool RichEditCore::read_only() const {
  return alive() && (static_cast<DWORD>(GetWindowLongPtrA(hwnd_, GWL_STYLE)) & ES_READONLY) != 0;
}

bool RichEditCore::multiline() const {
  return alive() && (static_cast<DWORD>(GetWindowLongPtrA(hwnd_, GWL_STYLE)) & ES_MULTILINE) != 0;
}

std::pair<LONG, LONG> RichEditCore::Replace(LONG cp, LONG end, const RichText& content,
                                            UndoMode mode) {
  auto [from, to] = story_.Resolve(cp, end, content);
  RichText removed = story_.Rich(from, to);
  story_.Replace(from, to, content);
  if (mode == UndoMode::kForget) {
    undo_.Clear();
    modified = false;
  } else {
    if (!removed.text.empty() || !content.text.empty()) {
      const UNDONAMEID name = mode == UndoMode::kTyping   ? UID_TYPING
                              : mode == UndoMode::kDelete ? UID_DELETE
                                                          : UID_UNKNOWN;
      undo_.Record(Edit{from, std::move(removed), content}, name);
    }
    modified = true;
  }
  if (mode == UndoMode::kTyping || mode == UndoMode::kDelete) {
    selection_.start = selection_.end = from + content.length();
  }
  Normalize(selection_);
  Notify();
  return {from, from + content.length()};
}

void RichEditCore::Reformat(LONG cp, LONG end,
                            const std::function<CharFormat(const CharFormat&)>& change) {
  FormatChange& step = undo_.SpareFormatChange();
  story_.Reformat(cp, end, change, step.before, step.after);
  if (step.before == step.after) return;
  step.cp = std::clamp<LONG>(cp, 0, story_.length());
  undo_.EndTypingRun();
  undo_.Record(std::move(step));
  modified = true;
}

void RichEditCore::ApplyStep(const UndoStep& step, bool backwards) {
  auto apply = [&](const Edit& edit) {
    const RichText& out = backwards ? edit.inserted : edit.removed;
    const RichText& in = backwards ? edit.removed : edit.inserted;
    story_.Replace(edit.cp, edit.cp + out.length(), in);
    selection_.start = selection_.end = edit.cp + in.length();
  };
  if (step.edits.empty()) {
    const std::vector<Run>& runs = backwards ? step.formats.before : step.formats.after;
    story_.SetRuns(step.formats.cp, runs);
    LONG length = 0;
    for (const Run& run : runs) length += run.length;
    selection_.start = selection_.end = step.formats.cp + length;
  } else if (backwards) {
    std::for_each(step.edits.rbegin(), step.edits.rend(), apply);
  } else {
    std::for_each(step.edits.begin(), step.edits.end(), apply);
  }
  modified = true;
  Normalize(selection_);
}

bool RichEditCore::Undo() {
  std::optional<UndoStep> step = undo_.TakeUndo();
  if (!step) return false;
  ApplyStep(*step, true);
  undo_.Undone(std::move(*step));
  Notify();
  return true;
}

bool RichEditCore::Redo() {
  std::optional<UndoStep> step = undo_.TakeRedo();
  if (!step) return false;
  ApplyStep(*step, false);
  undo_.Redone(std::move(*step));
  Notify();
  return true;
}

CharFormat RichEditCore::InsertionFormat(LONG cp, LONG end) const {
  if (end > cp || cp == 0) return story_.FormatAt(cp);
  if (story_.Text(cp - 1, cp) == std::u16string(1, kParagraphMark)) return story_.FormatAt(cp);
  return story_.FormatAt(cp - 1);
}

void RichEditCore::Normalize(Anchor& anchor) const {
  LONG length = story_.length();
  anchor.start = std::clamp<LONG>(anchor.start, 0, length);
  anchor.end = std::clamp<LONG>(anchor.end, 0, length);
  if (anchor.start > anchor.end) std::swap(anchor.start, anchor.end);
  if (anchor.start == length) anchor.start = anchor.end = length - 1;
}

void RichEditCore::Notify() {
  if (!alive() || notifying_ || (event_mask & ENM_CHANGE) == 0) return;
  HWND parent = GetParent(hwnd_);
  if (parent == nullptr) return;
  notifying_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{notifying_};
  SendMessageA(parent, WM_COMMAND,
               MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(hwnd_)), EN_CHANGE),
               reinterpret_cast<LPARAM>(hwnd_));
}

IRichEditOle* RichEditCore::OleInterface(const std::shared_ptr<RichEditCore>& self) {
  if (!alive()) return nullptr;
  if (!ole_) ole_ = MakeTextDocument(self);
  IRichEditOle* out = nullptr;
  ole_.CopyTo(&out);
  return out;
}

}  // namespace vantry::richedit
