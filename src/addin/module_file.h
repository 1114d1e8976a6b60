// module_file.h: ModuleFileName, the full path of the module this code is
// linked into (Vantry.dll, or the shared object here), as registration
// writes it into InprocServer32.
#pragma once

#include <string>

namespace vantry::addin {

// Raises HResultError with the system's failure.
std::string ModuleFileName();

}  // namespace vantry::addin
