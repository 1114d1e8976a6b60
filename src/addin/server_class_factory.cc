#include "addin/server_class_factory.h"

#include "addin/cadrelle.h"
#include "addin/module_lock.h"
#include "platform/com/hresult_error.h"
#include "resources/type_library.h"
#include "settings/cadrelle_page.h"

namespace vantry::addin {
namespace {

HRESULT CreateCadrelle(REFIID riid, void** object) {
  ComPtr<Cadrelle> addin;
  const HRESULT hr = NewComObject<Cadrelle>(addin.GetAddressOf());
  if (FAILED(hr)) return hr;
  return addin->QueryInterface(riid, object);
}

}  // namespace

HRESULT STDMETHODCALLTYPE ServerClassFactory::CreateInstance(IUnknown* pUnkOuter, REFIID riid,
                                                             void** ppvObject) {
  if (ppvObject == nullptr) return E_POINTER;
  *ppvObject = nullptr;
  if (pUnkOuter != nullptr) return CLASS_E_NOAGGREGATION;
  return ComBoundary([&] { return create_(riid, ppvObject); });
}

HRESULT STDMETHODCALLTYPE ServerClassFactory::LockServer(BOOL fLock) {
  if (fLock) {
    LockModule();
  } else {
    UnlockModule();
  }
  return S_OK;
}

HRESULT GetServerClassObject(REFCLSID rclsid, REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  // The options page has a class object of its own.
  if (IsEqualCLSID(rclsid, resources::kClsidCadrellePage)) {
    return settings::GetCadrellePageClassObject(riid, ppv);
  }
  if (!IsEqualCLSID(rclsid, resources::kClsidCadrelle)) return CLASS_E_CLASSNOTAVAILABLE;
  ComPtr<ServerClassFactory> factory;
  const HRESULT hr = NewComObject<ServerClassFactory>(factory.GetAddressOf(), &CreateCadrelle);
  if (FAILED(hr)) return hr;
  return factory->QueryInterface(riid, ppv);
}

}  // namespace vantry::addin
