// man_page.h: a manual page in the man(7) macros, written from a command's
// help text (help_text.h), so that the help and the manual say the same.
//
//   ManPage page{"vantry-reformat", "rewrite a reply body", ParseHelpText(help)};
//   page.see_also = {"vantry(1)"};
//   std::string roff = WriteManPage(page, "vantry 0.1.0", "2027-01-03");
//
// The page has the sections NAME, SYNOPSIS, DESCRIPTION, then those the
// help has: OPTIONS, COMMANDS, EXIT STATUS, ENVIRONMENT, FILES, EXAMPLES,
// and SEE ALSO. Text is escaped for roff (backslashes, leading dots and
// quotes, minus signs, characters outside ASCII as \[uXXXX]), so that any
// help text gives a page that groff and mandoc read without a warning.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/help_text.h"

namespace vantry::cli {

struct ManPage {
  std::string name;                // "vantry-reformat": the page is vantry-reformat(1)
  std::string summary;             // the NAME line's text after the dash
  HelpText help;
  std::vector<HelpEntry> commands;  // the COMMANDS section (vantry(1) only)
  std::vector<std::string> see_also;  // "vantry(1)", "neomutt(1)", ...
};

// The page in section 1; `source` is its footer ("vantry 0.1.0"), `date`
// its date (YYYY-MM-DD).
std::string WriteManPage(const ManPage& page, std::string_view source, std::string_view date);

// `text` as roff text: safe to stand anywhere on a text line.
std::string RoffText(std::string_view text);

}  // namespace vantry::cli
