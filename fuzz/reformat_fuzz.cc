// reformat_fuzz: FindQuotePrefix and ReformatBody on random bodies with
// random settings, checking what must hold for every input:
//   - the prefix ends within the line, never just before a blank, and a
//     PrefixScanner finds the same;
//   - the body's result is its lines' results one after the other, and each
//     line's is what the passes give that each find the prefix anew;
//   - each wrapped line splits at CR LF into pieces that all begin with the
//     prefix P, and the pieces after P are the line's text, nothing lost or
//     reordered;
//   - every cut is made at a blank, and a piece cut for length is at most W
//     characters unless no blank followed its start (a word too long to fit);
//   - WrapLine gives what the character-by-character rule gives;
//   - the rewrite fails (E_OUTOFMEMORY) exactly when a line's rule-given
//     result is longer than the growth bound allows, and then the body's
//     rewrite fails too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "platform/com/hresult_error.h"
#include "platform/text/string_convert.h"
#include "quote/body_reformatter.h"
#include "quote/line_passes.h"
#include "quote/quote_prefix.h"
#include "settings/quote_settings.h"

namespace {

using vantry::quote::BodyReformatter;
using vantry::quote::FindQuotePrefix;
using vantry::quote::IsBlank;
using vantry::quote::QuotePrefix;
using vantry::settings::QuoteSettings;

using vantry::fuzzing::Check;

// Mostly characters that matter to prefixes and wrapping.
constexpr std::u16string_view kAlphabet = u" \t>>>:|JDab1\r\n\n\u00E9\u00BB#x ";

class Input : public vantry::fuzzing::FuzzInput {
 public:
  Input(const std::uint8_t* data, std::size_t size) : FuzzInput(data, size, kAlphabet, 0xF0) {}

