// shell_completion.h: bash and zsh completion scripts for vantry, written
// from the commands' help texts (help_text.h), so that what the shells offer
// is what the help lists.
//
// Each command completes its options (from "options:"), an option's value
// where the value is a file (FILE, DIR, MODULE, TEMPLATE-FILE) or one of a
// few words (kOptionValues), its operands from its usage lines (subcommand
// words such as "registry export", files for FILE...), and `vantry help`
// the command names.
//
//   std::vector<CompletedCommand> commands = ...;  // name and help of each
//   std::string bash = BashCompletion(commands);   // share/bash-completion/completions/vantry
//   std::string zsh = ZshCompletion(commands);     // share/zsh/vendor-completions/_vantry
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/help_text.h"

namespace vantry::cli {

struct CompletedCommand {
  std::string name;
  std::string summary;
  HelpText help;
};

// The words an option's value is one of, for the options whose help names
// them in prose.
struct OptionValues {
  std::string_view option;  // as OptionNames gives it: "--color=", "--prefix-letters"
  std::string_view words;   // blank-separated
};
inline constexpr OptionValues kOptionValues[] = {
    {"--color=", "auto always never"},
    {"--prefix-letters", "front remove keep"},
};

std::string BashCompletion(std::span<const CompletedCommand> commands);
std::string ZshCompletion(std::span<const CompletedCommand> commands);

}  // namespace vantry::cli
