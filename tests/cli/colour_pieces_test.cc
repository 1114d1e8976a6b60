#include "cli/colour_pieces.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "cli/command.h"

namespace vantry::cli {
using namespace std::string_literals;
namespace {

// Hands out its bytes at most `step` at a time, as a pipe may.
class Trickle : public std::streambuf {
 public:
  Trickle(std::string bytes, std::size_t step) : bytes_(std::move(bytes)), step_(step) {}

 protected:
  std::streamsize xsgetn(char* data, std::streamsize count) override {
    const std::size_t n = std::min({static_cast<std::size_t>(count), step_, bytes_.size() - at_});
    std::memcpy(data, bytes_.data() + at_, n);
    at_ += n;
    return static_cast<std::streamsize>(n);
  }

 private:
  std::string bytes_;
  std::size_t step_;
  std::size_t at_ = 0;
};

std::vector<std::u16string> Pieces(const std::string& body, std::size_t target,
                                   std::size_t max = kMaxPieceBytes, std::size_t step = 1 << 20) {
  const settings::QuoteSettings settings;
  Trickle buffer(body, step);
  std::istream in(&buffer);
  BodyPieces pieces(in, "the body", settings, target, max);
  std::vector<std::u16string> out;
  std::u16string piece;
  while (pieces.Next(piece)) out.push_back(piece);
  return out;
}

TEST(BodyPieces, CutBehindBlankLinesNearTheTarget) {
  const std::string body = "aaaa\n\nbbbb\n> \ncccc\n>> JD>\t\ndddd\n> eeee\nffff";
  // Target 1: behind every blank line (empty, or all quote prefix).
  EXPECT_EQ(Pieces(body, 1), (std::vector<std::u16string>{u"aaaa\n\n", u"bbbb\n> \n",
                                                         u"cccc\n>> JD>\t\n",
                                                         u"dddd\n> eeee\nffff"}));
  // Target 12: the last blank line before the line that crosses it.
  EXPECT_EQ(Pieces(body, 12), (std::vector<std::u16string>{u"aaaa\n\nbbbb\n> \n",
                                                          u"cccc\n>> JD>\t\n",
                                                          u"dddd\n> eeee\nffff"}));
  EXPECT_EQ(Pieces(body, 1000), (std::vector<std::u16string>{std::u16string(body.begin(), body.end())}));
  EXPECT_TRUE(Pieces("", 1).empty());
}

TEST(BodyPieces, LineEndsOfEveryKindWhateverTheReadsBring) {
  // A CR LF that arrives in two reads is one line end; a lone CR is one too.
  const std::string body = "a\r\n\r\nb\r\rc\n";
  for (std::size_t step : {1u, 2u, 3u, 100u}) {
    EXPECT_EQ(Pieces(body, 1, kMaxPieceBytes, step),
              (std::vector<std::u16string>{u"a\r\n\r\n", u"b\r\r", u"c\n"}))
        << step;
  }
}

TEST(BodyPieces, TextThatIsNotPlainUtf8) {
  // A byte-order mark goes, a NUL is shown as U+FFFD.
  EXPECT_EQ(Pieces("\xEF\xBB\xBFli\0ne\n"s, 1, kMaxPieceBytes, 1),
            (std::vector<std::u16string>{u"li\uFFFDne\n"}));
  // Bytes that are not UTF-8 are read as Windows-1252, each on its own, and
  // good UTF-8 after them as UTF-8; the offset of the first counts from the
  // start of the input.
  const settings::QuoteSettings settings;
  std::istringstream in("\xEF\xBB\xBFok\n\nstill ok\n\nbad \xFF\x80 caf\xE9 \xC3\xA9\xC3\n\x81\n");
  BodyPieces pieces(in, "standard input", settings, 1, kMaxPieceBytes);
  std::u16string piece;
  ASSERT_TRUE(pieces.Next(piece));
  ASSERT_TRUE(pieces.Next(piece));
  EXPECT_EQ(pieces.first_non_utf8(), std::nullopt);
  ASSERT_TRUE(pieces.Next(piece));
  EXPECT_EQ(piece, u"bad \u00FF\u20AC caf\u00E9 \u00E9\u00C3\n\u0081\n");
  EXPECT_EQ(pieces.first_non_utf8(), 21u);
  EXPECT_FALSE(pieces.Next(piece));
}

TEST(BodyPieces, AStretchTooLongToCut) {
  const std::string line = "0123456789\n";
  // Up to the limit without a blank line is one piece; one byte more fails.
  EXPECT_EQ(Pieces(line + line, 1, 22).size(), 1u);
  for (const std::string& body : {line + line + "x", line + line + "\n", std::string(30, 'x')}) {
    try {
      Pieces(body, 1, 22);
      ADD_FAILURE() << "no error for " << body.size() << " bytes";
    } catch (const CommandError& e) {
      EXPECT_STREQ(e.what(), "the body has more than 22 bytes without a blank line to divide it at");
    }
  }
  // With a blank line inside the limit the body is cut there, whatever the target.
  EXPECT_EQ(Pieces(line + "\n" + line + line, 1000, 24).size(), 2u);
}

}  // namespace
}  // namespace vantry::cli
