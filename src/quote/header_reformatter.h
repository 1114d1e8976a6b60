// header_reformatter.h: HeaderReformatter, which turns the header block that
// Outlook writes above quoted text into one attribution line.
//
// The block, behind whatever quote prefix its lines carry:
//
//   > -----Original Message-----
//   > From: John Smith [mailto:john@example.com]
//   > Sent: Monday, January 10, 2005 10:30 AM
//   > To: "Bob Jones" <bob@example.com>
//   > Subject: RE: test
//   >
//
// becomes, with the format "%Sent% %From% <%Email%> wrote:",
//
//   > Monday, January 10, 2005 10:30 AM John Smith <john@example.com> wrote:
//
// Outlook writes the block in its own language ("-----Ursprüngliche
// Nachricht-----", "Von:", "Gesendet:", ...), and newer versions begin it with
// a line of underscores instead of the dashed line; every language of the
// header texts table (resources/header_texts.h) is recognised, and each
// field is collected under its own name and under the key of the field it
// stands for ("Von" and "From"), so the format works in every language.
//
// One reformatter serves one paragraph walk over an editor document: the
// walk hands it each paragraph's range, and when a paragraph is a header
// line the reformatter reads the field lines that follow it and replaces the
// whole block with the attribution.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/richedit/tom.h"
#include "quote/header_address.h"
#include "quote/header_recogniser.h"
#include "quote/pattern.h"
#include "quote/quote_prefix.h"
#include "settings/quote_settings.h"

namespace vantry::quote {

class HeaderReformatter {
 public:
  // A field line that, with one blank and the first word of the line below,
  // is at most this long (its prefix counted) was not broken by a wrap: no
  // mail program wraps so short. Outlook wraps at about 76 columns; in the
  // list mail of ../shared/data/mail the shortest field line it wrapped,
  // with the word it moved to the next line, takes 66 (a Dutch "Van:" line
  // behind "> "), while the sender's own text right below a field line of
  // the same prefix takes at most 55 ("From: Name <address>", then "On ...
  // wrote:").
  static constexpr std::size_t kMinWrappedLineLength = 60;
  // The most lines a field's value runs on over without a leading blank: a
  // bound on what a run can take, far above the longest To list of that
  // mail (71 addresses over 30 lines).
  static constexpr std::size_t kMaxWrappedLines = 100;

  // Copies the format, the quoting symbols and `max_prefix`; the patterns
  // are compiled once for the process and shared by every reformatter.
  // Raises HResultError(E_OUTOFMEMORY) when memory runs out.
  HeaderReformatter(std::string_view header_format, const settings::QuoteSettings& settings,
                    std::int32_t max_prefix);

  // `range` covers one paragraph, its paragraph mark included. When the
  // paragraph begins a header block (a dashed header line, or a separator
  // line of underscores whose first field is the sender's, each right behind
  // the quote prefix) with at least one field line, the block is replaced by
  // the attribution and the range then runs from the paragraph's start to
  // the end of the attribution; otherwise it is left on the paragraph.
  // Returns the failure of any range operation (text already replaced stays
  // replaced), or E_OUTOFMEMORY.
  //
  // The blank line that ends the block is absorbed, but a line of text that
  // ends it stays, whole, right below the attribution. A field's value may
  // run on over several lines, each joined to it behind one blank:
  //   - a line of the field line's own prefix, then blanks and text, as the
  //     body reformatter's wrap writes the rest of a long field line;
  //   - lines of the field line's own prefix and text that is no field line,
  //     as Outlook wraps a long From, To, Cc or Subject (no blank in front;
  //     a line broken behind a hyphen joins without one), when the line
  //     before the first of them was long enough to have been wrapped
  //     (kMinWrappedLineLength) and the run, of at most kMaxWrappedLines
  //     lines, is followed by a field line of the same prefix, by a blank
  //     line, by a header line or by the end of the document. Anything else
  //     after the run makes it the mail's own text, which stays.
  // A block never runs on past a blank line, but a line of the field line's
  // prefix and blanks alone, between a field line and a field line or
  // continuation, is the wrap's cut of a trailing blank and stays inside the
  // block.
  //
  // A sender written "on behalf of" its author ("List [mailto:list@...] On
  // Behalf Of Ann", in any language of the header texts) is collected as
  // the author; the address forms are those of HeaderAddress.
  HRESULT ReformatHeaderParagraph(ITextRange* range);

