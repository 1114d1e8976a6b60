// options_command.h: `vantry options`, Vantry's tab of Outlook's Options
// dialog and the three dialogs it opens, listed and changed through the
// host as a person uses them.
#pragma once

#include "cli/command.h"

namespace vantry::cli {

extern const Command kOptionsCommand;

}  // namespace vantry::cli
