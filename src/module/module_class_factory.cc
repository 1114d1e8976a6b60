#include "module/module_class_factory.h"

#include <atomic>

#include "module/module_lock.h"
#include "platform/com/hresult_error.h"

namespace vantry::module {
namespace {

// The server locks taken and not yet given back, of every class object.
std::atomic<LONG> g_server_locks{0};

}  // namespace

HRESULT STDMETHODCALLTYPE ModuleClassFactory::CreateInstance(IUnknown* pUnkOuter, REFIID riid,
                                                             void** ppvObject) {
  if (ppvObject == nullptr) return E_POINTER;
  *ppvObject = nullptr;
  if (pUnkOuter != nullptr) return CLASS_E_NOAGGREGATION;
  return ComBoundary([&] { return create_(riid, ppvObject); });
}

HRESULT STDMETHODCALLTYPE ModuleClassFactory::LockServer(BOOL fLock) {
  if (fLock) {
    ++g_server_locks;
    LockModule();
    return S_OK;
  }
  LONG held = g_server_locks;
  while (held > 0 && !g_server_locks.compare_exchange_weak(held, held - 1)) {
  }
  if (held > 0) UnlockModule();
  return S_OK;
}

}  // namespace vantry::module
