#include "platform/word/word_story.h"

#include <algorithm>

namespace vantry::word {
namespace {

constexpr char16_t kTypingStep[] = u"Typing";
constexpr char16_t kFormatStep[] = u"Formatting";
constexpr char16_t kEditStep[] = u"Replace";

// CR LF and lone LF as paragraph marks.
std::u16string AsParagraphs(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    out += text[i] == u'\n' ? kParagraphMark : text[i];
  }
  return out;
}

}  // namespace

WordStory::WordStory(std::u16string_view text, CharFormat format, const UndoRecording* recording)
    : recording_(recording) {
  formats_.assign(1, std::move(format));
  Load(text);
}

const CharFormat& WordStory::FormatAt(LONG position) const {
  return formats_[static_cast<std::size_t>(std::clamp<LONG>(position, 0, length() - 1))];
}

LONG WordStory::Clamp(LONG position) const { return std::clamp<LONG>(position, 0, length()); }

void WordStory::Load(std::u16string_view text) {
  const CharFormat format = formats_.front();
  text_ = AsParagraphs(text);
  text_ += kParagraphMark;
  formats_.assign(text_.size(), format);
  undo_.clear();
  redo_.clear();
  selection_start_ = selection_end_ = 0;
}

WordStory::Snapshot WordStory::Take() const {
  return Snapshot{text_, formats_, selection_start_, selection_end_};
}

void WordStory::Restore(const Snapshot& snapshot) {
  text_ = snapshot.text;
  formats_ = snapshot.formats;
  selection_start_ = snapshot.selection_start;
  selection_end_ = snapshot.selection_end;
}

HRESULT WordStory::Begin(Snapshot* before) const {
  if (protection_ != wdNoProtection) return E_ACCESSDENIED;
  *before = Take();
  return S_OK;
}

void WordStory::Commit(std::u16string name, Snapshot before, bool typing) {
  saved_ = false;
  redo_.clear();
  const unsigned long record = recording_ != nullptr ? recording_->CurrentRecord() : 0;
  if (!undo_.empty()) {
    Step& last = undo_.back();
    const bool same_record = record != 0 && last.record == record;
    const bool continues_typing = record == 0 && typing && last.typing && last.record == 0 &&
                                  last.caret == before.selection_start &&
                                  before.selection_start == before.selection_end;
    if (same_record || continues_typing) {
      last.after = Take();
      last.caret = selection_start_;
      return;
    }
  }
  if (record != 0) name = recording_->CurrentRecordName();
  undo_.push_back(Step{std::move(name), std::move(before), Take(), record, typing && record == 0,
                       selection_start_});
}

void WordStory::ReplaceText(LONG start, LONG end, std::u16string_view text) {
  // The final paragraph mark stays.
  start = std::min(Clamp(start), length() - 1);
  end = std::clamp(Clamp(end), start, length() - 1);
  const CharFormat format = start > 0 ? FormatAt(start - 1) : FormatAt(start);
  const auto at = static_cast<std::size_t>(start);
  text_.replace(at, static_cast<std::size_t>(end - start), text);
  formats_.erase(formats_.begin() + start, formats_.begin() + end);
  formats_.insert(formats_.begin() + start, text.size(), format);
}

HRESULT WordStory::Replace(LONG start, LONG end, std::u16string_view text, LONG* new_end) {
  Snapshot before;
  const HRESULT hr = Begin(&before);
  if (FAILED(hr)) return hr;
  const std::u16string paragraphs = AsParagraphs(text);
  start = std::min(Clamp(start), length() - 1);
  ReplaceText(start, end, paragraphs);
  if (new_end != nullptr) *new_end = start + static_cast<LONG>(paragraphs.size());
  Select(selection_start_, selection_end_);
  Commit(kEditStep, std::move(before), false);
  return S_OK;
}

HRESULT WordStory::SetFont(LONG start, LONG end, FontProperty property, const CharFormat& value) {
  Snapshot before;
  const HRESULT hr = Begin(&before);
  if (FAILED(hr)) return hr;
  start = Clamp(start);
  end = std::max(start, Clamp(end));
  for (LONG i = start; i < end; ++i) {
    CharFormat& format = formats_[static_cast<std::size_t>(i)];
    switch (property) {
      case FontProperty::Name:
        format.name = value.name;
        break;
      case FontProperty::Size:
        format.size = value.size;
        break;
      case FontProperty::Color:
        format.color = value.color;
        break;
    }
  }
  // Word records the formatting as a step whether or not a character changed.
  if (start < end) Commit(kFormatStep, std::move(before), false);
  return S_OK;
}

HRESULT WordStory::Type(std::u16string_view text) {
  Snapshot before;
  const HRESULT hr = Begin(&before);
  if (FAILED(hr)) return hr;
  const std::u16string paragraphs = AsParagraphs(text);
  const LONG start = std::min(selection_start_, length() - 1);
  ReplaceText(start, selection_end_, paragraphs);
  selection_start_ = selection_end_ = start + static_cast<LONG>(paragraphs.size());
  Commit(kTypingStep, std::move(before), true);
  return S_OK;
}

HRESULT WordStory::Backspace() {
  if (selection_start_ == selection_end_ && selection_start_ == 0) return S_FALSE;
  Snapshot before;
  const HRESULT hr = Begin(&before);
  if (FAILED(hr)) return hr;
  const LONG start = selection_start_ == selection_end_ ? selection_start_ - 1 : selection_start_;
  ReplaceText(start, selection_end_, u"");
  selection_start_ = selection_end_ = start;
  Commit(kTypingStep, std::move(before), true);
  return S_OK;
}

HRESULT WordStory::Delete() {
  if (selection_start_ == selection_end_ && selection_end_ >= length() - 1) return S_FALSE;
  Snapshot before;
  const HRESULT hr = Begin(&before);
  if (FAILED(hr)) return hr;
  const LONG end = selection_start_ == selection_end_ ? selection_end_ + 1 : selection_end_;
  ReplaceText(selection_start_, end, u"");
  selection_end_ = selection_start_;
  Commit(kTypingStep, std::move(before), true);
  return S_OK;
}

LONG WordStory::Undo(LONG times) {
  if (recording_ != nullptr && recording_->CurrentRecord() != 0) return 0;
  LONG done = 0;
  for (; done < times && !undo_.empty(); ++done) {
    Step step = std::move(undo_.back());
    undo_.pop_back();
    Restore(step.before);
    step.typing = false;  // what is redone is never typed on
    redo_.push_back(std::move(step));
    saved_ = false;
  }
  return done;
}

LONG WordStory::Redo(LONG times) {
  if (recording_ != nullptr && recording_->CurrentRecord() != 0) return 0;
  LONG done = 0;
  for (; done < times && !redo_.empty(); ++done) {
    Step step = std::move(redo_.back());
    redo_.pop_back();
    Restore(step.after);
    undo_.push_back(std::move(step));
    saved_ = false;
  }
  return done;
}

void WordStory::ClearUndo() {
  undo_.clear();
  redo_.clear();
}

std::u16string WordStory::NextUndoName() const { return undo_.empty() ? u"" : undo_.back().name; }

void WordStory::Select(LONG start, LONG end) {
  selection_start_ = Clamp(start);
  selection_end_ = std::max(selection_start_, Clamp(end));
}

}  // namespace vantry::word
