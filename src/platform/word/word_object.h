// word_object.h: WordObject, what every object of the Word stand-in is: a
// COM object reached through IDispatch by name (named_dispatch.h), whose
// members come from a table and whose calls arrive checked, arguments in
// their declared order.
//
//   class WordFont final : public WordObject {
//     std::span<const NamedMember> Members() const override { return kMembers; }
//     HRESULT Call(const NamedCall& call, VARIANT* result) override { ... }
//   };
#pragma once

#include <new>
#include <span>

#include "platform/com/com_object.h"
#include "platform/com/named_dispatch.h"
#include "platform/com/typeless_dispatch.h"

namespace vantry::word {

class WordObject : public TypelessDispatch<ComObject<IDispatch>> {
 public:
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* rgszNames, UINT cNames, LCID,
                                          DISPID* rgDispId) override {
    return NamedIdsOfNames(Members(), rgszNames, cNames, rgDispId);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID dispIdMember, REFIID, LCID, WORD wFlags,
                                   DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO*,
                                   UINT*) override {
    NamedCall call;
    HRESULT hr = CheckNamedCall(Members(), dispIdMember, wFlags, pDispParams, &call);
    if (FAILED(hr)) return hr;
    if (pVarResult != nullptr) VariantInit(pVarResult);
    try {
      return Call(call, pVarResult);
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
  }

 protected:
  [[nodiscard]] virtual std::span<const NamedMember> Members() const = 0;
  // `result` may be null (the caller wants none).
  virtual HRESULT Call(const NamedCall& call, VARIANT* result) = 0;
};

}  // namespace vantry::word
