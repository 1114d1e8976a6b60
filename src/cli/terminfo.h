// terminfo.h: what the terminfo database says of a terminal's colours.
//
// The terminal is named as $TERM names it; the entry is found where the
// system's terminfo library looks ($TERMINFO, ~/.terminfo, $TERMINFO_DIRS,
// then Debian's ncurses-base folders).
//
//   TerminfoColours xterm = LookUpTerminfoColours("xterm");   // {8, false}
//   LookUpTerminfoColours("nosuchterm").known == false
#pragma once

namespace vantry::cli {

struct TerminfoColours {
  bool known = false;   // the database has an entry for the terminal
  int colours = -1;     // its "colors" capability, -1 when it has none
  bool direct = false;  // it takes 24-bit colours ("RGB", or 2^24 colours)
};

// Null or empty `term` is an unknown terminal.
TerminfoColours LookUpTerminfoColours(const char* term);

}  // namespace vantry::cli
