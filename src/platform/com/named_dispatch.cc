#include "platform/com/named_dispatch.h"

#include "platform/com/com_variant.h"
#include "platform/com/variant_change_type.h"

namespace vantry {
namespace {

char16_t Folded(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

bool SameName(std::u16string_view a, const char16_t* b) {
  std::size_t i = 0;
  for (; i < a.size(); ++i) {
    if (b[i] == u'\0' || Folded(a[i]) != Folded(b[i])) return false;
  }
  return b[i] == u'\0';
}

bool Omitted(const VARIANT& v) {
  return v.vt == VT_EMPTY || (v.vt == VT_ERROR && v.scode == DISP_E_PARAMNOTFOUND);
}

template <typename Read>
HRESULT Converted(const VARIANT* from, VARTYPE type, Read read) {
  if (from == nullptr) return DISP_E_PARAMNOTFOUND;
  ComVariant value;
  const HRESULT hr = VariantChangeType(value.Get(), from, 0, type);
  if (FAILED(hr)) return hr;
  read(*value.Get());
  return S_OK;
}

}  // namespace

const VARIANT* NamedCall::Argument(UINT i) const {
  if (i >= count_) return nullptr;
  // rgvarg holds the arguments last to first (a put's value, named, at 0).
  const VARIANT& v = params_->rgvarg[params_->cArgs - 1 - i];
  return Omitted(v) ? nullptr : &v;
}

const VARIANT* NamedCall::Pick(UINT i) const { return i == kValue ? value_ : Argument(i); }

HRESULT NamedCall::Long(UINT i, LONG* out) const {
  return Converted(Pick(i), VT_I4, [out](const VARIANT& v) { *out = v.lVal; });
}

HRESULT NamedCall::Float(UINT i, float* out) const {
  return Converted(Pick(i), VT_R4, [out](const VARIANT& v) { *out = v.fltVal; });
}

HRESULT NamedCall::Bool(UINT i, bool* out) const {
  return Converted(Pick(i), VT_BOOL, [out](const VARIANT& v) { *out = v.boolVal != 0; });
}

HRESULT NamedCall::Text(UINT i, std::u16string* out) const {
  const VARIANT* from = Pick(i);
  if (from == nullptr) return DISP_E_PARAMNOTFOUND;
  ComVariant value;
  const HRESULT hr = VariantChangeType(value.Get(), from, 0, VT_BSTR);
  if (FAILED(hr)) return hr;
  const BSTR text = V_BSTR(value.Get());
  out->assign(text == nullptr ? u"" : text, SysStringLen(text));
  return S_OK;
}

HRESULT NamedIdsOfNames(std::span<const NamedMember> members, LPOLESTR* names, UINT count,
                        DISPID* ids) {
  if (count == 0) return S_OK;
  if (names == nullptr || ids == nullptr) return E_INVALIDARG;
  for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
  if (names[0] == nullptr) return DISP_E_UNKNOWNNAME;
  for (const NamedMember& member : members) {
    if (SameName(member.name, names[0])) {
      ids[0] = member.id;
      return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
    }
  }
  return DISP_E_UNKNOWNNAME;
}

HRESULT CheckNamedCall(std::span<const NamedMember> members, DISPID id, WORD flags,
                       DISPPARAMS* params, NamedCall* call) {
  static DISPPARAMS none{nullptr, nullptr, 0, 0};
  if (call == nullptr) return E_POINTER;
  *call = NamedCall{};
  DISPPARAMS* p = params != nullptr ? params : &none;
  const NamedMember* member = nullptr;
  for (const NamedMember& candidate : members) {
    if (candidate.id == id) member = &candidate;
  }
  if (member == nullptr) return DISP_E_MEMBERNOTFOUND;
  const bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
  if (put) {
    if ((member->kind & kPut) == 0) return DISP_E_MEMBERNOTFOUND;
    if (p->cArgs < 1 || p->cNamedArgs != 1 || p->rgdispidNamedArgs == nullptr ||
        p->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT) {
      return DISP_E_BADPARAMCOUNT;
    }
  } else {
    const bool as_get = (flags & DISPATCH_PROPERTYGET) != 0 && (member->kind & kGet) != 0;
    const bool as_method = (flags & DISPATCH_METHOD) != 0 && (member->kind & kMethod) != 0;
    if (!as_get && !as_method) return DISP_E_MEMBERNOTFOUND;
    if (p->cNamedArgs != 0) return DISP_E_NONAMEDARGS;
  }
  const UINT arguments = p->cArgs - (put ? 1 : 0);
  if (arguments < member->min_arguments || arguments > member->max_arguments) {
    return DISP_E_BADPARAMCOUNT;
  }
  if (p->cArgs > 0 && p->rgvarg == nullptr) return E_INVALIDARG;
  call->member = member;
  call->put = put;
  call->params_ = p;
  call->count_ = arguments;
  // The named value stands at rgvarg[0]; the positional ones follow it, last
  // to first.
  call->value_ = put ? &p->rgvarg[0] : nullptr;
  return S_OK;
}

HRESULT ReturnText(std::u16string_view text, VARIANT* result) {
  if (result == nullptr) return S_OK;
  BSTR copy = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  if (copy == nullptr) return E_OUTOFMEMORY;
  V_VT(result) = VT_BSTR;
  V_BSTR(result) = copy;
  return S_OK;
}

void ReturnLong(LONG value, VARIANT* result) {
  if (result == nullptr) return;
  V_VT(result) = VT_I4;
  V_I4(result) = value;
}

void ReturnFloat(float value, VARIANT* result) {
  if (result == nullptr) return;
  V_VT(result) = VT_R4;
  V_R4(result) = value;
}

void ReturnBool(bool value, VARIANT* result) {
  if (result == nullptr) return;
  V_VT(result) = VT_BOOL;
  V_BOOL(result) = value ? VARIANT_TRUE : VARIANT_FALSE;
}

void ReturnDispatch(IDispatch* object, VARIANT* result) {
  if (result == nullptr) {
    if (object != nullptr) object->Release();
    return;
  }
  V_VT(result) = VT_DISPATCH;
  V_DISPATCH(result) = object;
}

}  // namespace vantry
