#include "cli/colour/colour_command.h"
#include "cli/command.h"
#include "cli/filter/pattern_command.h"
#include "cli/filter/reformat_command.h"
#include "cli/filter/sniff_command.h"
#include "cli/filter/template_command.h"
#include "cli/mail/compose_command.h"
#include "cli/mail/message_command.h"
#include "cli/mail/show_command.h"
#include "cli/outlook/options_command.h"
#include "cli/registry/register_command.h"
#include "cli/registry/registry_command.h"
#include "cli/registry/settings_command.h"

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
