#include "quote/refill_rewrite.h"

#include <algorithm>
#include <new>

#include "platform/com/hresult_error.h"
#include "platform/text/string_convert.h"
#include "quote/line_passes.h"
#include "quote/quote_prefix.h"

namespace vantry::quote {

RefillRewrite::RefillRewrite(const BodyReformatter& reformatter)
    : reformatter_(reformatter),
      empty_(reformatter.style_code() == BodyReformatter::kStyleNoOriginal ||
             reformatter.style_code() == BodyReformatter::kStyleAttachOriginal),
      prefix_text_(text::AnsiToUtf16(reformatter.prefix_text())),
      leave_unquoted_(reformatter.options().leave_unquoted),
      refill_(reformatter.settings().TextWrap, reformatter.settings()) {
  const settings::QuoteSettings& settings = reformatter.settings();
  letter_symbols_ = std::any_of(settings.QuotingSymbols.begin(), settings.QuotingSymbols.end(),
                                [](char c) {
                                  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                         (c >= '0' && c <= '9') ||
                                         static_cast<unsigned char>(c) >= 0x80;
                                });
  prefix_text_is_marks_ = true;
  for (char16_t c : prefix_text_) {
    const PrefixCharClass kind = ClassifyPrefixChar(c, settings.QuotingSymbols);
    if (kind == PrefixCharClass::QuotingSymbol) {
      ++prefix_text_level_;
    } else if (kind != PrefixCharClass::Blank) {
      prefix_text_is_marks_ = false;
    }
  }
}

void RefillRewrite::Add(std::u16string_view text, std::u16string& out) {
  if (empty_) return;
  try {
    std::size_t start = 0;
    while (start < text.size()) {
      // A line runs up to the next line feed; a text that ends with a line
      // feed has no empty line after it.
      const std::size_t feed = text.find(u'\n', start);
      const std::size_t end = feed == std::u16string_view::npos ? text.size() : feed;
      const bool bare_feed =
          feed != std::u16string_view::npos && (end == start || text[end - 1] != u'\r');
      AddLine(text.substr(start, end - start), bare_feed, out);
      start = end + 1;
    }
  } catch (const std::bad_alloc&) {
    throw HResultError(E_OUTOFMEMORY);
  }
}

void RefillRewrite::Finish(std::u16string& out) {
  try {
    refill_.Finish(out);
  } catch (const std::bad_alloc&) {
    throw HResultError(E_OUTOFMEMORY);
  }
}

QuotePrefix RefillRewrite::PassPrefix(QuotePrefix prefix) {
  const settings::QuoteSettings& settings = reformatter_.settings();
  if (settings.SqueezeSpaces) prefix = SqueezePrefix(working_, prefix);
  const bool front = settings.PrefixReformat == settings::QuoteSettings::Front;
  if (prefix.Level == 0 || (!front && settings.PrefixReformat != settings::QuoteSettings::Remove)) {
    return prefix;
  }
  const auto begin = working_.begin();
  const auto letters =
      static_cast<std::size_t>(std::count_if(begin, begin + prefix.End, IsPrefixLetterOrDigit));
  if (letters == 0) return prefix;
  if (front) {
    // Initials that were apart stand together now, and may be too many
    // for initials.
    ReorderPrefix(working_, prefix);
    return FindQuotePrefix(working_, settings);
  }
  StripPrefixLetters(working_, prefix);
  if (letter_symbols_) return FindQuotePrefix(working_, settings);
  return QuotePrefix{prefix.Level, prefix.End - letters};
}

void RefillRewrite::AddLine(std::u16string_view line, bool bare_feed, std::u16string& out) {
  const settings::QuoteSettings& settings = reformatter_.settings();
  const QuotePrefix own = FindQuotePrefix(line, settings);
  if (leave_unquoted_ && own.Level == 0) {
    working_.assign(line);
    if (bare_feed) working_.push_back(u'\n');
    refill_.AddAsWritten(working_, out);
    return;
  }
  const LineParts parts = SplitLine(line, own);
  // Table rows the refill tells apart itself, in the one pass it makes over
  // a paragraph's lines.
  const LineKind kind = ClassifyLineStart(line.substr(parts.text_start));
  // A line that keeps its text gets the prefix passes on its quote marks
  // alone, so its blanks stay as its writer set them.
  const bool prose = IsRefillable(kind);
  working_.assign(prefix_text_);
  working_.append(prose ? line : line.substr(0, parts.text_start));
  // Behind a prefix text of quoting symbols and blanks, the line's own
  // prefix goes on where the text's ends.
  QuotePrefix prefix = prefix_text_is_marks_ && prose
                           ? QuotePrefix{prefix_text_level_ + own.Level, prefix_text_.size() + own.End}
                           : FindQuotePrefix(working_, settings);
  prefix = PassPrefix(prefix);
  if (!prose) {
    working_.append(line.substr(parts.text_start));
    prefix = FindQuotePrefix(working_, settings);
  }
  if (bare_feed) working_.push_back(u'\n');
  refill_.Add(working_, kind, prefix, out);
}

}  // namespace vantry::quote
