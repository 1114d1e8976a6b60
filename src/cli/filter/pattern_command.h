// pattern_command.h: `vantry pattern`, the pattern dialect on the command line.
#pragma once

#include "cli/command.h"

namespace vantry::cli {

extern const Command kPatternCommand;

}  // namespace vantry::cli
