// level_colours.h: the colour a line of each quoting level has on a
// 256-colour terminal after `vantry colour --ansi` (or the commands that
// print the same way), and a check of a line of a screen against it.
//
//   ExpectLineColour(screen, "> Sam, the chart on page four", 1);
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "cli/colour_terminal.h"
#include "e2e/terminal_screen.h"
#include "settings/quote_settings.h"

namespace vantry::e2e {

// With the default settings; none (the terminal's own) for black, as for the
// non-quoted text.
inline Foreground LevelColour(int level) {
  settings::QuoteSettings settings;
  const COLORREF colour = settings.Style(settings.ElementForLevel(level)).ForeColor;
  if (colour == 0) return {};
  return Foreground::Palette(cli::NearestPaletteColour(colour));
}

// The first line of `screen` holding `text` shows it in the colour of `level`.
inline void ExpectLineColour(const TerminalScreen& screen, const std::string& text, int level) {
  const ScreenLine* line = screen.FindLine(text);
  ASSERT_NE(line, nullptr) << "no line with \"" << text << "\"\n" << screen.Text();
  const Foreground colour = line->ColourAt(line->text.find(text));
  EXPECT_EQ(colour, LevelColour(level))
      << "\"" << text << "\" is " << Describe(colour) << ", level " << level << " is "
      << Describe(LevelColour(level));
}

}  // namespace vantry::e2e
