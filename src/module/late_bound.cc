#include "module/late_bound.h"

#include <algorithm>
#include <vector>

#include "platform/base/wide_text.h"
#include "platform/com/com_bstr.h"
#include "platform/com/hresult_error.h"
#include "platform/com/variant_change_type.h"

namespace vantry::module {

void GetItemProperty(IDispatch* item, DISPID id, VARIANT* result) {
  if (item == nullptr) throw HResultError(E_POINTER);
  VariantClear(result);
  DISPPARAMS no_arguments{nullptr, nullptr, 0, 0};
  ThrowIfFailed(item->Invoke(id, IID_NULL, kLateBoundLocale, DISPATCH_PROPERTYGET,
                             &no_arguments, result, nullptr, nullptr));
}

LONG ItemLong(IDispatch* item, DISPID id) {
  ComVariant value;
  GetItemProperty(item, id, value.Get());
  ThrowIfFailed(VariantChangeType(value.Get(), value.Get(), 0, VT_I4));
  return V_I4(value.Get());
}

ComBstr ItemText(IDispatch* item, DISPID id) {
  ComVariant value;
  GetItemProperty(item, id, value.Get());
  ThrowIfFailed(VariantChangeType(value.Get(), value.Get(), 0, VT_BSTR));
  ComBstr text;
  text.Attach(V_BSTR(value.Get()));
  V_VT(value.Get()) = VT_EMPTY;  // the text is ours now
  return text;
}

void PutItemText(IDispatch* item, DISPID id, std::u16string_view text) {
  if (item == nullptr) throw HResultError(E_POINTER);
  ComBstr value(text);
  VARIANT argument;
  VariantInit(&argument);
  V_VT(&argument) = VT_BSTR;
  V_BSTR(&argument) = value.Get();
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS params{&argument, &put, 1, 1};
  ThrowIfFailed(item->Invoke(id, IID_NULL, kLateBoundLocale, DISPATCH_PROPERTYPUT, &params,
                             nullptr, nullptr, nullptr));
}

namespace {

DISPID IdOf(IDispatch* object, const char16_t* name) {
  if (object == nullptr) throw HResultError(E_POINTER);
  LPOLESTR names[] = {const_cast<LPOLESTR>(AsWide(name))};
  DISPID id = DISPID_UNKNOWN;
  ThrowIfFailed(object->GetIDsOfNames(IID_NULL, names, 1, kLateBoundLocale, &id));
  return id;
}

void Invoke(IDispatch* object, const char16_t* name, WORD flags,
            std::initializer_list<VARIANT> arguments, VARIANT* result, bool put = false) {
  const DISPID id = IdOf(object, name);
  // DISPPARAMS holds the arguments last to first.
  std::vector<VARIANT> reversed(arguments.begin(), arguments.end());
  std::reverse(reversed.begin(), reversed.end());
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{reversed.empty() ? nullptr : reversed.data(), put ? &named : nullptr,
                    static_cast<UINT>(reversed.size()), put ? 1u : 0u};
  if (result != nullptr) VariantClear(result);
  ThrowIfFailed(
      object->Invoke(id, IID_NULL, kLateBoundLocale, flags, &params, result, nullptr, nullptr));
}

}  // namespace

bool LateHas(IDispatch* object, const char16_t* name) {
  if (object == nullptr) return false;
  LPOLESTR names[] = {const_cast<LPOLESTR>(AsWide(name))};
  DISPID id = DISPID_UNKNOWN;
  return SUCCEEDED(object->GetIDsOfNames(IID_NULL, names, 1, kLateBoundLocale, &id));
}

void LateGet(IDispatch* object, const char16_t* name, VARIANT* result,
             std::initializer_list<VARIANT> arguments) {
  // A member with arguments (Document.Range) is a method; DISPATCH_METHOD
  // alongside reaches either kind, as script engines call.
  Invoke(object, name, DISPATCH_PROPERTYGET | DISPATCH_METHOD, arguments, result);
}

ComPtr<IDispatch> LateObject(IDispatch* object, const char16_t* name,
                             std::initializer_list<VARIANT> arguments) {
  ComVariant value;
  LateGet(object, name, value.Get(), arguments);
  ComPtr<IDispatch> result;
  if (value.vt() == VT_DISPATCH) {
    result = ComPtr<IDispatch>(V_DISPATCH(value.Get()));
  } else if (value.vt() == VT_UNKNOWN && V_UNKNOWN(value.Get()) != nullptr) {
    V_UNKNOWN(value.Get())
        ->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(result.GetAddressOf()));
  }
  return result;
}

std::u16string LateText(IDispatch* object, const char16_t* name) {
  ComVariant value;
  LateGet(object, name, value.Get());
  if (value.vt() != VT_BSTR) ThrowIfFailed(VariantChangeType(value.Get(), value.Get(), 0, VT_BSTR));
  const BSTR text = V_BSTR(value.Get());
  return text == nullptr ? std::u16string() : std::u16string(AsUtf16(text), SysStringLen(text));
}

LONG LateLong(IDispatch* object, const char16_t* name) {
  ComVariant value;
  LateGet(object, name, value.Get());
  if (value.vt() != VT_I4) ThrowIfFailed(VariantChangeType(value.Get(), value.Get(), 0, VT_I4));
  return V_I4(value.Get());
}

void LatePut(IDispatch* object, const char16_t* name, const VARIANT& value) {
  Invoke(object, name, DISPATCH_PROPERTYPUT, {value}, nullptr, true);
}

void LateCall(IDispatch* object, const char16_t* name, std::initializer_list<VARIANT> arguments,
              VARIANT* result) {
  Invoke(object, name, DISPATCH_METHOD, arguments, result);
}

ComPtr<IUnknown> ObjectOf(const VARIANT& value) {
  // The object reference stands in the same place for VT_DISPATCH and
  // VT_UNKNOWN; any other type is taken as holding none.
  if (value.vt != VT_DISPATCH && value.vt != VT_UNKNOWN) return nullptr;
  return ComPtr<IUnknown>(value.punkVal);
}

VARIANT LongArgument(LONG value) {
  VARIANT v;
  VariantInit(&v);
  V_VT(&v) = VT_I4;
  V_I4(&v) = value;
  return v;
}

VARIANT FloatArgument(float value) {
  VARIANT v;
  VariantInit(&v);
  V_VT(&v) = VT_R4;
  V_R4(&v) = value;
  return v;
}

VARIANT BoolArgument(bool value) {
  VARIANT v;
  VariantInit(&v);
  V_VT(&v) = VT_BOOL;
  V_BOOL(&v) = value ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

VARIANT StringArgument(BSTR text) {
  VARIANT v;
  VariantInit(&v);
  V_VT(&v) = VT_BSTR;
  V_BSTR(&v) = text;
  return v;
}

VARIANT MissingArgument() {
  VARIANT v;
  VariantInit(&v);
  V_VT(&v) = VT_ERROR;
  V_ERROR(&v) = DISP_E_PARAMNOTFOUND;
  return v;
}

}  // namespace vantry::module
