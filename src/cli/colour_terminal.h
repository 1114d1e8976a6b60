// colour_terminal.h: the body as terminal text, with or without colour
// escapes, and the choice between them that `vantry colour` makes the way
// ls and grep do (--color=auto|always|never, NO_COLOR, TERM=dumb), with as
// many colours as the terminal has.
//
//   TerminalColours colours = ChooseTerminalColours(ColourWhen::Auto, isatty(1), Environment());
//   TerminalWriter writer(std::cout, colours);
//   for (const StyledRun& run : runs) writer.Write(run);
//   writer.Finish();
//
// With colours, each line's text goes out in its run's colour, as the
// terminal's kind of colour shows it (terminal_palette.h). Black and the
// automatic colour are the text's default colour: they get no escape, so
// the terminal's own foreground shows them. Every colour is reset before
// each line end and at the end, and set again on the next line, so that a
// pager that shows any one line shows it in its colour. Given a width, a
// line longer than it is cut into lines that fit (at its last blank that
// fits, else at the width), each coloured on its own: a pager that wraps a
// long line itself (neomutt) shows the rest of it uncoloured. Control
// characters of the text (tab excepted) are written as "?" whenever the
// output is coloured or is a terminal, so the body cannot drive the
// terminal; without colours into a file or a pipe the text goes out as it
// is. Paragraph marks become line feeds; the output ends with one.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "cli/colour_writer.h"
#include "cli/terminal_palette.h"
#include "cli/terminfo.h"

namespace vantry::cli {

enum class ColourWhen { Auto, Always, Never };

// The variables the choice reads (null when unset), and what terminfo says
// of TERM.
struct ColourEnvironment {
  const char* no_color = nullptr;
  const char* term = nullptr;
  const char* colorterm = nullptr;
  TerminfoColours terminfo;
};

// The process's own NO_COLOR, TERM and COLORTERM, and TERM's terminfo entry.
ColourEnvironment Environment();

// Never: no colours. Auto: colours only when standard output is a
// terminal, NO_COLOR is unset or empty, TERM is not "dumb" and its terminfo
// entry does not say it has no colours. Always: colours whatever the rest
// says. How many: as terminfo says for TERM (24-bit where it has the RGB
// flag; 256, 16 or 8 by its "colors"); COLORTERM "truecolor" or "24bit"
// gives 24-bit on a terminal of 256 colours (the usual way terminals
// say they take them) or one terminfo does not know; a terminal that
// terminfo does not know, or that has no colours, gets the 8 basic colours
// that every colour terminal has. Never more than `most`.
TerminalColours ChooseTerminalColours(ColourWhen when, bool output_is_terminal,
                                      const ColourEnvironment& environment,
                                      TerminalColours most = TerminalColours::TrueColour);

// The columns a character takes on a terminal: 0 for combining marks, 2 for
// wide (East Asian) ones, 1 for the rest.
int CharacterColumns(char32_t c);

class TerminalWriter : public ColourWriter {
 public:
  // `output_is_terminal`: `out` goes to a terminal (isatty). `width`: cut
  // longer lines to it (0 for no cutting).
  TerminalWriter(std::ostream& out, TerminalColours colours, bool output_is_terminal = false,
                 int width = 0)
      : out_(out),
        colours_(colours),
        hide_controls_(colours != TerminalColours::None || output_is_terminal),
        width_(width) {}

  void Write(const StyledRun& run) override;
  void Finish() override;

 private:
  // A stretch of one line in one colour.
  struct Piece {
    std::string escape;
    std::u16string text;
  };

  void WriteLinePiece(std::u16string_view text, const std::string& escape);
  void EndLine();
  // Writes pieces of the current line, switching colours as they change.
  void Emit(const std::string& escape, std::u16string_view text);
  // Writes the held line cut into lines of at most width_ columns.
  void EmitCut();
  void EndScreenLine();

  std::ostream& out_;
  TerminalColours colours_;
  bool hide_controls_;  // control characters written as "?"
  int width_;
  std::string active_;  // the escape in force on the current line
  bool line_open_ = false;  // text written since the last line end
  std::vector<Piece> held_;  // the current line, when lines are cut
  std::u16string safe_;  // a line with its control characters replaced
  std::string bytes_;    // a line in UTF-8
  // The escape of the last run's colour.
  bool escape_made_ = false;
  std::optional<COLORREF> escape_colour_;
  std::string escape_;
};

}  // namespace vantry::cli
