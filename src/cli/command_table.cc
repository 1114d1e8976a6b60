#include "cli/colour_command.h"
#include "cli/command.h"
#include "cli/compose_command.h"
#include "cli/message_command.h"
#include "cli/options_command.h"
#include "cli/pattern_command.h"
#include "cli/register_command.h"
#include "cli/reformat_command.h"
#include "cli/registry_command.h"
#include "cli/settings_command.h"
#include "cli/show_command.h"
#include "cli/sniff_command.h"
#include "cli/template_command.h"

namespace vantry::cli {

std::span<const Command* const> Commands() {
  static const Command* const kCommands[] = {
      &kReplyCommand,
      &kReplyAllCommand,
      &kForwardCommand,
      &kNewCommand,
      &kShowCommand,
      &kOptionsCommand,
      &kRegisterCommand,
      &kUnregisterCommand,
      &kReformatCommand,
      &kColourCommand,
      &kPatternCommand,
      &kRegistryCommand,
      &kSettingsCommand,
      &kSniffCommand,
      &kTemplateCommand,
      &kMessageCommand,
      &kHelpCommand,
  };
  return kCommands;
}

}  // namespace vantry::cli
