// Text bound for a terminal: control characters and malformed bytes as "?".
#include "cli/io/terminal_text.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vantry::cli {
namespace {

TEST(TerminalText, ControlsAndMalformedBytesShowAsQuestionMarks) {
  const struct {
    std::string text, shown;
  } cases[] = {
      {"plain\ttext\n", "plain\ttext\n"},
      {"Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x98\x80", "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x98\x80"},
      // OSC 52 (clipboard), a title change, an OSC 8 link, CR, DEL.
      {"\x1B]52;c;ZXZpbA==\x07", "?]52;c;ZXZpbA==?"},
      {"\x1B]0;pwned\x1B\\", "?]0;pwned?\\"},
      {"\x1B]8;;http://x\x1B\\link\x1B]8;;\x1B\\", "?]8;;http://x?\\link?]8;;?\\"},
      {"a\rb\x7F", "a?b?"},
      // C1 controls as UTF-8 (U+009B is CSI), and bytes that are no UTF-8.
      {"\xC2\x9B" "31m", "?31m"},
      {"\x9B" "31m \xFF \xC3", "?31m ? ?"},
      {"\xED\xA0\x80", "???"},  // a surrogate
  };
  for (const auto& c : cases) EXPECT_EQ(ShowControls(c.text), c.shown) << c.text;
}

TEST(TerminalText, TheFilterShowsWholeLinesAndOnlyWhileItLives) {
  std::ostringstream out;
  {
    const ControlFilter filter(out, true);
    out << "vantry show: \"\x1B[2J" << "mail.eml\": cannot be read\n" << "\xC2" << "\x9B" << "x";
  }
  out << "\x1B";
  EXPECT_EQ(out.str(), "vantry show: \"?[2Jmail.eml\": cannot be read\n?x\x1B");
  std::ostringstream exact;
  {
    const ControlFilter off(exact, false);
    exact << "\x1B[1m";
  }
  EXPECT_EQ(exact.str(), "\x1B[1m");
}

}  // namespace
}  // namespace vantry::cli
