// type_library_registration.h: registering and unregistering the module's
// type library VantryLib.
//
// In the Windows build the library is the module's own type-library
// resource, registered with LoadTypeLibEx(REGKIND_REGISTER) and removed with
// UnRegisterTypeLib; for the User scope RegisterTypeLibForUser and
// UnRegisterTypeLibForUser, which keep it under the current user. While a
// registration of the other bitness is still there (`keep_shared`), only
// this bitness's file entry goes (TypeLib\{LIBID}\1.0\0\win32 or win64): the
// library's other keys and its interfaces' keys are shared. Here, where
// there are no type libraries, the same keys are written from
// resources/registration_data.h: TypeLib\{LIBID}\1.0 naming the module, and
// an Interface key for each dual interface.
#pragma once

#include <string>

#include "addin/registration_scope.h"
#include "addin/registry_script.h"
#include "platform/com/hresult.h"

namespace vantry::addin {

HRESULT RegisterTypeLibrary(const std::string& module_path, RegistrationScope scope,
                            const RegistryRoots& roots);
// A library that is not registered is not an error.
HRESULT UnregisterTypeLibrary(RegistrationScope scope, const RegistryRoots& roots,
                              bool keep_shared);

}  // namespace vantry::addin
