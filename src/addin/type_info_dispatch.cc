#include "addin/type_info_dispatch.h"

#include <string_view>

#include "platform/base/wide_text.h"

namespace vantry::addin {
namespace {

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool SameName(std::u16string_view a, const char16_t* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i] != u'\0'; ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return i == a.size() && b[i] == u'\0';
}

}  // namespace

HRESULT DispatchTypeInfoCount(UINT* pctinfo) {
  if (pctinfo == nullptr) return E_INVALIDARG;
  *pctinfo = 0;
  return S_OK;
}

HRESULT DispatchTypeInfo(UINT iTInfo, ITypeInfo** ppTInfo) {
  if (ppTInfo == nullptr) return E_INVALIDARG;
  *ppTInfo = nullptr;
  return iTInfo == 0 ? E_NOTIMPL : DISP_E_BADINDEX;
}

HRESULT DispatchIdsOfNames(REFIID iface, REFIID riid, LPOLESTR* rgszNames, UINT cNames,
                           DISPID* rgDispId) {
  if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
  if (cNames == 0) return S_OK;
  if (rgszNames == nullptr || rgDispId == nullptr) return E_INVALIDARG;
  HRESULT hr = S_OK;
  for (UINT i = 0; i < cNames; ++i) {
    rgDispId[i] = DISPID_UNKNOWN;
    if (i == 0 && rgszNames[0] != nullptr) {
      for (const resources::DispatchMember& member : resources::DispatchMembersOf(iface)) {
        if (SameName(member.name, AsUtf16(rgszNames[0]))) rgDispId[0] = member.id;
      }
    }
    if (rgDispId[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
  }
  return hr;
}

HRESULT FindDispatchMember(REFIID iface, DISPID id, REFIID riid, WORD flags,
                           const DISPPARAMS* params, const resources::DispatchMember** member) {
  if (member == nullptr || params == nullptr) return E_INVALIDARG;
  *member = nullptr;
  if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
  for (const resources::DispatchMember& candidate : resources::DispatchMembersOf(iface)) {
    if (candidate.id != id) continue;
    if ((flags & DISPATCH_PROPERTYPUT) != 0) {
      if (!candidate.put) return DISP_E_MEMBERNOTFOUND;
      if (params->cArgs != 1) return DISP_E_BADPARAMCOUNT;
    } else if ((flags & DISPATCH_PROPERTYGET) != 0) {
      if (!candidate.get) return DISP_E_MEMBERNOTFOUND;
      if (params->cArgs != 0) return DISP_E_BADPARAMCOUNT;
    } else {
      return DISP_E_MEMBERNOTFOUND;
    }
    *member = &candidate;
    return S_OK;
  }
  return DISP_E_MEMBERNOTFOUND;
}

}  // namespace vantry::addin
