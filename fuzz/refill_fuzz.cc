// refill_fuzz: ReformatBody with RefillParagraphs on, over bodies made
// mostly of the pieces paragraphs are made of (words, quote prefixes, code,
// patch and list marks, signature and header lines, long words, blanks and
// line ends), with random settings, checking what must hold for every input:
//   - the rewrite succeeds (or refuses a line that would grow past its bound);
//   - the words of the result, in order, are the words that went in (text
//     without quote prefixes and whitespace);
//   - with no prefix text the refill of the result is the result;
//   - fed in pieces cut after any line end, the rewrite is the same;
// as a fresh reply's body and as a draft (unquoted lines left as written).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "quote/body_reformatter.h"
#include "quote/quote_prefix.h"
#include "quote/refill_rewrite.h"
#include "quote/refill_test_support.h"
#include "settings/quote_settings.h"

namespace {

using vantry::fuzzing::Check;
using vantry::quote::BodyReformatter;
using vantry::quote::testing::WithLineFeeds;
using vantry::quote::testing::WordsOf;

constexpr std::u16string_view kPieces[] = {
    u"the ",   u"quick ",  u"brown ", u"fox ", u"jumps",  u" ",     u"  ",   u"\t",
    u"\n",     u"\n",      u"\r\n",   u"> ",   u">",      u"JD> ",  u"> > ", u"    ",
    u"-- ",    u"--",      u"+",      u"-",    u"@@ ",    u"diff ", u"1. ",  u"* ",
    u"a) ",    u"| ",      u"__",     u"wrote:",
    u"-----Original Message-----", u"From: Ann ",
    u"https://example.org/a/path/that/is/longer/than/any/line/of/mail/will/ever/be",
};

class Input : public vantry::fuzzing::FuzzInput {
 public:
  Input(const std::uint8_t* data, std::size_t size) : FuzzInput(data, size, u"x", 0xFF) {}

  std::u16string Body() {
    std::u16string text;
    while (!Empty()) {
      const std::uint8_t b = Byte();
      if (b < 0xF0) {
        text += kPieces[b % std::size(kPieces)];
      } else {
        text += static_cast<char16_t>(Byte() << 8 | Byte());
      }
    }
    return text;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  Input input(data, size);
  vantry::settings::QuoteSettings settings;
  settings.RefillParagraphs = 1;
  settings.TextWrap = static_cast<std::int32_t>(input.Byte() % 100) - 4;
  const std::uint8_t flags = input.Byte();
  settings.SqueezeSpaces = (flags & 1) != 0;
  // Moving initials to the front is left out: the line-by-line passes join
  // the initials of several quoters into one run that may be longer than
  // MaxPrefix, which then reads as text ("JD> AB> x" becomes "JDAB>> x"),
  // with or without the refill.
  settings.PrefixReformat = (flags & 2) ? vantry::settings::QuoteSettings::Remove
                                        : vantry::settings::QuoteSettings::Keep;
  settings.MaxPrefix = (flags >> 3) % 4;
  const std::string prefix = (flags & 0x20) ? "" : "> ";
  const std::u16string body = WithLineFeeds(input.Body());

  BodyReformatter reformatter(vantry::quote::ReplyAction::Reply,
                              BodyReformatter::kDefaultStyleCode, prefix, settings);
  reformatter.set_options({.leave_unquoted = (flags & 0x40) != 0});
  std::u16string once;
  try {
    once = reformatter.ReformatBody(body);
  } catch (const vantry::quote::LineGrowthError&) {
    return 0;
  }
  const std::u16string lines = WithLineFeeds(once);
  Check(WordsOf(lines, settings) == WordsOf(body, settings));

  // Cut after every third line end, the stream gives the same.
  vantry::quote::RefillRewrite rewrite(reformatter);
  std::u16string pieces;
  std::size_t start = 0;
  int ends = 0;
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (body[i] == u'\n' && ++ends % 3 == 0) {
      rewrite.Add(std::u16string_view(body).substr(start, i + 1 - start), pieces);
      start = i + 1;
    }
  }
  rewrite.Add(std::u16string_view(body).substr(start), pieces);
  rewrite.Finish(pieces);
  Check(pieces == once);

  if (prefix.empty()) {
    BodyReformatter again(vantry::quote::ReplyAction::Reply,
                          BodyReformatter::kDefaultStyleCode, "", settings);
    again.set_options(reformatter.options());
    Check(WithLineFeeds(again.ReformatBody(lines)) == lines);
  }
  return 0;
}
