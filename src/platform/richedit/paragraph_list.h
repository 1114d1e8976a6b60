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
//   list.Replace(0, 0, {Paragraph{ParagraphText(u"one\r"), runs},
//                       Paragraph{ParagraphText(u"two\r"), runs}});
//   list.IndexAt(5);  // 1
//   list.Start(1);    // 4
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/richedit/char_format.h"
#include "platform/richedit/run_list.h"

namespace vantry::richedit {

// A paragraph's text, which never changes once made (an edit makes new
// paragraphs): characters in a block shared with the other paragraphs of
// the same replacement, so that a story's text lies in a few long stretches
// instead of a heap block per paragraph. A block lives as long as one of its
// paragraphs does.
class ParagraphText {
 public:
  ParagraphText() = default;
  ParagraphText(std::shared_ptr<const std::u16string> block, std::size_t offset, std::size_t size)
      : block_(std::move(block)), data_(block_->data() + offset), size_(size) {}
  explicit ParagraphText(std::u16string_view text)
      : ParagraphText(std::make_shared<const std::u16string>(text), 0, text.size()) {}

  [[nodiscard]] std::size_t size() const { return size_; }
  [[nodiscard]] const char16_t* data() const { return data_; }
  [[nodiscard]] const char16_t* begin() const { return data_; }
  [[nodiscard]] const char16_t* end() const { return data_ + size_; }
  [[nodiscard]] char16_t back() const { return data_[size_ - 1]; }
  operator std::u16string_view() const { return {data_, size_}; }

 private:
  std::shared_ptr<const std::u16string> block_;
  const char16_t* data_ = nullptr;
  std::size_t size_ = 0;
};

struct Paragraph {
  ParagraphText text;  // ends with the paragraph mark
  RunList runs;
};

class ParagraphList {
 public:
  [[nodiscard]] std::size_t size() const { return slots_.size() - GapSize(); }
  // The characters of all paragraphs.
  [[nodiscard]] LONG length() const { return length_; }

  [[nodiscard]] const Paragraph& operator[](std::size_t index) const { return slots_[Slot(index)]; }
  // The runs of a paragraph, to change its formats (its text stays).
  RunList& runs(std::size_t index) { return slots_[Slot(index)].runs; }

  // The first position of a paragraph and the position behind its mark.
  [[nodiscard]] LONG Start(std::size_t index) const;
  [[nodiscard]] LONG End(std::size_t index) const {
    return Start(index) + static_cast<LONG>((*this)[index].text.size());
  }

  // The paragraph holding cp, for 0 <= cp < length().
  [[nodiscard]] std::size_t IndexAt(LONG cp) const;

  // Replaces the count paragraphs from first on with fresh. Strong
  // guarantee: when memory runs out (std::bad_alloc) the list is unchanged.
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
