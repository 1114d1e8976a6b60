#include "module/item_calls.h"

#include "platform/base/wide_text.h"
#include "platform/com/com_bstr.h"
#include "platform/com/hresult_error.h"
#include "platform/com/variant_change_type.h"

namespace vantry::module {

void GetItemProperty(IDispatch* item, DISPID id, VARIANT* result) {
  if (item == nullptr) throw HResultError(E_POINTER);
  VariantClear(result);
  DISPPARAMS no_arguments{nullptr, nullptr, 0, 0};
  ThrowIfFailed(item->Invoke(id, IID_NULL, kItemLocale, DISPATCH_PROPERTYGET, &no_arguments,
                             result, nullptr, nullptr));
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
  ThrowIfFailed(item->Invoke(id, IID_NULL, kItemLocale, DISPATCH_PROPERTYPUT, &params, nullptr,
                             nullptr, nullptr));
}

void CallItemMethod(IDispatch* item, const char16_t* name, VARIANT* result) {
  if (item == nullptr) throw HResultError(E_POINTER);
  LPOLESTR names[] = {const_cast<LPOLESTR>(AsWide(name))};
  DISPID id = DISPID_UNKNOWN;
  ThrowIfFailed(item->GetIDsOfNames(IID_NULL, names, 1, kItemLocale, &id));
  if (result != nullptr) VariantClear(result);
  DISPPARAMS no_arguments{nullptr, nullptr, 0, 0};
  ThrowIfFailed(item->Invoke(id, IID_NULL, kItemLocale, DISPATCH_METHOD, &no_arguments, result,
                             nullptr, nullptr));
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

VARIANT MissingArgument() {
  VARIANT v;
  VariantInit(&v);
  V_VT(&v) = VT_ERROR;
  V_ERROR(&v) = DISP_E_PARAMNOTFOUND;
  return v;
}

}  // namespace vantry::module
