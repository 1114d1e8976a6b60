// inproc_server.h: classes found through the registry.
//
// A class that no class object of the process answers for is looked up under
// HKEY_CLASSES_ROOT\CLSID\{clsid}\InprocServer32: its default value is the
// path of a shared object, which is loaded once (dlopen) and asked for the
// class object through its exported DllGetClassObject. CoFreeUnusedLibraries
// unloads every loaded server whose DllCanUnloadNow answers S_OK.
//
//   HKEY_CLASSES_ROOT\CLSID\{3E51D7B2-...}\InprocServer32 = "/usr/lib/vantry/libvantry.so"
//   HKEY_CLASSES_ROOT\Vantry.Cadrelle.1\CLSID = "{3E51D7B2-...}"
#pragma once

#include "platform/com/guid.h"

// The CLSID that HKEY_CLASSES_ROOT\<progid>\CLSID names. CO_E_CLASSSTRING
// when the ProgID is not registered or names no valid CLSID; E_INVALIDARG for
// null arguments.
HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, CLSID* lpclsid);

void CoFreeUnusedLibraries();

// The exports an in-process server offers.
using LPFNGETCLASSOBJECT = HRESULT (*)(REFCLSID, REFIID, LPVOID*);
using LPFNCANUNLOADNOW = HRESULT (*)();

namespace com_internal {

// The registry step of CoGetClassObject: REGDB_E_CLASSNOTREG without an
// InprocServer32 entry (or when the context excludes in-process servers),
// CO_E_DLLNOTFOUND when the shared object cannot be loaded, CO_E_ERRORINDLL
// when it exports no DllGetClassObject, else what DllGetClassObject returns.
HRESULT GetClassObjectFromRegistry(REFCLSID clsid, DWORD context, REFIID riid, LPVOID* ppv);

}  // namespace com_internal
