// tom_object.h: what the control's Text Object Model objects share: the
// IDispatch side without type information (TomDispatch), the guard that turns
// exceptions and a destroyed control into HRESULTs (TomCall), and BSTR
// helpers.
#pragma once

#include <memory>
#include <string_view>
#include <utility>

#include "platform/com/bstr.h"
#include "platform/com/com_object.h"
#include "platform/com/hresult_error.h"
#include "platform/richedit/rich_edit_core.h"
#include "platform/richedit/tom.h"

namespace vantry::richedit {

// The four IDispatch methods of a TOM object: no type information, no names.
template <typename Base>
class TomDispatch : public Base {
 public:
  HRESULT GetTypeInfoCount(UINT* pctinfo) override {
    if (pctinfo == nullptr) return E_INVALIDARG;
    *pctinfo = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
};

// Runs body for a TOM method: CO_E_RELEASED once the control is gone,
// else its HRESULT or that of what it raised (ComBoundary).
template <typename F>
HRESULT TomCall(const std::shared_ptr<RichEditCore>& core, F&& body) {
  if (!core || !core->alive()) return CO_E_RELEASED;
  return ComBoundary(std::forward<F>(body));
}

// A new BSTR holding text, into *out; raises E_OUTOFMEMORY.
inline void ReturnBstr(std::u16string_view text, BSTR* out) {
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  if (*out == nullptr) throw HResultError(E_OUTOFMEMORY);
}

inline std::u16string_view BstrView(BSTR s) {
  return {s == nullptr ? u"" : s, SysStringLen(s)};
}

}  // namespace vantry::richedit
