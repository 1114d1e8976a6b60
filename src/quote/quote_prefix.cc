#include "quote/quote_prefix.h"

#include "platform/text/ansi_char.h"

namespace vantry::quote {

bool IsPrefixLetterOrDigit(char16_t c) { return text::IsAnsiLetterOrDigit(c); }

// A symbol of the list is an ANSI byte; it matches the text character that the
// byte stands for in the ANSI code page (for ASCII, the same character).
PrefixCharClass ClassifyPrefixChar(char16_t c, std::string_view quoting_symbols) {
  if (IsBlank(c)) return PrefixCharClass::Blank;
  if (c == u':') return PrefixCharClass::Colon;
  for (char symbol : quoting_symbols) {
    if (text::AnsiSymbolToWide(static_cast<unsigned char>(symbol)) == c) {
      return PrefixCharClass::QuotingSymbol;
    }
  }
  if (IsPrefixLetterOrDigit(c)) return PrefixCharClass::LetterOrDigit;
  return PrefixCharClass::Other;
}

QuotePrefix FindQuotePrefix(std::u16string_view line, const settings::QuoteSettings& settings) {
  return FindQuotePrefix(line, settings.QuotingSymbols, settings.MaxPrefix);
}

namespace {

// The prefix of `line`, each character's class given by `classify`.
template <typename Classify>
QuotePrefix ScanPrefix(std::u16string_view line, std::int32_t max_prefix, Classify classify) {
  QuotePrefix result;
  std::size_t p = 0;
  // Letters and digits just passed that are not yet known to be initials.
  std::int64_t run = 0;
  auto finish = [&] {
    result.End = p - static_cast<std::size_t>(run);
    return result;
  };
  for (;;) {
    if (p == line.size()) return finish();
    if (run > max_prefix) return finish();
    switch (classify(line[p])) {
      case PrefixCharClass::Blank:
        if (run > 0) return finish();
        break;
      case PrefixCharClass::Colon:
        return finish();
      case PrefixCharClass::QuotingSymbol:
        ++result.Level;
        run = 0;
        break;
      case PrefixCharClass::LetterOrDigit:
        ++run;
        break;
      case PrefixCharClass::Other:
        return finish();
    }
    ++p;
  }
}

}  // namespace

QuotePrefix FindQuotePrefix(std::u16string_view line, std::string_view symbols,
                            std::int32_t max_prefix) {
  return ScanPrefix(line, max_prefix,
                    [symbols](char16_t c) { return ClassifyPrefixChar(c, symbols); });
}

PrefixScanner::PrefixScanner(std::string_view symbols, std::int32_t max_prefix)
    : symbols_(symbols), max_prefix_(max_prefix) {
  for (std::size_t c = 0; c < kTableSize; ++c) {
    ascii_[c] = ClassifyPrefixChar(static_cast<char16_t>(c), symbols_);
  }
}

QuotePrefix PrefixScanner::Find(std::u16string_view line) const {
  return ScanPrefix(line, max_prefix_, [this](char16_t c) {
    return c < kTableSize ? ascii_[c] : ClassifyPrefixChar(c, symbols_);
  });
}

}  // namespace vantry::quote