  // The text the last ReformatHeaderParagraph read of a paragraph that it
  // left as it was (so a walk need not read it again); nullptr when it
  // replaced a block or failed.
  [[nodiscard]] const std::u16string* UnchangedText() const {
    return text_unchanged_ ? &text_ : nullptr;
  }

  // The quote prefix of UnchangedText, found with the reformatter's quoting
  // symbols and `max_prefix`; meaningful only while UnchangedText is not
  // nullptr.
  [[nodiscard]] const QuotePrefix& UnchangedPrefix() const { return prefix_; }

  // Field name (and "Name:Email", "Email") to text, of the block last read.
  using Fields = std::map<std::u16string, std::u16string>;
  [[nodiscard]] const Fields& HeaderFields() const { return fields_; }

  // The format filled with the fields of the block last read
  // (FillAttribution: a missing field's placeholder drops out).
  [[nodiscard]] std::u16string BuildAttribution() const;

 private:
  // How the block begins: the dashed header line, or the separator line,
  // after which the first field must be the sender's.
  enum class Opening { HeaderLine, Separator };

  // What CollectHeaderFields found: whether any field line was taken, and
  // the position just before the paragraph mark where the replacement ends.
  struct Block {
    Opening opening = Opening::HeaderLine;
    bool took_field = false;
    LONG end = 0;
  };

  // A field line read but not yet stored: its continuation lines may follow.
  struct PendingField {
    bool active = false;
    std::u16string name;
    std::u16string value;
    std::u16string prefix;  // the field line's quote prefix, as written
    std::size_t last_line_length = 0;  // of its last line, paragraph mark left out
    std::optional<resources::HeaderField> field;
  };

  // `range` covers the header line; on return it lies on the last paragraph
  // looked at.
  Block CollectHeaderFields(ITextRange* range, Opening opening);
  // Takes the field line into the block when it may stand there: after a
  // separator line the first field must be the sender's.
  bool TakeField(std::u16string_view text, const HeaderRecogniser::FieldLine& found,
                 Block& block, PendingField& field);
  bool ContinueValue(std::u16string_view text, PendingField& field);
  // A line that may carry on a field's value: the field line's prefix, a
  // blank and text (the reply's own wrap); the field line's prefix and text
  // (Outlook's wrap); or a prefix that is a shorter start of the field
  // line's own and text, a stray line (a reply's wrap that left out part of
  // the prefix). The text never is a field line or a header line.
  struct WrappedLine {
    enum Kind { BlankLed, Own, Stray } kind;
    std::u16string_view text;  // without prefix, leading blanks and mark
  };
  // How a run of wrapped lines ends: at the end of the document, at a field
  // line of the field's prefix, at a blank or header line, or at text.
  enum class RunEnd { Document, FieldLine, BlankOrHeader, Text };

  // Whether `text` (the paragraph after the pending field's last line) and
  // the lines after it are the rest of a value that Outlook wrapped; if so
  // joins them, moves the block's end behind them and leaves in `text` the
  // paragraph after them (`more` false when the document ends there).
  bool TakeWrappedLines(ITextRange* range, std::u16string& text, PendingField& field,
                        Block& block, bool& more);
  [[nodiscard]] std::optional<WrappedLine> ReadWrappedLine(std::u16string_view text,
                                                           const PendingField& field);
  [[nodiscard]] RunEnd HowRunEnds(std::u16string_view text, const PendingField& field);
  static bool IsBlankTail(std::u16string_view text, const PendingField& field);
  bool GoesOn(std::u16string_view text, const PendingField& field);
  static std::optional<std::u16string_view> ContinuationText(std::u16string_view text,
                                                             const PendingField& field);
  static void JoinValue(PendingField& field, std::u16string_view rest, bool at_hyphen);

  void StoreField(PendingField& field);
  void StoreValue(const std::u16string& name, std::u16string_view value,
                  const std::optional<Address>& address);
  [[nodiscard]] QuotePrefix Prefix(std::u16string_view text) const;
  [[nodiscard]] std::u16string_view AfterPrefix(std::u16string_view text) const {
    return text.substr(Prefix(text).End);
  }

  std::string format_;
  std::string quoting_symbols_;
  std::int32_t max_prefix_;
  std::int32_t text_wrap_;  // TextWrap: where a wrap may have cut a field line
  Fields fields_;
  const HeaderRecogniser& recogniser_;
  const HeaderAddress& address_forms_;
  MatchResult match_;
  std::u16string text_;  // the paragraph's text, its storage kept from one call to the next
  std::u16string value_;  // a field's value while it is stored
  bool text_unchanged_ = false;
  QuotePrefix prefix_;  // of text_
};

}  // namespace vantry::quote
