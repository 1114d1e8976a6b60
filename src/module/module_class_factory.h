// module_class_factory.h: ModuleClassFactory, the class object of each class
// the module serves (the add-in and its options page), as DllGetClassObject
// hands it out.
//
// CreateInstance refuses aggregation (CLASS_E_NOAGGREGATION) and turns
// whatever its creator raises into an HRESULT (an exhausted allocation into
// E_OUTOFMEMORY). LockServer counts in the module's one count
// (module_lock.h), so DllCanUnloadNow refuses while a lock is held. The
// locks are the module's, not one class object's: COM may hand a client
// another class object of the same class to unlock with, and a lock held
// when the class object goes keeps the module loaded. An unlock beyond the
// locks taken is ignored.
//
//   ComPtr<ModuleClassFactory> factory;
//   NewComObject<ModuleClassFactory>(factory.GetAddressOf(), &CreateCadrelle);
//   factory->QueryInterface(riid, ppv);
#pragma once

#include "platform/com/class_factory.h"
#include "platform/com/com_object.h"

namespace vantry::module {

class ModuleClassFactory final : public ComObject<IClassFactory> {
 public:
  // Makes a new object and queries it for riid.
  using Creator = HRESULT (*)(REFIID riid, void** ppvObject);
  explicit ModuleClassFactory(Creator create) : create_(create) {}

  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* pUnkOuter, REFIID riid,
                                           void** ppvObject) override;
  HRESULT STDMETHODCALLTYPE LockServer(BOOL fLock) override;

 private:
  Creator create_;
};

}  // namespace vantry::module
