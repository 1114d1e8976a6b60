// server_registration.h: the registry entries of the in-process server, which
// DllRegisterServer writes and DllUnregisterServer removes
// (resources/registration_data.h holds them as a script).
//
// Registration, in order: the AppID entries; the class entries of
// CadrellePage, then of Cadrelle with Outlook's add-in entry under
// HKEY_CURRENT_USER (so Outlook loads the add-in for this user only); the
// type library. InprocServer32 names the module's full path. Unregistration
// removes the classes and the type library first and the AppID entries last,
// each key from the deepest up and only once it has no subkeys left; the
// AppID and CLSID parents are never removed. A key that is already gone is
// not an error.
//
//   if (FAILED(RegisterServer())) ...   // the first failing registry call's code
#pragma once

#include <string>

#include "platform/com/hresult.h"

namespace vantry::addin {

// S_OK, or the HRESULT of the first registry call that failed; the entries
// written before it stay.
HRESULT RegisterServer();
// The same with the module's path given (tests).
HRESULT RegisterServerAt(const std::string& module_path);

// S_OK when every entry is gone or kept for its subkeys, else the HRESULT
// of the first removal that failed.
HRESULT UnregisterServer();

}  // namespace vantry::addin
