// server_exports.cc: the module's four exports, as a COM client calls them.
// The Windows build exports them by their plain names (src/windows/vantry.def).
//
// The class served so far is CadrellePage, the options page; for any other
// CLSID DllGetClassObject answers CLASS_E_CLASSNOTAVAILABLE. DllCanUnloadNow
// allows unloading while no page exists and its class object is not locked.
#include <new>

#include "addin/server_registration.h"
#include "platform/com/guid.h"
#include "platform/com/hresult.h"
#include "settings/cadrelle_page.h"

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  if (IsEqualCLSID(rclsid, CLSID_CadrellePage)) {
    return vantry::settings::GetCadrellePageClassObject(riid, ppv);
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() {
  return vantry::settings::CadrellePagesInUse() ? S_FALSE : S_OK;
}

extern "C" HRESULT STDAPICALLTYPE DllRegisterServer() {
  try {
    return vantry::addin::RegisterServer();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer() {
  try {
    return vantry::addin::UnregisterServer();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}
