// test_objects.h: small COM objects for the platform tests: one that reports
// its destruction, and a reference-count probe.
#pragma once

#include "platform/com/com_object.h"
#include "platform/com/dispatch.h"

// The reference count of `p` as AddRef/Release report it.
inline ULONG RefCount(IUnknown* p) {
  p->AddRef();
  return p->Release();
}

// A counted object that sets *destroyed when its last reference goes.
class Tracked : public ComObject<IUnknown> {
 public:
  explicit Tracked(bool* destroyed) : destroyed_(destroyed) { *destroyed_ = false; }
  ~Tracked() override { *destroyed_ = true; }

 private:
  bool* destroyed_;
};

// An IDispatch whose default value (DISPID_VALUE, property get) is a fixed
// string, for conversions of VT_DISPATCH.
class ValueDispatch : public ComObject<IDispatch> {
 public:
  explicit ValueDispatch(const char16_t* value, HRESULT result = S_OK)
      : value_(value), result_(result) {}
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO*, UINT*) override {
    ++calls;
    if (id != DISPID_VALUE || !(flags & DISPATCH_PROPERTYGET) || params == nullptr ||
        params->cArgs != 0) {
      return DISP_E_MEMBERNOTFOUND;
    }
    if (FAILED(result_)) return result_;
    VariantInit(result);
    result->vt = VT_BSTR;
    result->bstrVal = SysAllocString(value_);
    return S_OK;
  }
  int calls = 0;

 private:
  const char16_t* value_;
  HRESULT result_;
};
