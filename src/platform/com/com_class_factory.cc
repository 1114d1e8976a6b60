#include "platform/com/com_class_factory.h"

#include "platform/com/hresult_error.h"

HRESULT STDMETHODCALLTYPE ClassFactory::CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) {
  if (ppvObject == nullptr) return E_POINTER;
  *ppvObject = nullptr;
  if (pUnkOuter != nullptr) return CLASS_E_NOAGGREGATION;
  return ComBoundary([&] { return create_(riid, ppvObject); });
}

HRESULT STDMETHODCALLTYPE ClassFactory::LockServer(BOOL fLock) {
  if (fLock) {
    ++locks_;
  } else if (locks_ > 0) {
    --locks_;
  }
  return S_OK;
}
