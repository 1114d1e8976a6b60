#include "addin/type_info_dispatch.h"

#include <string_view>

#include "platform/base/wide_text.h"

namespace vantry::addin {
namespace {

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

}  // namespace

bool SameMemberName(std::u16string_view member, const char16_t* name) {
  if (name == nullptr) return false;
  std::size_t i = 0;
  for (; i < member.size() && name[i] != u'\0'; ++i) {
    if (Lower(member[i]) != Lower(name[i])) return false;
  }
  return i == member.size() && name[i] == u'\0';
}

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
        if (SameMemberName(member.name, AsUtf16(rgszNames[0]))) rgDispId[0] = member.id;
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
