#include "cli/terminfo.h"

#include <unistd.h>

// term.h defines a macro for every capability name (lines, columns, ...),
// so it comes last and only here.
#include <curses.h>
#include <term.h>

namespace vantry::cli {
namespace {

// A terminal with this many colours takes any 24-bit colour.
constexpr int kDirectColours = 1 << 24;

}  // namespace

TerminfoColours LookUpTerminfoColours(const char* term) {
  if (term == nullptr || *term == '\0') return {};
  TERMINAL* const previous = cur_term;
  int error = 0;
  // With an error pointer, setupterm prints nothing and leaves the process
  // as it was when the entry is missing.
  if (setupterm(term, STDOUT_FILENO, &error) != OK) {
    set_curterm(previous);
    return {};
  }
  TerminfoColours found;
  found.known = true;
  const int colours = tigetnum(const_cast<char*>("colors"));
  found.colours = colours > 0 ? colours : -1;
  found.direct = tigetflag(const_cast<char*>("RGB")) > 0 || found.colours >= kDirectColours;
  TERMINAL* const ours = set_curterm(previous);
  del_curterm(ours);
  return found;
}

}  // namespace vantry::cli
