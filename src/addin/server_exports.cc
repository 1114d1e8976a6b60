// server_exports.cc: the module's exports, as a COM client and regsvr32 call
// them: the four of an in-process server, and DllInstall.
// The Windows build exports them by their plain names (src/windows/vantry.def);
// here the shared object exports them for the host's loader.
//
// DllGetClassObject serves Cadrelle and CadrellePage. DllCanUnloadNow
// answers S_OK only while no add-in object, options page, server lock,
// explorer wrapper or inspector hook is alive.
#include "addin/module_lock.h"
#include "addin/server_class_factory.h"
#include "addin/server_registration.h"
#include "editor/attached_count.h"
#include "platform/com/guid.h"
#include "platform/com/hresult_error.h"
#include "settings/cadrelle_page.h"

#if defined(_WIN32)
#define VANTRY_EXPORT
#else
#define VANTRY_EXPORT __attribute__((visibility("default")))
#endif

extern "C" VANTRY_EXPORT HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID rclsid, REFIID riid,
                                                                  LPVOID* ppv) {
  return ComBoundary([&] { return vantry::addin::GetServerClassObject(rclsid, riid, ppv); });
}

extern "C" VANTRY_EXPORT HRESULT STDAPICALLTYPE DllCanUnloadNow() {
  return vantry::addin::ModuleLockCount() == 0 && vantry::editor::AttachedCount() == 0 &&
                 !vantry::settings::CadrellePagesInUse()
             ? S_OK
             : S_FALSE;
}

extern "C" VANTRY_EXPORT HRESULT STDAPICALLTYPE DllRegisterServer() {
  return ComBoundary([] { return vantry::addin::RegisterServer(); });
}

extern "C" VANTRY_EXPORT HRESULT STDAPICALLTYPE DllUnregisterServer() {
  return ComBoundary([] { return vantry::addin::UnregisterServer(); });
}

// regsvr32 /n /i:user or /i:machine (registration_scope.h); /u removes.
extern "C" VANTRY_EXPORT HRESULT STDAPICALLTYPE DllInstall(BOOL bInstall, LPCWSTR pszCmdLine) {
  return ComBoundary([&] {
    vantry::addin::RegistrationScope scope = vantry::addin::RegistrationScope::Classic;
    const HRESULT hr = vantry::addin::ParseInstallCommandLine(
        reinterpret_cast<const char16_t*>(pszCmdLine), &scope);
    if (FAILED(hr)) return hr;
    return bInstall ? vantry::addin::RegisterServer(scope) : vantry::addin::UnregisterServer(scope);
  });
}
