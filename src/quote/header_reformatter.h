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
#include "quote/header_recogniser.h"
#include "quote/pattern.h"
#include "quote/quote_prefix.h"
#include "settings/quote_settings.h"

namespace vantry::quote {

class HeaderReformatter {
 public:
  // Copies the format, the quoting symbols and `max_prefix`; the patterns
  // are compiled once for the process and shared by every reformatter.
  // Raises HResultError(E_OUTOFMEMORY) when memory runs out.
  HeaderReformatter(std::string_view header_format, const settings::QuoteSettings& settings,
                    std::int32_t max_prefix);

  // `range` covers one paragraph, its paragraph mark included. When the
  // paragraph begins a header block (a dashed header line, or a separator
  // line of underscores whose first field is the sender's) with at least one
  // field line, the block is replaced by the attribution and the range then
  // runs from the paragraph's start to the end of the attribution; otherwise
  // it is left on the paragraph. Returns the failure of any range operation
  // (text already replaced stays replaced), or E_OUTOFMEMORY.
  //
  // Only the block goes: text before the header line's dashes stays on its
  // line and the attribution follows on a line of its own behind the same
  // prefix; the blank line that ends the block is absorbed, but a line of
  // text that ends it stays, whole, right below the attribution. A line of a
  // field line's own prefix, then blanks and text, continues that field's
  // value (joined behind one blank), as the body reformatter's wrap writes
  // the rest of a long field line. A block never runs on past a blank line,
  // but a line of the field line's prefix and blanks alone, between a field
  // line and a field line or continuation, is the wrap's cut of a trailing
  // blank and stays inside the block.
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

  // The format with each "%key%" of a collected field replaced by its text.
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
  bool TakeField(std::u16string_view text, std::u16string_view line, Block& block,
                 PendingField& field);
  bool ContinueValue(std::u16string_view text, PendingField& field);
  static bool IsBlankTail(std::u16string_view text, const PendingField& field);
  bool GoesOn(std::u16string_view text, const PendingField& field);
  static std::optional<std::u16string_view> ContinuationText(std::u16string_view text,
                                                             const PendingField& field);

  // A sender or recipient written with an address: its display name and the
  // address.
  struct Address {
    std::u16string display;
    std::u16string address;
  };
  void StoreField(PendingField& field);
  void StoreValue(const std::u16string& name, std::u16string_view value,
                  const std::optional<Address>& address);
  // The value's display name and address by `pattern` (mailto or angle);
  // nullopt when the value has not that form.
  std::optional<Address> SplitAddress(const Pattern& pattern, std::u16string_view value);
  [[nodiscard]] QuotePrefix Prefix(std::u16string_view text) const;
  [[nodiscard]] std::u16string_view AfterPrefix(std::u16string_view text) const {
    return text.substr(Prefix(text).End);
  }

  std::string format_;
  std::string quoting_symbols_;
  std::int32_t max_prefix_;
  std::int32_t text_wrap_;  // TextWrap: where a wrap may have cut a field line
  Fields fields_;
  struct Patterns;
  static const Patterns& CompiledPatterns();
  const HeaderRecogniser& recogniser_;
  const Pattern& mailto_pattern_;
  const Pattern& angle_pattern_;
  MatchResult match_;
  std::u16string text_;  // the paragraph's text, its storage kept from one call to the next
  bool text_unchanged_ = false;
  QuotePrefix prefix_;  // of text_
};

}  // namespace vantry::quote
