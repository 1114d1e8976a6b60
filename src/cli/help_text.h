// help_text.h: a command's help text read as the parts of a manual page.
//
// The help texts that `vantry COMMAND --help` prints are the one source of
// the manual pages and the shell completions, so that the three cannot
// disagree. A help text is plain text in blocks separated by empty lines:
//
//   usage: vantry reformat [OPTIONS] [FILE...]     the synopsis (one or more
//          vantry reformat --version               lines, the later ones
//                                                  indented under the first)
//   Rewrites a reply's body ...                    description paragraphs;
//     an indented line                             indented lines stand as
//                                                  written (a list, a sample)
//   options:                                       a section: "options",
//     -w N, --wrap N   wrap width ...              "exit status", "example",
//                      (continued)                 "examples", "environment"
//                                                  or "files", its text on
//   exit status: 0 when ...                        the heading's line or under
//   examples: vantry reformat -w 72 mail.txt       it
//
// Entries of "options" (and of "environment" and "files") are a term at two
// blanks from the margin and its description in a column of its own; the
// description column is where the entries' continuation lines start.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantry::cli {

// A term and its description: an option, an environment variable, a file.
struct HelpEntry {
  std::string term;         // "-w N, --wrap N"
  std::string description;  // its lines joined by blanks
};

// A paragraph of running text, or lines that stand as written.
struct HelpParagraph {
  bool verbatim = false;
  std::vector<std::string> lines;  // verbatim lines keep their indentation
};

struct HelpText {
  std::vector<std::string> usage;             // "vantry reformat [OPTIONS] [FILE...]"
  std::vector<HelpParagraph> description;
  std::vector<HelpEntry> options;
  std::vector<HelpParagraph> exit_status;
  std::vector<HelpEntry> environment;
  std::vector<HelpEntry> files;
  std::vector<std::string> examples;          // one command line each, as written
};

// Reads `help` into its parts. Text that fits no section is description.
HelpText ParseHelpText(std::string_view help);

// The options that `entries` name, as a shell completes them: "-w", "--wrap",
// "--color=" (an option written with "=VALUE" keeps its "=").
std::vector<std::string> OptionNames(const std::vector<HelpEntry>& entries);

// Whether the option `name` of `entries` takes a separate value word
// ("--wrap N" does, "--color=WHEN" and "--plain" do not), and that value's
// placeholder ("N"); empty when it takes none.
std::string OptionValueName(const std::vector<HelpEntry>& entries, std::string_view name);

}  // namespace vantry::cli
