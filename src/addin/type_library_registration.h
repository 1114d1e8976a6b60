// type_library_registration.h: registering and unregistering the module's
// type library VantryLib.
//
// In the Windows build the library is the module's own type-library
// resource, registered with LoadTypeLibEx(REGKIND_REGISTER) and removed with
// UnRegisterTypeLib. Here, where there are no type libraries, the same keys
// are written from resources/registration_data.h: TypeLib\{LIBID}\1.0 naming
// the module, and an Interface key for each dual interface.
#pragma once

#include <string>

#include "platform/com/hresult.h"

namespace vantry::addin {

HRESULT RegisterTypeLibrary(const std::string& module_path);
// A library that is not registered is not an error.
HRESULT UnregisterTypeLibrary();

}  // namespace vantry::addin
