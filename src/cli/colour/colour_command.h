// colour_command.h: `vantry colour`, a message body coloured as the reading
// pane shows it, written as HTML, terminal colours or plain text.
#pragma once

#include "cli/command.h"

namespace vantry::cli {

extern const Command kColourCommand;

}  // namespace vantry::cli
