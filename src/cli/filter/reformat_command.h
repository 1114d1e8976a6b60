// reformat_command.h: `vantry reformat`, the body rewrite as a text filter.
#pragma once

#include "cli/command.h"

namespace vantry::cli {

extern const Command kReformatCommand;

}  // namespace vantry::cli
