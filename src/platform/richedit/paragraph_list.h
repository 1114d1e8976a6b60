// paragraph_list.h: ParagraphList, the paragraphs of a story in order with
// the position each one starts at.
//
// The paragraphs sit in a gap buffer: a stretch of free slots stays in front
// of the paragraphs the last replacement put in, so the next replacement
// moves only the paragraphs between the old place of the gap and the new
// one, never the whole tail.
// A paragraph in front of the gap keeps its start counted from the story's
// beginning, one behind it its start counted back from the story's end, so a
// replacement changes no stored start but those of the paragraphs it puts
// in. A walk from the first paragraph to the last that replaces as it goes
// therefore costs time in proportion to the story; a lookup is a binary
// search.
//
//   ParagraphList list;
//   list.Replace(0, 0, {Paragraph{u"one\r", runs}, Paragraph{u"two\r", runs}});
//   list.IndexAt(5);  // 1
//   list.Start(1);    // 4
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/richedit/char_format.h"

namespace vantry::richedit {

struct Paragraph {
  std::u16string text;  // ends with the paragraph mark
  std::vector<Run> runs;
};

class ParagraphList {
 public:
  [[nodiscard]] std::size_t size() const { return slots_.size() - GapSize(); }
  // The characters of all paragraphs.
  [[nodiscard]] LONG length() const { return length_; }

  [[nodiscard]] const Paragraph& operator[](std::size_t index) const { return slots_[Slot(index)]; }
  // The runs of a paragraph, to change its formats (its text stays).
  std::vector<Run>& runs(std::size_t index) { return slots_[Slot(index)].runs; }

  // The first position of a paragraph and the position behind its mark.
  [[nodiscard]] LONG Start(std::size_t index) const;
  [[nodiscard]] LONG End(std::size_t index) const {
    return Start(index) + static_cast<LONG>((*this)[index].text.size());
  }

  // The paragraph holding cp, for 0 <= cp < length().
  [[nodiscard]] std::size_t IndexAt(LONG cp) const;

  // Replaces the count paragraphs from first on with fresh.
  void Replace(std::size_t first, std::size_t count, std::vector<Paragraph>&& fresh);

 private:
  [[nodiscard]] std::size_t GapSize() const { return gap_end_ - gap_begin_; }
  [[nodiscard]] std::size_t Slot(std::size_t index) const {
    return index < gap_begin_ ? index : index + GapSize();
  }
  // IndexAt by binary search.
  [[nodiscard]] std::size_t Search(LONG cp) const;
  // Moves the gap in front of the paragraph at index.
  void MoveGap(std::size_t index);
  // Makes the gap hold at least n slots.
  void GrowGap(std::size_t n);

  std::vector<Paragraph> slots_;
  // Per slot: in front of the gap the paragraph's start, behind it length_
  // minus its start.
  std::vector<LONG> keys_;
  std::size_t gap_begin_ = 0;
  std::size_t gap_end_ = 0;
  LONG length_ = 0;
  // The last paragraph IndexAt found: walks ask about it and the next one
  // again and again.
  mutable std::size_t hint_ = 0;
};

}  // namespace vantry::richedit
