#include "cli/colour_terminal.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vantry::cli {
namespace {

StyledRun Styled(std::u16string text, std::optional<COLORREF> colour) {
  return {std::move(text), u"Arial", 10, colour};
}

std::string Write(const std::vector<StyledRun>& runs, TerminalColours colours,
                  bool terminal = false, int width = 0) {
  std::ostringstream out;
  TerminalWriter writer(out, colours, terminal, width);
  for (const StyledRun& run : runs) writer.Write(run);
  writer.Finish();
  return out.str();
}

TEST(ChooseTerminalColours, AsLsAndGrepDoWithTheColoursTheTerminalHas) {
  const TerminfoColours xterm{true, 8, false};
  const TerminfoColours sixteen{true, 16, false};
  const TerminfoColours tmux{true, 256, false};
  const TerminfoColours direct{true, 1 << 24, true};
  const TerminfoColours vt100{true, -1, false};
  const TerminfoColours unknown{};
  struct {
    ColourWhen when;
    bool terminal;
    ColourEnvironment environment;
    TerminalColours expected;
  } const cases[] = {
      {ColourWhen::Auto, true, {nullptr, "tmux-256color", nullptr, tmux}, TerminalColours::Palette256},
      {ColourWhen::Auto, false, {nullptr, "tmux-256color", nullptr, tmux}, TerminalColours::None},
      {ColourWhen::Auto, true, {"1", "tmux-256color", nullptr, tmux}, TerminalColours::None},
      {ColourWhen::Auto, true, {"", "tmux-256color", nullptr, tmux}, TerminalColours::Palette256},
      {ColourWhen::Auto, true, {nullptr, "dumb", nullptr, vt100}, TerminalColours::None},
      {ColourWhen::Auto, true, {nullptr, "vt100", nullptr, vt100}, TerminalColours::None},
      // Former fault: 256-colour codes on an 8-colour terminal, which neomutt
      // shows as black.
      {ColourWhen::Auto, true, {nullptr, "xterm", nullptr, xterm}, TerminalColours::Basic8},
      {ColourWhen::Always, false, {nullptr, "screen", nullptr, xterm}, TerminalColours::Basic8},
      {ColourWhen::Auto, true, {nullptr, "xterm-16color", nullptr, sixteen}, TerminalColours::Basic16},
      {ColourWhen::Auto, true, {nullptr, "xterm-direct", nullptr, direct}, TerminalColours::TrueColour},
      // COLORTERM gives 24-bit to a 256-colour terminal or an unknown one,
      // not to one of 8 colours (a COLORTERM inherited into screen, say).
      {ColourWhen::Auto, true, {nullptr, "tmux-256color", "truecolor", tmux}, TerminalColours::TrueColour},
      {ColourWhen::Auto, true, {nullptr, "nosuch", "24bit", unknown}, TerminalColours::TrueColour},
      {ColourWhen::Auto, true, {nullptr, "screen", "truecolor", xterm}, TerminalColours::Basic8},
      {ColourWhen::Auto, true, {nullptr, "tmux-256color", "yes", tmux}, TerminalColours::Palette256},
      // A terminal terminfo does not know, or one without colours asked for
      // them: the basic colours every colour terminal has.
      {ColourWhen::Auto, true, {}, TerminalColours::Basic8},
      {ColourWhen::Always, false, {"1", "dumb", nullptr, vt100}, TerminalColours::Basic8},
      {ColourWhen::Never, true, {nullptr, "tmux-256color", "truecolor", tmux}, TerminalColours::None},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseTerminalColours(c.when, c.terminal, c.environment), c.expected)
        << static_cast<int>(c.when) << " " << c.terminal << " "
        << (c.environment.term ? c.environment.term : "(no TERM)") << " "
        << (c.environment.colorterm ? c.environment.colorterm : "");
  }
  // --max-colors caps what the terminal has.
  const ColourEnvironment truecolor{nullptr, "tmux-256color", "truecolor", tmux};
  EXPECT_EQ(ChooseTerminalColours(ColourWhen::Always, true, truecolor, TerminalColours::Palette256),
            TerminalColours::Palette256);
  EXPECT_EQ(ChooseTerminalColours(ColourWhen::Always, true, truecolor, TerminalColours::Basic8),
            TerminalColours::Basic8);
}

TEST(LookUpTerminfoColours, DebiansTerminfoEntries) {
  // ncurses-base, which every Debian system has.
  EXPECT_EQ(LookUpTerminfoColours("xterm").colours, 8);
  EXPECT_EQ(LookUpTerminfoColours("screen").colours, 8);
  const TerminfoColours tmux = LookUpTerminfoColours("tmux-256color");
  EXPECT_TRUE(tmux.known);
  EXPECT_EQ(tmux.colours, 256);
  EXPECT_FALSE(tmux.direct);
  const TerminfoColours vt100 = LookUpTerminfoColours("vt100");
  EXPECT_TRUE(vt100.known);
  EXPECT_EQ(vt100.colours, -1);
  EXPECT_FALSE(LookUpTerminfoColours("no-such-terminal").known);
  EXPECT_FALSE(LookUpTerminfoColours("").known);
  EXPECT_FALSE(LookUpTerminfoColours(nullptr).known);
}