  std::string AnsiText(std::size_t max) {
    std::string text;
    const std::size_t length = Byte() % (max + 1);
    for (std::size_t i = 0; i < length; ++i) {
      // Line ends never stand in a symbol list or a prefix text.
      const char16_t c = Char();
      text += c < 0x100 && c != u'\r' && c != u'\n' ? static_cast<char>(c) : '>';
    }
    return text;
  }
};

void CheckPrefix(std::u16string_view line, const QuoteSettings& settings) {
  const QuotePrefix prefix = FindQuotePrefix(line, settings);
  Check(vantry::quote::PrefixScanner(settings).Find(line) == prefix);
  Check(prefix.End <= line.size());
  Check(prefix.Level >= 0 && static_cast<std::size_t>(prefix.Level) <= prefix.End);
  // A negative MaxPrefix ends every prefix before its first character.
  if (settings.MaxPrefix < 0) {
    Check(prefix.End == 0 && prefix.Level == 0);
  } else {
    Check(prefix.End == line.size() || !IsBlank(line[prefix.End]));
  }
}

// The wrap rule one character at a time: a blank becomes the break blank;
// when the piece gets too long, cut at the break blank (none known: go on).
std::u16string StepByStepWrap(std::u16string_view line, const QuoteSettings& settings) {
  constexpr std::size_t kNone = std::u16string_view::npos;
  const std::size_t end = FindQuotePrefix(line, settings).End;
  const std::u16string_view p = line.substr(0, end);
  std::u16string out;
  std::size_t s = end;
  std::size_t blank = kNone;
  for (std::size_t q = s; q < line.size(); ++q) {
    if (IsBlank(line[q])) blank = q;
    if (std::int64_t(p.size() + q - s + 1) <= settings.TextWrap || blank == kNone) continue;
    out.append(p);
    out.append(line.substr(s, blank - s));
    out.append(u"\r\n");
    s = q = blank;
    blank = kNone;
  }
  out.append(p);
  out.append(line.substr(s));
  return out;
}

// The rewrite, or nullopt when it failed for growing too much.
std::optional<std::u16string> TryReformat(const BodyReformatter& reformatter,
                                          std::u16string_view body) {
  try {
    return reformatter.ReformatBody(body);
  } catch (const HResultError& e) {
    Check(e.hr() == E_OUTOFMEMORY);
    return std::nullopt;
  }
}

// `line` is one input line (a bare line feed at its end kept); `rewritten` is
// what ReformatBody made of it. Returns whether it succeeded.
bool CheckWrappedLine(std::u16string_view line, const std::optional<std::u16string>& rewritten,
                      const BodyReformatter& reformatter) {
  const QuoteSettings& settings = reformatter.settings();
  std::u16string working = vantry::text::AnsiToUtf16(reformatter.prefix_text());
  working += line;
  CheckPrefix(working, settings);
  if (settings.SqueezeSpaces) vantry::quote::SqueezePrefix(working, settings);
  if (settings.PrefixReformat == QuoteSettings::Front) {
    vantry::quote::ReorderPrefix(working, settings);
  } else if (settings.PrefixReformat == QuoteSettings::Remove) {
    vantry::quote::StripPrefixLetters(working, settings);
  }
  const std::u16string expected = StepByStepWrap(working, settings);
  const bool too_long = expected.size() > BodyReformatter::kMaxLineGrowth * (working.size() + 1);
  Check(too_long == !rewritten);
  if (!rewritten) return false;
  const std::u16string_view result = *rewritten;
  Check(expected == result);
  const std::size_t end = FindQuotePrefix(working, settings).End;
  const std::u16string_view p = std::u16string_view(working).substr(0, end);

  std::u16string text;
  std::size_t start = 0;
  bool first = true;
  for (;;) {
    const std::size_t cut = result.find(u"\r\n", start);
    const std::u16string_view out_line =
        result.substr(start, cut == std::u16string_view::npos ? std::u16string_view::npos
                                                               : cut - start);
    Check(out_line.substr(0, p.size()) == p);
    const std::u16string_view piece = out_line.substr(p.size());
    Check(first || (!piece.empty() && IsBlank(piece[0])));
    if (cut == std::u16string_view::npos) {
      text += piece;
      break;
    }
    const bool blank_after_start = piece.find_first_of(u" \t", 1) != std::u16string_view::npos;
    Check(static_cast<std::int64_t>(out_line.size()) <= settings.TextWrap || !blank_after_start);
    text += piece;
    start = cut + 2;
    first = false;
  }
  Check(text == std::u16string_view(working).substr(end));
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input input(data, size);
  QuoteSettings settings;
  settings.TextWrap = static_cast<std::int8_t>(input.Byte());
  settings.MaxPrefix = static_cast<std::int8_t>(input.Byte()) % 8;
  const std::uint8_t flags = input.Byte();
  settings.SqueezeSpaces = flags & 1;
  settings.PrefixReformat = (flags >> 1) % 4;
  if (flags & 0x80) settings.QuotingSymbols = input.AnsiText(4);
  const std::string prefix_text = input.AnsiText(4);
  const std::int32_t style = (flags & 0x40) ? input.Byte() % 4 : 1000;

  std::u16string body;
  while (!input.Empty()) body += input.Char();

  const BodyReformatter reformatter(vantry::quote::ReplyAction::Reply, style, prefix_text,
                                    settings);
  const std::optional<std::u16string> result = TryReformat(reformatter, body);
  if (style == 0 || style == 1) {
    Check(result && result->empty());
    return 0;
  }

  // Line by line, as the body is cut: up to each line feed, a final one
  // opening no new line.
  std::u16string joined;
  bool any_failed = false;
  std::size_t start = 0;
  while (start < body.size()) {
    const std::size_t feed = body.find(u'\n', start);
    const std::size_t end = feed == std::u16string::npos ? body.size() : feed;
    std::u16string line = body.substr(start, end - start);
    if (feed != std::u16string::npos && (line.empty() || line.back() != u'\r')) line += u'\n';
    CheckPrefix(line, settings);
    const std::optional<std::u16string> line_result = TryReformat(reformatter, line);
    if (CheckWrappedLine(line, line_result, reformatter)) {
      joined += *line_result;
    } else {
      any_failed = true;
    }
    start = end + 1;
  }
  Check(result.has_value() == !any_failed);
  if (result) Check(joined == *result);
  return 0;
}
