// server_registration.h: the registry entries of the in-process server, which
// DllRegisterServer and DllInstall write and DllUnregisterServer and
// DllInstall remove (resources/registration_data.h holds them as a script;
// registration_scope.h says where each scope puts them).
//
// Registration, in order: the AppID entries; the class entries of
// CadrellePage, then of Cadrelle with Outlook's add-in entry; the type
// library. InprocServer32 names the module's full path. Unregistration
// removes the classes and the type library first and the AppID entries last,
// each key from the deepest up and only once it has no subkeys left; the
// AppID and CLSID parents are never removed. A key that is already gone is
// not an error.
//
// A 32-bit and a 64-bit Vantry.dll can both be registered: each has its
// own CLSID entries (the registry keeps one view of them for each bitness)
// and both share the rest. Unregistering one while the other's add-in class
// is still registered, in the other view and for another file, removes only
// its own CLSID entries and its type library's file entry.
//
//   if (FAILED(RegisterServer())) ...   // the first failing registry call's code
//   InstallServer(true, RegistrationScope::User);   // DllInstall(TRUE, L"user")
#pragma once

#include <string>

#include "addin/registration_scope.h"
#include "platform/com/hresult.h"

namespace vantry::addin {

// S_OK, or the HRESULT of the first registry call that failed; the entries
// written before it stay.
HRESULT RegisterServer(RegistrationScope scope = RegistrationScope::Classic);
// The same with the module's path given (tests).
HRESULT RegisterServerAt(const std::string& module_path,
                         RegistrationScope scope = RegistrationScope::Classic);

// S_OK when every entry is gone or kept for its subkeys, else the HRESULT
// of the first removal that failed.
HRESULT UnregisterServer(RegistrationScope scope = RegistrationScope::Classic);
HRESULT UnregisterServerAt(const std::string& module_path,
                           RegistrationScope scope = RegistrationScope::Classic);

}  // namespace vantry::addin
