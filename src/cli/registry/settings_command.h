// settings_command.h: `vantry settings`, the stored settings: show them,
// change one, or remove them all.
#pragma once

#include "cli/command.h"

namespace vantry::cli {

extern const Command kSettingsCommand;

}  // namespace vantry::cli
