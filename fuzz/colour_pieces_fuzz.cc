// colour_pieces_fuzz: `vantry colour` on bodies made of the lines that
// matter to it (header blocks, quote prefixes, blank lines, every kind of
// line end, addresses, NUL and bytes that are not UTF-8), checking what must
// hold for every input:
//   - the body cut into pieces, however small, colours exactly as the whole
//     body does, as text and as an HTML page;
//   - the pieces put together are the body (its byte-order mark dropped, NUL
//     as U+FFFD), and every piece but the last ends behind a blank line;
//   - bytes that are not UTF-8 are read as Windows-1252 alike, whole or in
//     pieces.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "cli/colour_body.h"
#include "cli/colour_html.h"
#include "cli/colour_terminal.h"
#include "cli/command.h"
#include "cli/text_io.h"
#include "fuzz_input.h"
#include "platform/text/string_convert.h"
#include "quote/quote_prefix.h"

namespace {

using namespace vantry::cli;
using vantry::fuzzing::Check;

constexpr std::string_view kTokens[] = {
    "-----Original Message-----", "From: Ann <ann@x.example>", "Sent: Monday",
    "To: Bob [mailto:bob@x.example]", "Subject: re", "  continued", "> ", ">", "JD> ", " ",
    "text", "http://x.example/(a).", "www.y.example,", "\n", "\n", "\n", "\r\n", "\r",
    std::string_view("\0", 1), "\xFF", "\xEF\xBB\xBF", "\xC3\xA9", "\t",
};

struct Outcome {
  bool failed = false;
  std::string text;
  std::string html;
};

Outcome Colour(const std::string& body, std::size_t target) {
  Outcome outcome;
  vantry::settings::QuoteSettings settings;
  for (bool html : {false, true}) {
    std::istringstream in(body);
    std::ostringstream out;
    BodyPieces pieces(in, "body", settings, target);
    HtmlWriter page(out, u"body");
    TerminalWriter text(out, TerminalColours::TrueColour);
    try {
      ColourBody(pieces, settings, html ? static_cast<ColourWriter&>(page) : text, out);
    } catch (const CommandError&) {
      outcome.failed = true;
      return outcome;
    }
    (html ? outcome.html : outcome.text) = out.str();
  }
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t target = 1 + data[0] % 64;
  std::string body;
  for (std::size_t i = 1; i < size; ++i) body += kTokens[data[i] % std::size(kTokens)];

  const Outcome whole = Colour(body, kMaxPieceBytes);
  const Outcome cut = Colour(body, target);
  Check(whole.failed == cut.failed);
  Check(whole.text == cut.text);
  Check(whole.html == cut.html);
  if (whole.failed) return 0;

  vantry::settings::QuoteSettings settings;
  std::istringstream in(body);
  BodyPieces pieces(in, "body", settings, target);
  std::u16string piece;
  std::u16string joined;
  std::u16string last;
  while (pieces.Next(piece)) {
    if (!last.empty()) {
      // Behind a blank line: the line before the piece's end is all prefix.
      Check(last.back() == u'\n' || last.back() == u'\r');
      std::u16string_view line(last);
      line.remove_suffix(line.ends_with(u"\r\n") ? 2 : 1);
      const std::size_t start = line.find_last_of(u"\r\n");
      if (start != std::u16string_view::npos) line.remove_prefix(start + 1);
      Check(vantry::quote::FindQuotePrefix(line, settings).End == line.size());
    }
    joined += piece;
    last = piece;
  }
  // Bytes that are not UTF-8 come out as Windows-1252, wherever the cuts fall.
  const std::string_view text = std::string_view(body).substr(body.starts_with("\xEF\xBB\xBF") ? 3 : 0);
  std::u16string expected(text.size(), u'\0');
  std::size_t first_bad;
  expected.resize(vantry::cli::DecodeUtf8OrWindows1252Into(text, expected.data(), first_bad));
  for (char16_t& c : expected) {
    if (c == u'\0') c = 0xFFFD;
  }
  Check(joined == expected);
  return 0;
}
