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
  pending_.clear();
  selection_start_ = selection_end_ = 0;
}

HRESULT WordStory::Writable() const {
  return protection_ != wdNoProtection ? E_ACCESSDENIED : S_OK;
}

void WordStory::Apply(LONG start, LONG end, std::u16string_view text,
                      std::vector<CharFormat> formats) {
  if (pending_.empty()) {
    pending_selection_[0] = selection_start_;
    pending_selection_[1] = selection_end_;
  }
  const auto at = static_cast<std::size_t>(start);
  const auto count = static_cast<std::size_t>(end - start);
  Change change;
  change.start = start;
  change.removed = text_.substr(at, count);
  change.removed_formats.assign(formats_.begin() + start, formats_.begin() + end);
  change.inserted = std::u16string(text);
  change.inserted_formats = formats;
  text_.replace(at, count, text);
  formats_.erase(formats_.begin() + start, formats_.begin() + end);
  formats_.insert(formats_.begin() + start, formats.begin(), formats.end());
  pending_.push_back(std::move(change));
}

void WordStory::Commit(std::u16string name, bool typing) {
  saved_ = false;
  redo_.clear();
  std::vector<Change> changes = std::move(pending_);
  pending_.clear();
  const unsigned long record = recording_ != nullptr ? recording_->CurrentRecord() : 0;
  if (!undo_.empty()) {
    Step& last = undo_.back();
    const bool same_record = record != 0 && last.record == record;
    const bool continues_typing = record == 0 && typing && last.typing && last.record == 0 &&
                                  last.caret == pending_selection_[0] &&
                                  pending_selection_[0] == pending_selection_[1];
    if (same_record || continues_typing) {
      std::move(changes.begin(), changes.end(), std::back_inserter(last.changes));
      last.selection_after[0] = selection_start_;
      last.selection_after[1] = selection_end_;
      last.caret = selection_start_;
      return;
    }
  }
  if (record != 0) name = recording_->CurrentRecordName();
  Step step;
  step.name = std::move(name);
  step.changes = std::move(changes);
  step.selection_before[0] = pending_selection_[0];
  step.selection_before[1] = pending_selection_[1];
  step.selection_after[0] = selection_start_;
  step.selection_after[1] = selection_end_;
  step.record = record;
  step.typing = typing && record == 0;
  step.caret = selection_start_;
  undo_.push_back(std::move(step));
}

void WordStory::ReplaceText(LONG start, LONG end, std::u16string_view text) {
  // The final paragraph mark stays.
  start = std::min(Clamp(start), length() - 1);
  end = std::clamp(Clamp(end), start, length() - 1);
  const CharFormat format = start > 0 ? FormatAt(start - 1) : FormatAt(start);
  Apply(start, end, text, std::vector<CharFormat>(text.size(), format));
}

HRESULT WordStory::Replace(LONG start, LONG end, std::u16string_view text, LONG* new_end) {
  const HRESULT hr = Writable();
  if (FAILED(hr)) return hr;
  const std::u16string paragraphs = AsParagraphs(text);
  start = std::min(Clamp(start), length() - 1);
  ReplaceText(start, end, paragraphs);
  if (new_end != nullptr) *new_end = start + static_cast<LONG>(paragraphs.size());
  Select(selection_start_, selection_end_);
  Commit(kEditStep, false);
  return S_OK;
}

HRESULT WordStory::SetFont(LONG start, LONG end, FontProperty property, const CharFormat& value) {
  const HRESULT hr = Writable();
  if (FAILED(hr)) return hr;
  start = Clamp(start);
  end = std::max(start, Clamp(end));
  if (start == end) return S_OK;
  std::vector<CharFormat> formats(formats_.begin() + start, formats_.begin() + end);
  for (CharFormat& format : formats) {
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
  const std::u16string same = text_.substr(static_cast<std::size_t>(start),
                                           static_cast<std::size_t>(end - start));
  Apply(start, end, same, std::move(formats));
  // Word records the formatting as a step whether or not a character changed.
  Commit(kFormatStep, false);
  return S_OK;
}

HRESULT WordStory::Type(std::u16string_view text) {
  const HRESULT hr = Writable();
  if (FAILED(hr)) return hr;
  const std::u16string paragraphs = AsParagraphs(text);
  const LONG start = std::min(selection_start_, length() - 1);
  ReplaceText(start, selection_end_, paragraphs);
  selection_start_ = selection_end_ = start + static_cast<LONG>(paragraphs.size());
  Commit(kTypingStep, true);
  return S_OK;
}

HRESULT WordStory::Backspace() {
  if (selection_start_ == selection_end_ && selection_start_ == 0) return S_FALSE;
  const HRESULT hr = Writable();
  if (FAILED(hr)) return hr;
  const LONG start = selection_start_ == selection_end_ ? selection_start_ - 1 : selection_start_;
  ReplaceText(start, selection_end_, u"");
  selection_start_ = selection_end_ = start;
  Commit(kTypingStep, true);
  return S_OK;
}

HRESULT WordStory::Delete() {
  if (selection_start_ == selection_end_ && selection_end_ >= length() - 1) return S_FALSE;
  const HRESULT hr = Writable();
  if (FAILED(hr)) return hr;
  const LONG end = selection_start_ == selection_end_ ? selection_end_ + 1 : selection_end_;
  ReplaceText(selection_start_, end, u"");
  selection_end_ = selection_start_;
  Commit(kTypingStep, true);
  return S_OK;
}

LONG WordStory::Undo(LONG times) {
  if (recording_ != nullptr && recording_->CurrentRecord() != 0) return 0;
  LONG done = 0;
  for (; done < times && !undo_.empty(); ++done) {
    Step step = std::move(undo_.back());
    undo_.pop_back();
    for (auto change = step.changes.rbegin(); change != step.changes.rend(); ++change) {
      const auto at = static_cast<std::size_t>(change->start);
      text_.replace(at, change->inserted.size(), change->removed);
      formats_.erase(formats_.begin() + change->start,
                     formats_.begin() + change->start +
                         static_cast<LONG>(change->inserted_formats.size()));
      formats_.insert(formats_.begin() + change->start, change->removed_formats.begin(),
                      change->removed_formats.end());
    }
    selection_start_ = step.selection_before[0];
    selection_end_ = step.selection_before[1];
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
    for (const Change& change : step.changes) {
      const auto at = static_cast<std::size_t>(change.start);
      text_.replace(at, change.removed.size(), change.inserted);
      formats_.erase(formats_.begin() + change.start,
                     formats_.begin() + change.start +
                         static_cast<LONG>(change.removed_formats.size()));
      formats_.insert(formats_.begin() + change.start, change.inserted_formats.begin(),
                      change.inserted_formats.end());
    }
    selection_start_ = step.selection_after[0];
    selection_end_ = step.selection_after[1];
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
