// show_command.h: `vantry show`, a message file in Outlook's reading pane as
// Vantry's add-in colours it.
#pragma once

#include "cli/command.h"

namespace vantry::cli {

extern const Command kShowCommand;

}  // namespace vantry::cli
