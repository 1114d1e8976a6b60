// quote_prefix.h: a line's quoting prefix and quoting level.
//
// The quote prefix is the longest start of a line made of blanks (space, tab),
// quoting symbols (the characters of QuotingSymbols, the colon excepted) and
// runs of letters and digits of at most MaxPrefix characters that are directly
// followed by a quoting symbol (a quoter's initials). Level counts the quoting
// symbols inside it. With the default settings (">:|", MaxPrefix 3):
//
//   "> > text"   -> End 4, Level 2        "JD> text"    -> End 4, Level 1
//   ">JD> text"  -> End 5, Level 2        "ABCD> text"  -> End 0, Level 0
//   "JD > text"  -> End 0, Level 0        "Re: subject" -> End 0, Level 0
//   ">: text"    -> End 1, Level 1        "   indented" -> End 3, Level 0
//   "ab>cd"      -> End 3, Level 1        ""            -> End 0, Level 0
//
// The character at End, if any, is never a blank. A carriage return is an
// ordinary character: it ends the prefix. FindQuotePrefix only reads; it
// allocates nothing and keeps no state.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/quote_settings.h"

namespace vantry::quote {

struct QuotePrefix {
  std::int32_t Level = 0;  // quoting symbols inside the prefix
  std::size_t End = 0;     // first character after the prefix, also its length

  friend bool operator==(const QuotePrefix&, const QuotePrefix&) = default;
};

// The classes of a character in prefix analysis, tested in this order.
enum class PrefixCharClass { Blank, Colon, QuotingSymbol, LetterOrDigit, Other };

[[nodiscard]] PrefixCharClass ClassifyPrefixChar(char16_t c, std::string_view quoting_symbols);

// The letter-or-digit test alone: the character through the ANSI code page,
// then the code page's alphanumeric classification.
[[nodiscard]] bool IsPrefixLetterOrDigit(char16_t c);

inline bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

[[nodiscard]] QuotePrefix FindQuotePrefix(std::u16string_view line,
                                          const settings::QuoteSettings& settings);
// The same with the two settings given apart, for callers that keep copies.
[[nodiscard]] QuotePrefix FindQuotePrefix(std::u16string_view line, std::string_view symbols,
                                          std::int32_t max_prefix);

// FindQuotePrefix for many lines with the same settings: the classes of the
// ASCII characters are looked up once, when the scanner is made (the ANSI
// code page then in force decides them, as it decides FindQuotePrefix's).
class PrefixScanner {
 public:
  PrefixScanner(std::string_view symbols, std::int32_t max_prefix);
  explicit PrefixScanner(const settings::QuoteSettings& settings)
      : PrefixScanner(settings.QuotingSymbols, settings.MaxPrefix) {}

  [[nodiscard]] QuotePrefix Find(std::u16string_view line) const;

 private:
  static constexpr std::size_t kTableSize = 0x80;
  std::string symbols_;
  std::int32_t max_prefix_;
  std::array<PrefixCharClass, kTableSize> ascii_{};
};

}  // namespace vantry::quote
