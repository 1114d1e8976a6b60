#include <array>

#include "cli/command.h"
#include "cli/pattern_command.h"
#include "cli/reformat_command.h"
#include "cli/registry_command.h"
#include "cli/settings_command.h"

namespace vantry::cli {

std::span<const Command* const> Commands() {
  static const std::array<const Command*, 4> kCommands = {
      &kReformatCommand,
      &kPatternCommand,
      &kRegistryCommand,
      &kSettingsCommand,
  };
  return kCommands;
}

}  // namespace vantry::cli
