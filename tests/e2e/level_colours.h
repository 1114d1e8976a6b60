// level_colours.h: the colour a line of each quoting level has on a terminal
// after `vantry colour --ansi` (or the commands that print the same way),
// and a check of a line of a screen against it.
//
//   ExpectLineColour(screen, "> Sam, the chart on page four", 1);
//   ExpectLineColour(screen, "> Sam, the chart on page four", 1, cli::TerminalColours::Basic8);
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "cli/terminal_palette.h"
#include "e2e/terminal_screen.h"
#include "settings/quote_settings.h"

namespace vantry::e2e {

// With the default settings, on a terminal of that many colours; none (the
// terminal's own) for black, as for the non-quoted text.
inline Foreground LevelColour(int level,
                              cli::TerminalColours colours = cli::TerminalColours::Palette256) {
  settings::QuoteSettings settings;
  const COLORREF colour = settings.Style(settings.ElementForLevel(level)).ForeColor;
  if (colour == 0) return {};
  switch (colours) {
    case cli::TerminalColours::TrueColour: {
      const COLORREF readable = cli::ReadableColour(colour);
      return {Foreground::Kind::TrueColour, static_cast<std::uint32_t>(GetRValue(readable)) << 16 |
                                                static_cast<std::uint32_t>(GetGValue(readable)) << 8 |
                                                GetBValue(readable)};
    }
    case cli::TerminalColours::Palette256:
      return Foreground::Palette(cli::NearestPaletteColour(colour));
    default: {
      // SGR 31 to 36 are palette colours 1 to 6, 91 to 96 are 9 to 14.
      const int code =
          cli::NearestBasicColour(colour, colours == cli::TerminalColours::Basic16).code;
      return Foreground::Palette(static_cast<std::uint32_t>(code >= 90 ? code - 90 + 8 : code - 30));
    }
  }
}

// The first line of `screen` holding `text` shows it in the colour of `level`.
inline void ExpectLineColour(const TerminalScreen& screen, const std::string& text, int level,
                             cli::TerminalColours colours = cli::TerminalColours::Palette256) {
  const ScreenLine* line = screen.FindLine(text);
  ASSERT_NE(line, nullptr) << "no line with \"" << text << "\"\n" << screen.Text();
  const Foreground colour = line->ColourAt(line->text.find(text));
  EXPECT_EQ(colour, LevelColour(level, colours))
      << "\"" << text << "\" is " << Describe(colour) << ", level " << level << " is "
      << Describe(LevelColour(level, colours));
}

}  // namespace vantry::e2e
