// colour_terminal.h: the body as terminal text, with or without colour
// escapes, and the choice between them that `vantry colour` makes the way
// ls and grep do (--color=auto|always|never, NO_COLOR, TERM=dumb).
//
//   TerminalColours colours = ChooseTerminalColours(ColourWhen::Auto, isatty(1), Environment());
//   TerminalWriter writer(std::cout, colours);
//   for (const StyledRun& run : runs) writer.Write(run);
//   writer.Finish();
//
// With colours, each line's text goes out in its run's colour, as a 24-bit
// escape (COLORTERM says truecolor or 24bit) or as the nearest of the 256
// palette colours (the 6x6x6 cube and the gray ramp; the first 16, which each
// terminal paints its own way, are never chosen). Black and the automatic
// colour are the text's default colour: they get no escape, so the
// terminal's own foreground shows them, readable on a dark background too.
// Every colour is reset before each line end and at the end. Control
// characters of the text (tab excepted) are written as "?" whenever the
// output is coloured or is a terminal, so the body cannot drive the
// terminal; without colours into a file or a pipe the text goes out as it
// is. Paragraph marks become line feeds; the output ends with one.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "cli/colour_writer.h"

namespace vantry::cli {

enum class ColourWhen { Auto, Always, Never };

enum class TerminalColours { None, Palette256, TrueColour };

// The variables the choice reads; null when unset.
struct ColourEnvironment {
  const char* no_color = nullptr;
  const char* term = nullptr;
  const char* colorterm = nullptr;
};

// The process's own NO_COLOR, TERM and COLORTERM.
ColourEnvironment Environment();

// Always: colours whatever the rest says. Never: none. Auto: colours only
// when standard output is a terminal, NO_COLOR is unset or empty and TERM is
// not "dumb". Colours are TrueColour when COLORTERM is "truecolor" or
// "24bit", else Palette256.
TerminalColours ChooseTerminalColours(ColourWhen when, bool output_is_terminal,
                                      const ColourEnvironment& environment);

// The palette index (16 to 255) nearest to the colour.
std::uint8_t NearestPaletteColour(COLORREF colour);

class TerminalWriter : public ColourWriter {
 public:
  // `output_is_terminal`: `out` goes to a terminal (isatty).
  TerminalWriter(std::ostream& out, TerminalColours colours, bool output_is_terminal = false)
      : out_(out),
        colours_(colours),
        hide_controls_(colours != TerminalColours::None || output_is_terminal) {}

  void Write(const StyledRun& run) override;
  void Finish() override;

 private:
  // The escape that selects the colour; empty for the default colour.
  std::string EscapeFor(const std::optional<COLORREF>& colour) const;
  void WriteLinePiece(std::u16string_view text, const std::string& escape);
  void EndLine();

  std::ostream& out_;
  TerminalColours colours_;
  bool hide_controls_;  // control characters written as "?"
  std::string active_;  // the escape in force on the current line
  bool line_open_ = false;  // text written since the last line end
  std::u16string safe_;  // a line with its control characters replaced
  std::string bytes_;    // a line in UTF-8
  // The escape of the last run's colour.
  bool escape_made_ = false;
  std::optional<COLORREF> escape_colour_;
  std::string escape_;
};

}  // namespace vantry::cli
