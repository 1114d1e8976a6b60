#include "platform/richedit/paragraph_list.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace vantry::richedit {

namespace {
constexpr std::size_t kMinimumGrowth = 16;
// Replace and MoveGap move paragraphs after the one allocation: they must
// not throw.
static_assert(std::is_nothrow_move_assignable_v<Paragraph>);
}  // namespace

LONG ParagraphList::Start(std::size_t index) const {
  return index < gap_begin_ ? keys_[index] : length_ - keys_[index + GapSize()];
}

std::size_t ParagraphList::IndexAt(LONG cp) const {
  for (std::size_t near = hint_; near < hint_ + 2 && near < size(); ++near) {
    if (Start(near) <= cp && cp < End(near)) return hint_ = near;
  }
  return hint_ = Search(cp);
}

std::size_t ParagraphList::Search(LONG cp) const {
  // In front of the gap the keys rise with the index, behind it they fall.
  auto front_end = keys_.begin() + static_cast<std::ptrdiff_t>(gap_begin_);
  if (gap_begin_ > 0 && (gap_begin_ == size() || cp < Start(gap_begin_))) {
    return static_cast<std::size_t>(std::upper_bound(keys_.begin(), front_end, cp) -
                                    keys_.begin()) - 1;
  }
  LONG from_end = length_ - cp;
  auto back = keys_.begin() + static_cast<std::ptrdiff_t>(gap_end_);
  auto past = std::partition_point(back, keys_.end(), [&](LONG key) { return key >= from_end; });
  return static_cast<std::size_t>(past - keys_.begin()) - 1 - GapSize();
}

void ParagraphList::MoveGap(std::size_t index) {
  if (GapSize() == 0) {
    // No paragraph moves (none may be moved onto itself); the keys that
    // change sides are recounted.
    std::size_t from = std::min(index, gap_begin_);
    std::size_t to = std::max(index, gap_begin_);
    for (std::size_t i = from; i < to; ++i) keys_[i] = length_ - keys_[i];
    gap_begin_ = gap_end_ = index;
    return;
  }
  while (gap_begin_ > index) {
    --gap_begin_;
    --gap_end_;
    slots_[gap_end_] = std::move(slots_[gap_begin_]);
    keys_[gap_end_] = length_ - keys_[gap_begin_];
  }
  while (gap_begin_ < index) {
    slots_[gap_begin_] = std::move(slots_[gap_end_]);
    keys_[gap_begin_] = length_ - keys_[gap_end_];
    ++gap_begin_;
    ++gap_end_;
  }
}

void ParagraphList::GrowGap(std::size_t n) {
  if (GapSize() >= n) return;
  std::size_t used = size();
  std::size_t capacity = std::max({slots_.size() * 2, used + n, used + kMinimumGrowth});
  std::size_t behind = slots_.size() - gap_end_;
  std::vector<Paragraph> slots(capacity);
  std::vector<LONG> keys(capacity);
  std::move(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(gap_begin_),
            slots.begin());
  std::copy(keys_.begin(), keys_.begin() + static_cast<std::ptrdiff_t>(gap_begin_), keys.begin());
  std::move(slots_.begin() + static_cast<std::ptrdiff_t>(gap_end_), slots_.end(),
            slots.end() - static_cast<std::ptrdiff_t>(behind));
  std::copy(keys_.begin() + static_cast<std::ptrdiff_t>(gap_end_), keys_.end(),
            keys.end() - static_cast<std::ptrdiff_t>(behind));
  slots_ = std::move(slots);
  keys_ = std::move(keys);
  gap_end_ = capacity - behind;
}

void ParagraphList::Replace(std::size_t first, std::size_t count, std::vector<Paragraph>&& fresh) {
  // The one step that can fail, growing the gap, comes first: when memory
  // runs out the list is as it was. (Moving the gap and the paragraphs
  // moves shared pointers and runs, which cannot fail.)
  if (fresh.size() > count) GrowGap(fresh.size() - count);
  MoveGap(first);
  // The replaced paragraphs are now the first ones behind the gap; the starts
  // of those behind them count from the end and stay right.
  for (std::size_t k = 0; k < count; ++k) {
    Paragraph& gone = slots_[gap_end_];
    length_ -= static_cast<LONG>(gone.text.size());
    gone = Paragraph();
    ++gap_end_;
  }
  // The fresh paragraphs go in behind the gap, last one first, so the gap
  // stays in front of them: a walk that goes on behind them moves only
  // them, and one that replaces the whole list and then edits from its
  // start moves nothing. Counted from the end, each one's start is the
  // next one's plus its own length.
  for (auto paragraph = fresh.rbegin(); paragraph != fresh.rend(); ++paragraph) {
    const auto size = static_cast<LONG>(paragraph->text.size());
    const LONG behind = gap_end_ < slots_.size() ? keys_[gap_end_] : 0;
    --gap_end_;
    length_ += size;
    slots_[gap_end_] = std::move(*paragraph);
    keys_[gap_end_] = behind + size;
  }
}

}  // namespace vantry::richedit
