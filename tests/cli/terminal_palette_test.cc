#include "cli/terminal_palette.h"

#include <gtest/gtest.h>

#include "settings/quote_settings.h"

namespace vantry::cli {
namespace {

double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

TEST(ReadableColour, EveryLevelStandsOutOnBlackAndOnWhite) {
  // The default style of each quoting level, and the extremes a user may
  // pick: all come out readable on both backgrounds, hue kept.
  settings::QuoteSettings settings;
  std::vector<COLORREF> colours = {RGB(0, 0, 1), RGB(255, 255, 255), RGB(255, 255, 0),
                                   RGB(0, 0, 128), RGB(128, 128, 128)};
  for (int level = 1; level <= 6; ++level) {
    colours.push_back(settings.Style(settings.ElementForLevel(level)).ForeColor);
  }
  for (COLORREF colour : colours) {
    const double l = RelativeLuminance(ReadableColour(colour));
    EXPECT_GE(Contrast(l, 0.0), kMinContrast) << std::hex << colour;
    EXPECT_GE(Contrast(l, 1.0), kMinContrast) << std::hex << colour;
  }
  // A colour that is readable already stays; pure blue gets lighter, still blue.
  EXPECT_EQ(ReadableColour(RGB(0, 147, 0)), RGB(0, 147, 0));
  const COLORREF blue = ReadableColour(RGB(0, 0, 255));
  EXPECT_EQ(GetBValue(blue), 255);
  EXPECT_GT(GetBValue(blue), 4 * GetRValue(blue));
  EXPECT_EQ(GetRValue(blue), GetGValue(blue));
}

TEST(NearestPaletteColour, ReadableCubeAndGrayRampEntries) {
  struct {
    COLORREF colour;
    int index;
  } const cases[] = {
      {RGB(0, 147, 0), 28},        // readable as it is: its own cube entry
      {RGB(95, 135, 175), 67},     {RGB(128, 128, 128), 244},
      {RGB(0, 0, 255), 63},        // former fault: 21, dark blue on a black background
      {RGB(255, 0, 0), 196},
      {RGB(255, 255, 255), 246},   // never the background: a mid gray
      {RGB(8, 8, 8), 59},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NearestPaletteColour(c.colour), c.index) << std::hex << c.colour;
  }
}

TEST(NearestBasicColour, TheHueNeverBlackWhiteOrGray) {
  struct {
    COLORREF colour;
    BasicColour eight;
    BasicColour sixteen;
  } const cases[] = {
      // The default levels: blue, green, blue, green, blue, cyan.
      {RGB(0, 0, 255), {34, true}, {94, false}},
      {RGB(0, 147, 0), {32, false}, {32, false}},
      {RGB(123, 123, 192), {34, true}, {94, false}},
      {RGB(60, 179, 113), {32, false}, {32, false}},
      {RGB(125, 158, 192), {34, true}, {94, false}},
      {RGB(104, 131, 139), {36, false}, {36, false}},
      {RGB(255, 0, 0), {31, false}, {91, false}},
      {RGB(200, 0, 200), {35, false}, {35, false}},
      {RGB(128, 128, 0), {33, false}, {33, false}},
      // Grays have no basic colour: the terminal's own text colour shows them.
      {RGB(128, 128, 128), {}, {}},
      {RGB(255, 255, 255), {}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NearestBasicColour(c.colour, false), c.eight) << std::hex << c.colour;
    EXPECT_EQ(NearestBasicColour(c.colour, true), c.sixteen) << std::hex << c.colour;
  }
}

TEST(TerminalColourEscape, EachKindOfTerminal) {
  EXPECT_EQ(TerminalColourEscape(RGB(0, 147, 0), TerminalColours::Basic8), "\x1b[32m");
  EXPECT_EQ(TerminalColourEscape(RGB(0, 0, 255), TerminalColours::Basic8), "\x1b[1;34m");
  EXPECT_EQ(TerminalColourEscape(RGB(0, 0, 255), TerminalColours::Basic16), "\x1b[94m");
  EXPECT_EQ(TerminalColourEscape(RGB(0, 0, 255), TerminalColours::Palette256), "\x1b[38;5;63m");
  EXPECT_EQ(TerminalColourEscape(RGB(0, 147, 0), TerminalColours::TrueColour),
            "\x1b[38;2;0;147;0m");
  for (TerminalColours colours : {TerminalColours::None, TerminalColours::Basic8,
                                  TerminalColours::Palette256, TerminalColours::TrueColour}) {
    EXPECT_EQ(TerminalColourEscape(RGB(0, 0, 0), colours), "");
  }
  EXPECT_EQ(TerminalColourEscape(RGB(0, 147, 0), TerminalColours::None), "");
}

}  // namespace
}  // namespace vantry::cli