TEST(TerminalWriter, ColoursDefaultsAndLineEnds) {
  const std::vector<StyledRun> runs = {
      Styled(u"plain\r", RGB(0, 0, 0)),
      Styled(u"auto\r", std::nullopt),
      Styled(u"> one\r> two", RGB(0, 0, 255)),
      Styled(u" tail\r\r", RGB(0, 0, 0)),
  };
  EXPECT_EQ(Write(runs, TerminalColours::TrueColour),
            "plain\nauto\n\x1b[38;2;49;49;255m> one\x1b[0m\n\x1b[38;2;49;49;255m> two\x1b[0m tail\n\n");
  EXPECT_EQ(Write(runs, TerminalColours::Palette256),
            "plain\nauto\n\x1b[38;5;63m> one\x1b[0m\n\x1b[38;5;63m> two\x1b[0m tail\n\n");
  EXPECT_EQ(Write(runs, TerminalColours::Basic8),
            "plain\nauto\n\x1b[1;34m> one\x1b[0m\n\x1b[1;34m> two\x1b[0m tail\n\n");
  EXPECT_EQ(Write(runs, TerminalColours::None), "plain\nauto\n> one\n> two tail\n\n");
  EXPECT_EQ(Write({Styled(u"no end", RGB(255, 0, 0))}, TerminalColours::Palette256),
            "\x1b[38;5;196mno end\x1b[0m\n");
  EXPECT_EQ(Write({}, TerminalColours::Palette256), "");
}

TEST(TerminalWriter, HowTheRunsAreCutChangesNothing) {
  const std::vector<StyledRun> whole = {Styled(u"> quoted line\r> more\r", RGB(0, 0, 255)),
                                        Styled(u"text\r", RGB(0, 0, 0))};
  const std::vector<StyledRun> cut = {Styled(u"> quo", RGB(0, 0, 255)), Styled(u"ted line\r", RGB(0, 0, 255)),
                                      Styled(u"> more\r", RGB(0, 0, 255)), Styled(u"te", RGB(0, 0, 0)),
                                      Styled(u"xt\r", RGB(0, 0, 0))};
  for (TerminalColours colours : {TerminalColours::None, TerminalColours::Palette256}) {
    EXPECT_EQ(Write(whole, colours), Write(cut, colours));
  }
}

TEST(TerminalWriter, ControlCharactersCannotDriveTheTerminal) {
  const std::vector<StyledRun> runs = {Styled(u"a\x1b[31mb\tc\x07\x9b", RGB(0, 0, 255))};
  EXPECT_EQ(Write(runs, TerminalColours::Palette256), "\x1b[38;5;63ma?[31mb\tc??\x1b[0m\n");
  // Without colours into a file or a pipe the text is the text.
  EXPECT_EQ(Write(runs, TerminalColours::None), "a\x1b[31mb\tc\x07\xC2\x9B\n");
  // Former fault: a terminal without colours (NO_COLOR, TERM=dumb, --plain)
  // got the mail's escapes as they were.
  EXPECT_EQ(Write(runs, TerminalColours::None, /*terminal=*/true), "a?[31mb\tc??\n");
}

TEST(TerminalWriter, LinesCutToTheWidthEachInItsColour) {
  const COLORREF blue = RGB(0, 0, 255);
  const std::string b = "\x1b[1;34m";
  const std::string reset = "\x1b[0m";
  // Cut after the last blank that fits; a word longer than the width is cut
  // at the width; each screen line opens its colour again and closes it.
  EXPECT_EQ(Write({Styled(u"> one two three\r", blue)}, TerminalColours::Basic8, false, 9),
            b + "> one " + reset + "\n" + b + "two three" + reset + "\n");
  EXPECT_EQ(Write({Styled(u"> abcdefghij\r", blue)}, TerminalColours::Basic8, false, 6),
            b + "> " + reset + "\n" + b + "abcdef" + reset + "\n" + b + "ghij" + reset + "\n");
  // A line of two colours keeps both across the cut.
  EXPECT_EQ(Write({Styled(u"> aa", blue), Styled(u"a bbb\r", RGB(0, 0, 0))},
                  TerminalColours::Basic8, false, 6),
            b + "> aa" + reset + "a \nbbb\n");
  // Wide characters take two columns, combining marks none, a tab up to the
  // next stop; a line that fits is as it was.
  EXPECT_EQ(Write({Styled(u"\u65E5\u672C\u8A9E e\u0301e\r", std::nullopt)}, TerminalColours::None,
                  false, 7),
            "\u65E5\u672C\u8A9E \ne\u0301e\n");
  EXPECT_EQ(Write({Styled(u"a\tb\r", std::nullopt)}, TerminalColours::None, false, 9), "a\tb\n");
  EXPECT_EQ(Write({Styled(u"a\tbc\r", std::nullopt)}, TerminalColours::None, false, 9), "a\t\nbc\n");
  // Without a width nothing is cut.
  EXPECT_EQ(Write({Styled(u"> one two three\r", blue)}, TerminalColours::Basic8),
            b + "> one two three" + reset + "\n");
}

}  // namespace
}  // namespace vantry::cli
