// compose_command.h: `vantry reply`, `reply-all`, `forward` and `new`: what
// Vantry composes in Outlook for a message file, through the real add-in
// module loaded as Outlook loads it (outlook_session.h).
#pragma once

#include "cli/command.h"

namespace vantry::cli {

extern const Command kReplyCommand;
extern const Command kReplyAllCommand;
extern const Command kForwardCommand;
extern const Command kNewCommand;

}  // namespace vantry::cli
