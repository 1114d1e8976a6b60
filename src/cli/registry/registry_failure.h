// registry_failure.h: a registry error of a change as the commands say it,
// "access denied", "the disk is full", "the file cannot be written there".
#pragma once

#include <string>

#include "platform/base/windef.h"

namespace vantry::cli {

std::string RegistryFailure(LONG status);

}  // namespace vantry::cli
