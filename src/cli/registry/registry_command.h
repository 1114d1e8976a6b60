// registry_command.h: `vantry registry`, the hive file as text: export it,
// import (merge) a file of the same form.
#pragma once

#include "cli/command.h"

namespace vantry::cli {

extern const Command kRegistryCommand;

}  // namespace vantry::cli
