// sniff_command.h: `vantry sniff`, the body format test of the add-in over
// message files, compressed RTF values and RTF files.
#pragma once

#include "cli/command.h"

namespace vantry::cli {

extern const Command kSniffCommand;

}  // namespace vantry::cli
