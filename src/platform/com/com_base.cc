// com_base.cc: COM start-up per thread, task memory, and the class table.
#include "platform/com/com_base.h"

#include <cstdlib>
#include <mutex>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/com/inproc_server.h"

namespace {

struct ThreadState {
  ULONG init_count = 0;
  DWORD model = COINIT_APARTMENTTHREADED;
};
thread_local ThreadState t_com;

struct Registration {
  DWORD cookie;
  CLSID clsid;
  ComPtr<IUnknown> object;
  DWORD context;
  DWORD flags;
};

struct ClassTable {
  std::mutex mutex;
  std::vector<Registration> entries;
  DWORD next_cookie = 1;
};

ClassTable& Classes() {
  static ClassTable* table = new ClassTable;  // outlives static destructors
  return *table;
}

// The registered class object of `clsid` for `context`, or null. A
// single-use registration is withdrawn as it is handed out.
ComPtr<IUnknown> FindRegisteredClass(REFCLSID clsid, DWORD context) {
  std::lock_guard lock(Classes().mutex);
  auto& entries = Classes().entries;
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if (IsEqualCLSID(it->clsid, clsid) && (it->context & context) != 0) {
      ComPtr<IUnknown> object = it->object;
      if (it->flags == REGCLS_SINGLEUSE) entries.erase(it);
      return object;
    }
  }
  return nullptr;
}

}  // namespace

HRESULT CoInitialize(LPVOID pvReserved) {
  return CoInitializeEx(pvReserved, COINIT_APARTMENTTHREADED);
}

HRESULT CoInitializeEx(LPVOID /*pvReserved*/, DWORD dwCoInit) {
  DWORD model = dwCoInit & COINIT_APARTMENTTHREADED;
  if (t_com.init_count > 0) {
    if (t_com.model != model) return RPC_E_CHANGED_MODE;
    ++t_com.init_count;
    return S_FALSE;
  }
  t_com.model = model;
  t_com.init_count = 1;
  return S_OK;
}

void CoUninitialize() {
  if (t_com.init_count > 0) --t_com.init_count;
}

LPVOID CoTaskMemAlloc(SIZE_T cb) { return std::malloc(cb == 0 ? 1 : cb); }
void CoTaskMemFree(LPVOID pv) { std::free(pv); }

HRESULT CoRegisterClassObject(REFCLSID rclsid, IUnknown* pUnk, DWORD dwClsContext, DWORD flags,
                              LPDWORD lpdwRegister) {
  if (lpdwRegister == nullptr) return E_INVALIDARG;
  *lpdwRegister = 0;
  if (pUnk == nullptr || flags > REGCLS_MULTI_SEPARATE) return E_INVALIDARG;
  if (t_com.init_count == 0) return CO_E_NOTINITIALIZED;
  std::lock_guard lock(Classes().mutex);
  DWORD cookie = Classes().next_cookie++;
  Classes().entries.push_back({cookie, rclsid, ComPtr<IUnknown>(pUnk), dwClsContext, flags});
  *lpdwRegister = cookie;
  return S_OK;
}

HRESULT CoRevokeClassObject(DWORD dwRegister) {
  ComPtr<IUnknown> released;  // released outside the lock
  {
    std::lock_guard lock(Classes().mutex);
    auto& entries = Classes().entries;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
      if (it->cookie == dwRegister) {
        released = std::move(it->object);
        entries.erase(it);
        return S_OK;
      }
    }
  }
  return E_INVALIDARG;
}

HRESULT CoGetClassObject(REFCLSID rclsid, DWORD dwClsContext, LPVOID pvServerInfo, REFIID riid,
                         LPVOID* ppv) {
  if (ppv == nullptr) return E_INVALIDARG;
  *ppv = nullptr;
  if (pvServerInfo != nullptr) return E_INVALIDARG;
  if (t_com.init_count == 0) return CO_E_NOTINITIALIZED;
  if (ComPtr<IUnknown> object = FindRegisteredClass(rclsid, dwClsContext)) {
    return object->QueryInterface(riid, ppv);
  }
  return com_internal::GetClassObjectFromRegistry(rclsid, dwClsContext, riid, ppv);
}

HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, REFIID riid,
                         LPVOID* ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  ComPtr<IClassFactory> factory;
  HRESULT hr = CoGetClassObject(rclsid, dwClsContext, nullptr, IID_IClassFactory,
                                reinterpret_cast<LPVOID*>(factory.ReleaseAndGetAddressOf()));
  if (FAILED(hr)) return hr;
  hr = factory->CreateInstance(pUnkOuter, riid, ppv);
  if (FAILED(hr)) *ppv = nullptr;
  return hr;
}
