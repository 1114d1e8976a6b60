#include <array>

#include "cli/command.h"
#include "cli/reformat_command.h"
#include "cli/registry_command.h"
#include "cli/settings_command.h"
#include "cli/template_command.h"

namespace vantry::cli {

std::span<const Command* const> Commands() {
  static const std::array<const Command*, 4> kCommands = {
      &kReformatCommand,
      &kRegistryCommand,
      &kSettingsCommand,
      &kTemplateCommand,
  };
  return kCommands;
}

}  // namespace vantry::cli
