#include <array>

#include "cli/command.h"
#include "cli/pattern_command.h"
#include "cli/reformat_command.h"

namespace vantry::cli {

std::span<const Command* const> Commands() {
  static const std::array<const Command*, 2> kCommands = {
      &kReformatCommand,
      &kPatternCommand,
  };
  return kCommands;
}

}  // namespace vantry::cli
