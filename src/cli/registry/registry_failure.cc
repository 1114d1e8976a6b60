#include "cli/registry/registry_failure.h"

#include "platform/registry/winreg.h"

namespace vantry::cli {

std::string RegistryFailure(LONG status) {
  switch (status) {
    case ERROR_ACCESS_DENIED: return "access denied";
    case ERROR_DISK_FULL: return "the disk is full";
    case ERROR_WRITE_FAULT: return "the file cannot be written there";
    default: return "error " + std::to_string(status);
  }
}

}  // namespace vantry::cli
