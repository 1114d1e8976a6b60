// register_command.h: `vantry register` and `vantry unregister`, the add-in
// module's DllRegisterServer and DllUnregisterServer as regsvr32 calls them.
#pragma once

#include "cli/command.h"

namespace vantry::cli {

extern const Command kRegisterCommand;
extern const Command kUnregisterCommand;

}  // namespace vantry::cli
