// server_class_factory.h: ServerClassFactory, the class object of the
// add-in class Cadrelle, and GetServerClassObject, which DllGetClassObject
// answers with (for CadrellePage, the options page's own class object).
//
// CreateInstance refuses aggregation (CLASS_E_NOAGGREGATION) and turns an
// exhausted allocation into E_OUTOFMEMORY; LockServer counts in the module's
// lock count (module_lock.h), so DllCanUnloadNow refuses while a lock is held.
//
//   ComPtr<IClassFactory> factory;
//   GetServerClassObject(resources::kClsidCadrelle, IID_IClassFactory,
//                        reinterpret_cast<void**>(factory.GetAddressOf()));
#pragma once


#include "platform/com/class_factory.h"
#include "platform/com/com_object.h"

namespace vantry::addin {

class ServerClassFactory final : public ComObject<IClassFactory> {
 public:
  using Creator = HRESULT (*)(REFIID riid, void** ppvObject);
  explicit ServerClassFactory(Creator create) : create_(create) {}

  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* pUnkOuter, REFIID riid,
                                           void** ppvObject) override;
  HRESULT STDMETHODCALLTYPE LockServer(BOOL fLock) override;

 private:
  Creator create_;
};

// The class object of `rclsid` queried for `riid`; CLASS_E_CLASSNOTAVAILABLE
// for a class the module does not serve, E_POINTER for a null `ppv`.
HRESULT GetServerClassObject(REFCLSID rclsid, REFIID riid, void** ppv);

}  // namespace vantry::addin
