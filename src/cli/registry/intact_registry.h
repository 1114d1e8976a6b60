// intact_registry.h: the registry file checked before Outlook and the
// add-in use it. They read a damaged file for what reads and carry on, so a
// command that acts in Outlook on one would compose with settings quietly
// lost; the commands stop first instead and name the line to mend.
//
//   RequireIntactRegistry();   // CommandError: the registry file "..." is damaged at line 3 (...)
#pragma once

namespace vantry::cli {

// CommandError when the registry file (registry::HivePath) exists and cannot
// be read, or does not read whole; nothing when it reads or is missing.
void RequireIntactRegistry();

}  // namespace vantry::cli
