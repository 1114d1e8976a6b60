// message_command.h: `vantry message`, mail files loaded as the Outlook host
// loads them, each message printed as a property file (property_file.h).
#pragma once

#include "cli/command.h"

namespace vantry::cli {

extern const Command kMessageCommand;

}  // namespace vantry::cli
