// template_command.h: `vantry template`, a message template expanded against
// two items given as property files, the way a user tries a template out.
#pragma once

#include "cli/command.h"

namespace vantry::cli {

extern const Command kTemplateCommand;

}  // namespace vantry::cli
