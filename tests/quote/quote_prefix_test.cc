#include "quote/quote_prefix.h"

#include <gtest/gtest.h>

namespace vantry::quote {

void PrintTo(const QuotePrefix& prefix, std::ostream* os) {
  *os << "{Level " << prefix.Level << ", End " << prefix.End << "}";
}

namespace {

using settings::QuoteSettings;

struct PrefixCase {
  std::u16string_view line;
  std::size_t end;
  std::int32_t level;
};

void ExpectPrefixes(const QuoteSettings& settings, std::initializer_list<PrefixCase> cases) {
  for (const PrefixCase& c : cases) {
    EXPECT_EQ(FindQuotePrefix(c.line, settings), (QuotePrefix{c.level, c.end}))
        << "line \"" << std::string(c.line.begin(), c.line.end()) << "\"";
  }
}

TEST(FindQuotePrefix, ExamplesWithTheDefaults) {
  QuoteSettings settings;
  ExpectPrefixes(settings, {
                               {u"> > text", 4, 2},
                               {u">>text", 2, 2},
                               {u">JD> text", 5, 2},
                               {u"JD> text", 4, 1},
                               {u"ABCD> text", 0, 0},
                               {u"JD > text", 0, 0},
                               {u"| text", 2, 1},
                               {u"Re: subject", 0, 0},
                               {u">: text", 1, 1},
                               {u"   indented", 3, 0},
                               {u"> 2nd line", 2, 1},
                               {u"> \r", 2, 1},
                               {u"Thanks", 0, 0},
                               {u"ab>cd", 3, 1},
                               {u"> > ", 4, 2},
                               {u"", 0, 0},
                           });
}

TEST(FindQuotePrefix, EdgeCases) {
  QuoteSettings settings;
  ExpectPrefixes(settings, {
                               {u"ABC> text", 5, 1},     // three initials are allowed
                               {u">ab", 1, 1},           // letters at the very end stay out
                               {u">> >\t>", 6, 4},       // the whole line when it is all prefix
                               {u"\r> text", 0, 0},      // a carriage return is "other"
                               {u"> \u00E9t\u00E9> x", 7, 2},  // accented initials of the code page
                               {u"> \u0416> x", 2, 1},   // Ж is not a letter of the code page
                               {u"\t> x", 3, 1},
                           });
}

TEST(FindQuotePrefix, SymbolList) {
  QuoteSettings settings;
  settings.QuotingSymbols = ">>";  // listed twice, still one level per character
  ExpectPrefixes(settings, {{u">> x", 3, 2}, {u"| x", 0, 0}});

  settings.QuotingSymbols = "> ";  // a listed blank is still a blank
  ExpectPrefixes(settings, {{u"> > x", 4, 2}, {u"  x", 2, 0}});

  settings.QuotingSymbols = ">:";  // a listed colon still ends the prefix
  ExpectPrefixes(settings, {{u"> : x", 2, 1}});

  settings.QuotingSymbols = ">x";  // a listed letter is a symbol, not a letter
  ExpectPrefixes(settings, {{u"x> hello", 3, 2}, {u"ABCx hello", 5, 1}});

  settings.QuotingSymbols = "\xBB";  // », beyond ASCII, through the code page
  ExpectPrefixes(settings, {{u"\u00BB\u00BB text", 3, 2}, {u"> text", 0, 0}});
}

TEST(FindQuotePrefix, MaxPrefix) {
  QuoteSettings settings;
  settings.MaxPrefix = 0;  // no initials at all
  ExpectPrefixes(settings, {{u"J> x", 0, 0}, {u"> x", 2, 1}});
  settings.MaxPrefix = -1;  // nothing is ever a prefix
  ExpectPrefixes(settings, {{u"> x", 0, 0}, {u">>>", 0, 0}, {u"   x", 0, 0}, {u"", 0, 0}});
  settings.MaxPrefix = 5;
  ExpectPrefixes(settings, {{u"ABCDE> x", 7, 1}, {u"ABCDEF> x", 0, 0}});
}

}  // namespace
}  // namespace vantry::quote
