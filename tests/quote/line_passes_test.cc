#include "quote/line_passes.h"

#include <gtest/gtest.h>

namespace vantry::quote {
namespace {

using settings::QuoteSettings;

struct PassCase {
  std::u16string_view in;
  std::u16string_view out;
};

using Pass = void (*)(std::u16string&, const QuoteSettings&);

void ExpectPass(Pass pass, const QuoteSettings& settings,
                std::initializer_list<PassCase> cases) {
  for (const PassCase& c : cases) {
    std::u16string line(c.in);
    pass(line, settings);
    EXPECT_EQ(line, c.out) << "input " << testing::PrintToString(std::u16string(c.in));
  }
}

TEST(SqueezePrefix, BlanksOutOneSpaceAfter) {
  ExpectPass(SqueezePrefix, QuoteSettings(),
             {
                 {u"> > JD> quoted text\r", u">>JD> quoted text\r"},
                 {u"> >> deeper\r", u">>> deeper\r"},
                 {u"> \r", u"> \r"},                // empty quoted line
                 {u">text", u"> text"},             // no blank: the space is added
                 {u" >\t> \t text", u">> text"},    // blanks before, between, after
                 {u"> > ", u">> "},                 // the prefix is the whole line
                 {u"  indented", u"  indented"},    // level 0 untouched
                 {u"", u""},
             });
}

TEST(ReorderPrefix, LettersAndDigitsToTheFront) {
  ExpectPass(ReorderPrefix, QuoteSettings(),
             {
                 {u">>JD> quoted text\r", u"JD>>> quoted text\r"},
                 {u"> A1> B> x", u"A1B> > > x"},  // length kept, others in order
                 {u">>> deeper", u">>> deeper"},
                 {u"  plain", u"  plain"},        // level 0 untouched
             });
}

TEST(StripPrefixLetters, LettersAndDigitsDeleted) {
  ExpectPass(StripPrefixLetters, QuoteSettings(),
             {
                 {u">>JD> quoted text\r", u">>> quoted text\r"},
                 {u"AB> x", u"> x"},
                 {u"  plain AB> x", u"  plain AB> x"},
             });
}

TEST(LinePasses, LetterListedAsSymbolStillMoves) {
  QuoteSettings settings;
  settings.QuotingSymbols = ">q";
  ExpectPass(ReorderPrefix, settings, {{u">q> hi", u"q>> hi"}});
  ExpectPass(StripPrefixLetters, settings, {{u">q> hi", u">> hi"}});
}

TEST(ReorderPrefix, LongPrefixBeyondTheStackBuffer) {
  QuoteSettings settings;
  std::u16string line;
  std::u16string expected_front;
  std::u16string expected_back;
  for (int i = 0; i < 300; ++i) {
    line += u"A>";
    expected_front += u'A';
    expected_back += u'>';
  }
  line += u" text";
  ReorderPrefix(line, settings);
  EXPECT_EQ(line, expected_front + expected_back + u" text");
}

// SqueezePrefix given the prefix answers the one FindQuotePrefix finds on the
// line it leaves, PassesKeep tells whether the passes change a line, and a
// PrefixScanner finds what FindQuotePrefix finds: on
// random lines of the characters that matter to prefixes, with short and
// long runs of initials, a letter listed as a symbol and non-ASCII letters.
TEST(LinePasses, PrefixGivenToThePasses) {
  const std::u16string_view alphabet = u"  \t>>>:|JDab1x\u00E9\u00BB\u0414q";
  unsigned seed = 1;
  for (const char* symbols : {">:|", ">q"}) {
    for (std::int32_t max_prefix : {0, 1, 3}) {
      QuoteSettings settings;
      settings.QuotingSymbols = symbols;
      settings.MaxPrefix = max_prefix;
      const PrefixScanner scanner(settings);
      for (int n = 0; n < 2000; ++n) {
        std::u16string line;
        const int length = n % 12;
        for (int k = 0; k < length; ++k) {
          seed = seed * 1103515245 + 12345;
          line += alphabet[(seed >> 16) % alphabet.size()];
        }
        const QuotePrefix found = FindQuotePrefix(line, settings);
        ASSERT_EQ(scanner.Find(line), found) << testing::PrintToString(line);
        std::u16string squeezed = line;
        const QuotePrefix after_squeeze = SqueezePrefix(squeezed, found);
        EXPECT_EQ(after_squeeze, FindQuotePrefix(squeezed, settings))
            << testing::PrintToString(line) << " MaxPrefix " << max_prefix;
        // PassesKeep says exactly whether the passes leave the line as it is.
        for (const bool squeeze : {false, true}) {
          for (const std::int32_t mode :
               {QuoteSettings::Front, QuoteSettings::Remove, QuoteSettings::Keep}) {
            settings.SqueezeSpaces = squeeze;
            settings.PrefixReformat = mode;
            std::u16string passed = line;
            if (squeeze) SqueezePrefix(passed, settings);
            if (mode == QuoteSettings::Front) ReorderPrefix(passed, settings);
            if (mode == QuoteSettings::Remove) StripPrefixLetters(passed, settings);
            EXPECT_EQ(PassesKeep(line, found, settings), passed == line)
                << testing::PrintToString(line) << " squeeze " << squeeze << " mode " << mode;
          }
        }
      }
    }
  }
}

std::u16string Wrap(std::u16string_view line, std::int32_t width) {
  std::u16string out;
  WrapLine(line, width, QuoteSettings(), out);
  return out;
}

struct WrapCase {
  std::u16string_view in;
  std::int32_t width;
  std::u16string_view out;
};

template <std::size_t N>
void ExpectWraps(const WrapCase (&cases)[N]) {
  for (const WrapCase& c : cases) {
    EXPECT_EQ(Wrap(c.in, c.width), c.out)
        << "input " << testing::PrintToString(std::u16string(c.in)) << " W " << c.width;
  }
}

TEST(WrapLine, CutsAtTheLatestBlank) {
  const WrapCase cases[] = {
      {u"JD>> The quick brown fox jumps over the lazy dog\r", 30,
       u"JD>> The quick brown fox jumps\r\nJD>>  over the lazy dog\r"},
      // The blank that would make the line too long is the cut: W characters exactly.
      {u"> aaaa bbbb", 6, u"> aaaa\r\n>  bbbb"},
      // A final carriage return counts; the last line without one is cut only
      // when it is longer than W.
      {u"> aaa bb\r", 8, u"> aaa\r\n>  bb\r"},
      {u"> aaa bb", 8, u"> aaa bb"},
      // The continuation repeats the prefix, then the blank it was cut at.
      {u">> one two three", 10, u">> one two\r\n>>  three"},
      // Tabs are break points, hyphens are not.
      {u"> ab\tcd-ef-gh", 8, u"> ab\r\n> \tcd-ef-gh"},
      // Level 0: the prefix of blanks is repeated.
      {u"  word word word", 8, u"  word\r\n   word\r\n   word"},
      // Several cuts.
      {u"> a b c d e", 5, u"> a b\r\n>  c\r\n>  d\r\n>  e"},
      {u"", 76, u""},
  };
  ExpectWraps(cases);
}

TEST(WrapLine, LongWordStaysWhole) {
  const WrapCase cases[] = {
      // A word longer than the room stands whole on its own line.
      {u"> see http://example.com/a/very/long/path now", 20,
       u"> see\r\n>  http://example.com/a/very/long/path\r\n>  now"},
      {u"> http://example.com/a/very/long/path", 20, u"> http://example.com/a/very/long/path"},
      // A width of 0 or less: every blank is a cut, no word is split.
      {u"> ab cd", 0, u"> ab\r\n>  cd"},
      {u"> ab cd", -5, u"> ab\r\n>  cd"},
      // A prefix that alone fills the width is never broken.
      {u">>>>>> x y", 4, u">>>>>> x\r\n>>>>>>  y"},
  };
  ExpectWraps(cases);
}

TEST(WrapLine, AppendsToWhatTheOutputHolds) {
  std::u16string out = u"before|";
  WrapLine(u"> a", 76, QuoteSettings(), out);
  EXPECT_EQ(out, u"before|> a");
}

}  // namespace
}  // namespace vantry::quote
