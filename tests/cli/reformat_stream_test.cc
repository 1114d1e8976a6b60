#include "cli/reformat_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <sstream>
#include <string>

#include "cli/charset.h"
#include "cli/command.h"
#include "cli/text_io.h"
#include "platform/text/string_convert.h"
#include "quote/body_reformatter.h"
#include "settings/quote_settings.h"

namespace vantry::cli {
namespace {

// The whole input rewritten in one call, each step done the plain way.
std::string WholeRewrite(const std::string& input, const quote::BodyReformatter& reformatter,
                         bool raw) {
  std::u16string text = *text::Utf8ToUtf16(WithoutByteOrderMark(input));
  if (!raw) {
    std::u16string crlf;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == u'\r' || text[i] == u'\n') {
        crlf += u"\r\n";
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      } else {
        crlf += text[i];
      }
    }
    text = crlf;
  }
  std::u16string result = reformatter.ReformatBody(text);
  if (!raw) result = LineEndsToUnix(result);
  return text::Utf16ToUtf8(result);
}

std::string StreamRewrite(const std::string& input, const quote::BodyReformatter& reformatter,
                          bool raw, std::size_t block_bytes) {
  Charset charset("UTF-8");
  ReformatStream stream(reformatter, charset, raw, block_bytes);
  stream.set_flowed(reformatter.options().flowed);
  std::istringstream in(input);
  std::ostringstream out;
  stream.Run(in, "input", out);
  stream.Finish(out);
  return out.str();
}

// Pieces that matter to prefixes, wrapping, line ends and UTF-8 sequences
// (which a block must never cut).
std::string RandomInput(std::mt19937& random) {
  static const char* const kPieces[] = {
      "> ", ">", "JD> ", " ", "  ", "\t", "word", "a", "\r", "\n", "\r\n", "\n\n", "\r\r",
      "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", ":", "|", "long-long-long-word",
      "some words of prose ", "+", "-- ", "@@", " \n", " \r\n"};
  std::string input = random() % 8 == 0 ? std::string(kUtf8ByteOrderMark) : "";
  const std::size_t pieces = random() % 60;
  for (std::size_t i = 0; i < pieces; ++i) input += kPieces[random() % std::size(kPieces)];
  return input;
}

// The streamed rewrite is byte for byte the whole one, wherever the blocks
// end, refilled or not.
TEST(ReformatStream, GivesWhatTheWholeRewriteGivesForEveryBlockSize) {
  std::mt19937 random(20261224);
  for (int round = 0; round < 400; ++round) {
    settings::QuoteSettings settings;
    settings.TextWrap = static_cast<std::int32_t>(random() % 30) + 1;
    settings.PrefixReformat = static_cast<std::int32_t>(random() % 3);
    settings.SqueezeSpaces = random() % 4 != 0;
    settings.RefillParagraphs = static_cast<std::int32_t>(random() % 2);
    const char* const prefixes[] = {"> ", "", "  ", "|"};
    quote::BodyReformatter reformatter(quote::ReplyAction::Reply, 1000, prefixes[random() % 4],
                                       settings);
    // The command's own ways: a draft, flowed text, layout kept.
    const unsigned ways = random() % 16;
    reformatter.set_options({.keep_layout = (ways & 1) != 0,
                             .leave_unquoted = (ways & 2) != 0,
                             .drop_cut_blank = (ways & 4) != 0,
                             .flowed = (ways & 8) != 0});
    const bool raw = random() % 3 == 0;
    const std::string input = RandomInput(random);
    const std::string expected = WholeRewrite(input, reformatter, raw);
    for (std::size_t block : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5},
                              std::size_t{1} + random() % 40, kReformatBlockBytes}) {
      ASSERT_EQ(StreamRewrite(input, reformatter, raw, block), expected)
          << "block " << block << (raw ? " raw" : "") << " ways " << ways << " input "
          << testing::PrintToString(input) << " wrap " << settings.TextWrap << " letters "
          << settings.PrefixReformat << " squeeze " << settings.SqueezeSpaces << " refill "
          << settings.RefillParagraphs << " prefix \"" << reformatter.prefix_text() << "\"";
    }
  }
}

TEST(ReformatStream, ALargeInputGoesThroughInManyBlocks) {
  std::string input;
  for (int i = 0; i < 20000; ++i) input += i % 3 ? "> JD> some quoted text here\r\n" : "plain line\n";
  settings::QuoteSettings settings;
  const quote::BodyReformatter reformatter(quote::ReplyAction::Reply, 1000, "> ", settings);
  EXPECT_EQ(StreamRewrite(input, reformatter, false, 4096), WholeRewrite(input, reformatter, false));
}

// Endless input: "\n> a\n" and then "x" for ever.
class EndlessLine final : public std::streambuf {
 protected:
  int_type underflow() override {
    if (!started_) {
      started_ = true;
      std::copy_n("\n> a\n", 5, chunk_);
      setg(chunk_, chunk_, chunk_ + 5);
    } else {
      std::fill(std::begin(chunk_), std::end(chunk_), 'x');
      setg(chunk_, chunk_, std::end(chunk_));
    }
    return traits_type::to_int_type(*gptr());
  }

 private:
  bool started_ = false;
  char chunk_[4096];
};

// Former fault: a line that never ended (cat /dev/zero) was gathered until
// memory ran out. Past the bound it is refused; the lines before it stay.
TEST(ReformatStream, ALineLongerThanTheBoundIsRefused) {
  settings::QuoteSettings settings;
  const quote::BodyReformatter reformatter(quote::ReplyAction::Reply, 1000, "> ", settings);
  Charset charset("UTF-8");
  ReformatStream stream(reformatter, charset, false, 4096, std::size_t{1} << 20);
  EndlessLine endless;
  std::istream in(&endless);
  std::ostringstream out;
  try {
    stream.Run(in, "input", out);
    ADD_FAILURE() << "an endless line was taken";
  } catch (const CommandError& e) {
    EXPECT_STREQ(e.what(), "input: the line at byte offset 5 has more than 1048576 bytes");
  }
  EXPECT_EQ(out.str(), "> \n>> a\n");
}

}  // namespace
}  // namespace vantry::cli
