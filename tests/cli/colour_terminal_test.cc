#include "cli/colour_terminal.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vantry::cli {
namespace {

StyledRun Styled(std::u16string text, std::optional<COLORREF> colour) {
  return {std::move(text), u"Arial", 10, colour};
}

std::string Write(const std::vector<StyledRun>& runs, TerminalColours colours,
                  bool terminal = false) {
  std::ostringstream out;
  TerminalWriter writer(out, colours, terminal);
  for (const StyledRun& run : runs) writer.Write(run);
  writer.Finish();
  return out.str();
}

TEST(ChooseTerminalColours, AsLsAndGrepDo) {
  struct {
    ColourWhen when;
    bool terminal;
    ColourEnvironment environment;
    TerminalColours expected;
  } const cases[] = {
      {ColourWhen::Auto, true, {}, TerminalColours::Palette256},
      {ColourWhen::Auto, false, {}, TerminalColours::None},
      {ColourWhen::Auto, true, {"1", nullptr, nullptr}, TerminalColours::None},
      {ColourWhen::Auto, true, {"", nullptr, nullptr}, TerminalColours::Palette256},
      {ColourWhen::Auto, true, {nullptr, "dumb", nullptr}, TerminalColours::None},
      {ColourWhen::Auto, true, {nullptr, "xterm", "truecolor"}, TerminalColours::TrueColour},
      {ColourWhen::Auto, true, {nullptr, nullptr, "24bit"}, TerminalColours::TrueColour},
      {ColourWhen::Auto, true, {nullptr, nullptr, "yes"}, TerminalColours::Palette256},
      {ColourWhen::Always, false, {"1", "dumb", nullptr}, TerminalColours::Palette256},
      {ColourWhen::Always, false, {nullptr, nullptr, "truecolor"}, TerminalColours::TrueColour},
      {ColourWhen::Never, true, {nullptr, nullptr, "truecolor"}, TerminalColours::None},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseTerminalColours(c.when, c.terminal, c.environment), c.expected)
        << static_cast<int>(c.when) << " " << c.terminal;
  }
}

TEST(NearestPaletteColour, CubeAndGrayRamp) {
  struct {
    COLORREF colour;
    int index;
  } const cases[] = {
      {RGB(0, 0, 0), 16},         {RGB(255, 255, 255), 231}, {RGB(255, 0, 0), 196},
      {RGB(0, 0, 255), 21},       {RGB(0, 147, 0), 28},      {RGB(128, 128, 128), 244},
      {RGB(238, 238, 238), 255},  {RGB(95, 135, 175), 67},   {RGB(8, 8, 8), 232},
      {RGB(60, 179, 113), 71},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NearestPaletteColour(c.colour), c.index) << std::hex << c.colour;
  }
}

TEST(TerminalWriter, ColoursDefaultsAndLineEnds) {
  const std::vector<StyledRun> runs = {
      Styled(u"plain\r", RGB(0, 0, 0)),
      Styled(u"auto\r", std::nullopt),
      Styled(u"> one\r> two", RGB(0, 0, 255)),
      Styled(u" tail\r\r", RGB(0, 0, 0)),
  };
  EXPECT_EQ(Write(runs, TerminalColours::TrueColour),
            "plain\nauto\n\x1b[38;2;0;0;255m> one\x1b[0m\n\x1b[38;2;0;0;255m> two\x1b[0m tail\n\n");
  EXPECT_EQ(Write(runs, TerminalColours::Palette256),
            "plain\nauto\n\x1b[38;5;21m> one\x1b[0m\n\x1b[38;5;21m> two\x1b[0m tail\n\n");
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
  EXPECT_EQ(Write(runs, TerminalColours::Palette256), "\x1b[38;5;21ma?[31mb\tc??\x1b[0m\n");
  // Without colours into a file or a pipe the text is the text.
  EXPECT_EQ(Write(runs, TerminalColours::None), "a\x1b[31mb\tc\x07\xC2\x9B\n");
  // Former fault: a terminal without colours (NO_COLOR, TERM=dumb, --plain)
  // got the mail's escapes as they were.
  EXPECT_EQ(Write(runs, TerminalColours::None, /*terminal=*/true), "a?[31mb\tc??\n");
}

}  // namespace
}  // namespace vantry::cli
