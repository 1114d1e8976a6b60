// server_exports.cc: the module's exports, as a COM client and regsvr32 call
// them: the four of an in-process server, and DllInstall.
// The Windows build exports them by their plain names (src/windows/vantry.def);
// here the shared object exports them for the host's loader.
//
// DllGetClassObject serves Cadrelle and CadrellePage, each through a
// ModuleClassFactory. DllCanUnloadNow answers S_OK only while the module's
// one count (module_lock.h) is 0: no add-in object, options page, server
// lock, explorer wrapper, inspector hook or subclassed window is alive.
#include "addin/cadrelle.h"
#include "addin/server_registration.h"
#include "module/module_class_factory.h"
#include "module/module_lock.h"
#include "platform/com/guid.h"
#include "platform/com/hresult_error.h"
#include "resources/type_library.h"
#include "settings_ui/cadrelle_page.h"

#if defined(_WIN32)
#define VANTRY_EXPORT
#else
#define VANTRY_EXPORT __attribute__((visibility("default")))
#endif

namespace {

HRESULT CreateCadrelle(REFIID riid, void** object) {
  ComPtr<vantry::addin::Cadrelle> addin;
  const HRESULT hr = NewComObject<vantry::addin::Cadrelle>(addin.GetAddressOf());
  if (FAILED(hr)) return hr;
  return addin->QueryInterface(riid, object);
}

}  // namespace

// CLASS_E_CLASSNOTAVAILABLE for a class the module does not serve, E_POINTER
// for a null `ppv`.
extern "C" VANTRY_EXPORT HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID rclsid, REFIID riid,
                                                                  LPVOID* ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  using vantry::module::ModuleClassFactory;
  ModuleClassFactory::Creator create = nullptr;
  if (IsEqualCLSID(rclsid, vantry::resources::kClsidCadrelle)) {
    create = &CreateCadrelle;
  } else if (IsEqualCLSID(rclsid, vantry::resources::kClsidCadrellePage)) {
    create = &vantry::settings::CreateCadrellePageInstance;
  } else {
    return CLASS_E_CLASSNOTAVAILABLE;
  }
  return ComBoundary([&] {
    ComPtr<ModuleClassFactory> factory;
    const HRESULT hr = NewComObject<ModuleClassFactory>(factory.GetAddressOf(), create);
    if (FAILED(hr)) return hr;
    return factory->QueryInterface(riid, ppv);
  });
}

extern "C" VANTRY_EXPORT HRESULT STDAPICALLTYPE DllCanUnloadNow() {
  return vantry::module::ModuleLockCount() == 0 ? S_OK : S_FALSE;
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
