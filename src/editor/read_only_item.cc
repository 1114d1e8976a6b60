#include "editor/read_only_item.h"

#include <new>
#include <utility>

#include "platform/com/com_object.h"
#include "platform/com/hresult_error.h"

namespace vantry::editor {
namespace {

class ReadOnlyDispatch final : public ComObject<IDispatch> {
 public:
  explicit ReadOnlyDispatch(ComPtr<IDispatch> inner) : inner_(std::move(inner)) {}

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override {
    return inner_->GetTypeInfoCount(pctinfo);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override {
    return inner_->GetTypeInfo(iTInfo, lcid, ppTInfo);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames,
                                          LCID lcid, DISPID* rgDispId) override {
    return inner_->GetIDsOfNames(riid, rgszNames, cNames, lcid, rgDispId);
  }

  HRESULT STDMETHODCALLTYPE Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                                   DISPPARAMS* pDispParams, VARIANT* pVarResult,
                                   EXCEPINFO* pExcepInfo, UINT* puArgErr) override {
    if ((wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0) return kIllegalAssignment;
    const HRESULT hr = inner_->Invoke(dispIdMember, riid, lcid, wFlags, pDispParams, pVarResult,
                                      pExcepInfo, puArgErr);
    // An object read from the item is as read-only as the item.
    if (SUCCEEDED(hr) && pVarResult != nullptr && V_VT(pVarResult) == VT_DISPATCH &&
        V_DISPATCH(pVarResult) != nullptr) {
      IDispatch* read = V_DISPATCH(pVarResult);
      IDispatch* wrapped = nullptr;
      if (FAILED(NewComObject<ReadOnlyDispatch>(&wrapped, ComPtr<IDispatch>(read)))) {
        VariantClear(pVarResult);
        return E_OUTOFMEMORY;
      }
      read->Release();
      V_DISPATCH(pVarResult) = wrapped;
    }
    return hr;
  }

 private:
  ComPtr<IDispatch> inner_;
};

}  // namespace

ComPtr<IDispatch> ReadOnlyItem(IDispatch* item) {
  if (item == nullptr) return nullptr;
  ComPtr<IDispatch> wrapped;
  ThrowIfFailed(NewComObject<ReadOnlyDispatch>(wrapped.GetAddressOf(), ComPtr<IDispatch>(item)));
  return wrapped;
}

}  // namespace vantry::editor
