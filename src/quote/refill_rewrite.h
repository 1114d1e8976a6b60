// refill_rewrite.h: RefillRewrite, the rewrite of a body with
// RefillParagraphs on, fed in pieces of whole lines.
//
// Each line gets the prefix text in front, as on Reply. A line of prose
// then has its prefix squeezed and its initials moved or removed, as the
// line-by-line rewrite does, and goes into the paragraphs that
// ParagraphRefill wraps again; a line of any other kind (line_kind.h:
// code, a patch, a list item, a table row, the signature separator) has
// only its quote marks rewritten and keeps its text as written, unwrapped.
// With the reformatter's leave_unquoted, an unquoted line (a draft's own
// text) is written exactly as it is.
//
//   RefillRewrite rewrite(reformatter);
//   rewrite.Add(u"> first half of\r\n> a paragraph\r\n", out);
//   rewrite.Add(u"\r\nnext\r\n", out);   // the paragraph comes out here
//   rewrite.Finish(out);
//
// Fed whole or in pieces cut after any line end, the result is the same,
// and is what BodyReformatter::ReformatBody gives when it refills.
// Style codes 0 and 1 give nothing, as there.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "quote/body_reformatter.h"
#include "quote/paragraph_refill.h"

namespace vantry::quote {

class RefillRewrite {
 public:
  // `reformatter` (and its settings) must outlive the rewrite; its settings
  // are read when the rewrite is made.
  explicit RefillRewrite(const BodyReformatter& reformatter);

  // Appends to `out` the rewrite of the lines of `text` that is settled; a
  // paragraph still open is held back. `text` holds whole lines: each ends
  // with a line feed, the last may lack it only at the body's end. Raises
  // what ReformatBody raises.
  void Add(std::u16string_view text, std::u16string& out);

  // Appends what is held back.
  void Finish(std::u16string& out);

 private:
  void AddLine(std::u16string_view line, bool bare_feed, std::u16string& out);
  // The squeeze and initials passes on working_, whose prefix is `prefix`;
  // returns its prefix after them, found again only where a pass can have
  // changed more than its length (initials of several quoters moved into
  // one run, a letter listed as a quoting symbol removed).
  QuotePrefix PassPrefix(QuotePrefix prefix);

  const BodyReformatter& reformatter_;
  bool empty_;  // style codes 0 and 1: nothing at all
  std::u16string prefix_text_;
  bool leave_unquoted_;
  bool letter_symbols_ = false;  // a letter or digit among the quoting symbols
  // Whether the prefix text holds only quoting symbols and blanks, and how
  // many symbols: then a line's prefix behind it is found from the line's
  // own.
  bool prefix_text_is_marks_ = false;
  std::int32_t prefix_text_level_ = 0;
  ParagraphRefill refill_;
  std::u16string working_;
};

}  // namespace vantry::quote
