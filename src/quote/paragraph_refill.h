// paragraph_refill.h: ParagraphRefill, which gathers the rewritten lines of
// a body into paragraphs and wraps each paragraph's words again at the
// width, instead of wrapping each line on its own (RefillParagraphs).
//
// A line-by-line wrap of mail that the sender's program already wrapped near
// the width leaves a comb: one more level of prefix pushes each line over
// the width, so each gets a short tail line of its own. Refilled, the words
// of the paragraph are joined and wrapped again behind the prefix. At width
// 40, with the prefix text "> ":
//
//   > The quick brown fox jumps over the lazy
//   > dog and runs far away into the woods.
//
//   line by line:                         refilled:
//   >> The quick brown fox jumps over the    >> The quick brown fox jumps over the
//   >>  lazy                                 >> lazy dog and runs far away into the
//   >> dog and runs far away into the        >> woods.
//   >>  woods.
//
// A paragraph is a run of lines of the same quote prefix (after the squeeze
// and reorder passes) with no blank line. Its words are wrapped at the width
// W behind the prefix P, breaking only at blanks (the blanks at a break go),
// so no line is longer than W unless one word alone is: that word stands
// whole on its own line, and a URL is never split. The words stand one
// blank apart: a line joins the next behind one blank, a format=flowed soft
// break (RFC 3676, a blank at the line's end) being that blank exactly, and
// a wider gap inside a line of prose (two blanks after a full stop) becomes
// one, so that the refill of a refilled text finds the widths it left. A
// line never starts with a word that would make it something other than
// prose: a quoting symbol or initials (a deeper quote), "+", "-", "@@",
// "diff", "index", a list item's mark, "__" (a separator line's start); the
// break moves back to the blank before it, so a refilled text refilled
// again stays as it is.
//
// What is never refilled, each line kept as its caller wrote it:
//   - lines of every kind but prose (line_kind.h): indented text, patch
//     lines, list items, table rows;
//   - a signature: from its separator line ("-- ") to the last line of the
//     same prefix, blank lines included (a line of another prefix ends it);
//   - a header block: from Outlook's header or separator line behind the
//     prefix to its blank line;
//   - an attribution: a paragraph's last line that ends with a colon right
//     above a more deeply quoted line ("On Monday, Ann wrote:");
//   - lines that end where the writer ended them (an address, a poem, a
//     greeting, a sign-off). A line is full when it is longer than the room
//     R = W - |P|, or when it, one blank and the next line's first word are
//     longer than three quarters of R (kFullLinePercent): no program wraps
//     so short, so the word went down because it did not fit. A paragraph
//     without a full line is kept whole; in the others a line that is not
//     full is kept unless it is the tail of a full line above it, that is,
//     it stands between full lines or ends the paragraph right below one
//     (the comb a line-by-line wrap leaves). So "Regards," and "Ann" below
//     a paragraph stay lines of their own, and so does a greeting above it.
//     The rule looks at the lengths of lines and the first word of the
//     next only, which a refill leaves as they were where it keeps lines,
//     so it decides alike on its own output.
//
// ParagraphRefill is fed one line at a time and holds a paragraph back until
// the line after it shows where it ends, so a body fed in pieces of whole
// lines gives what it gives fed whole:
//
//   ParagraphRefill refill(settings.TextWrap, settings);
//   for (each rewritten line) refill.Add(line, kind, prefix, out);
//   refill.Finish(out);
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quote/line_kind.h"
#include "quote/quote_prefix.h"
#include "settings/quote_settings.h"

namespace vantry::quote {

class ParagraphRefill {
 public:
  // A full line reaches this share of the room, in percent, with the next
  // line's first word. Mail programs wrap at 66 to 80 columns, so the lines
  // they wrap come near the width; the lines a writer ends (an address, a
  // greeting) mostly end well before it.
  static constexpr std::int32_t kFullLinePercent = 75;
  // A paragraph of more lines is refilled in parts of this many lines, so
  // that one without a blank line costs bounded memory.
  static constexpr std::size_t kMaxParagraphLines = 4096;

  // `settings` supplies the quoting symbols and MaxPrefix for finding
  // prefixes; it must outlive the refill.
  ParagraphRefill(std::int32_t width, const settings::QuoteSettings& settings);

  // Takes the next line: `line` is its rewritten text (prefix passes done;
  // the text of a line that is not prose as its writer wrote it), ending
  // with its line end (CR, LF or nothing for a body's last line), and
  // `prefix` its quote prefix (FindQuotePrefix); `kind` is the kind of its
  // writer's text as its start tells it (ClassifyLineStart: table rows the
  // refill finds itself). Appends to `out` whatever is settled. Raises
  // LineGrowthError (body_reformatter.h) when a paragraph's rewrite would
  // grow past BodyReformatter::kMaxLineGrowth times its size.
  void Add(std::u16string_view line, LineKind kind, const QuotePrefix& prefix, std::u16string& out);

  // Takes a line that is written exactly as it is (ending with its line
  // end): the writer's own text in a draft. It ends the paragraph, the
  // signature and the header block above it.
  void AddAsWritten(std::u16string_view line, std::u16string& out);

  // Appends what is still held back.
  void Finish(std::u16string& out);

 private:
  // A line held back: where it stands in held_.
  struct Line {
    std::size_t start;       // of the line in held_
    std::size_t prefix_end;  // of its quote prefix, from start
    std::size_t end;         // where its line end starts, from start
    std::size_t size;        // with its line end
    std::size_t length = 0;      // of its text, trailing blanks left out
    std::size_t first_word = 0;  // the size of its text's first word
    bool table = false;          // a table row: kept as written
    bool spaced = false;         // its words stand more than one blank apart somewhere
  };

  void Flush(std::int32_t next_level, std::u16string& out);
  void Settle(std::size_t first, std::size_t last, std::int32_t next_level, std::u16string& out);
  void Refill(std::size_t first, std::size_t last, std::u16string& out);
  [[nodiscard]] bool MayStartLine(std::u16string_view word) const;
  [[nodiscard]] std::u16string_view TextOf(const Line& line) const {
    return std::u16string_view(held_).substr(line.start + line.prefix_end,
                                             line.end - line.prefix_end);
  }
  void AppendLine(const Line& line, std::u16string& out) const {
    out.append(held_, line.start, line.size);
  }

  std::int32_t width_;
  const settings::QuoteSettings& settings_;
  bool ascii_symbols_;  // whether every quoting symbol is ASCII
  std::array<bool, 128> is_symbol_{};  // the ASCII quoting symbols
  std::u16string held_;          // the text of the lines held back
  std::vector<Line> paragraph_;  // prose lines held back, of one prefix
  std::int32_t paragraph_level_ = 0;
  std::u16string joined_;          // scratch of Refill: the words one blank apart
  std::vector<char> full_, kept_;  // scratch of Settle
  std::optional<std::u16string> signature_prefix_;  // while in a signature
  bool in_header_ = false;
};

}  // namespace vantry::quote
