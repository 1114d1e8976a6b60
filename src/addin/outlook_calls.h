// outlook_calls.h: the late-bound calls the add-in makes on Outlook's items
// (through IDispatch, by DISPID or by name, locale 0x400) and the argument
// variants its typed calls pass.
//
// Every call raises HResultError with the HRESULT of the failing Outlook
// call; references taken on the way are released on every path.
//
//   ComVariant item_class;
//   GetItemProperty(item, DISPID_Item_Class, item_class.Get());
//   ComVariant reply;
//   CallItemMethod(item, u"Reply", reply.Get());
#pragma once

#include <string_view>

#include "platform/com/com_ptr.h"
#include "platform/com/com_variant.h"
#include "platform/com/dispatch.h"
#include "platform/com/hresult_error.h"

namespace vantry::addin {

// Outlook's locale for every call on an item: the user default.
inline constexpr LCID kOutlookLocale = 0x400;

// A property get by DISPID, no arguments. `result` is cleared first.
void GetItemProperty(IDispatch* item, DISPID id, VARIANT* result);

// The 32-bit value of a property, whatever the type of the VARIANT it comes in
// (the item's Class, say); 0 in a variant that holds no value.
LONG GetItemLong(IDispatch* item, DISPID id);

// A property put of one VT_BSTR, passed as the named argument
// DISPID_PROPERTYPUT.
void PutItemText(IDispatch* item, DISPID id, std::u16string_view text);

// Resolves `name` with GetIDsOfNames (one name) and invokes it as a method
// with no arguments; `result` (may be null) gets what it answers.
void CallItemMethod(IDispatch* item, const char16_t* name, VARIANT* result);

// The object reference in a VARIANT of type VT_DISPATCH or VT_UNKNOWN; null
// for any other type.
ComPtr<IUnknown> ObjectOf(const VARIANT& value);

// `object` queried for `I`: null for a null object; raises HResultError when
// the object does not answer `I` (E_NOINTERFACE also when it answers
// success with nothing).
template <typename I>
ComPtr<I> QueryObject(IUnknown* object) {
  ComPtr<I> result;
  if (object == nullptr) return result;
  ThrowIfFailed(object->QueryInterface(UuidOf<I>(), reinterpret_cast<void**>(result.GetAddressOf())));
  if (!result) throw HResultError(E_NOINTERFACE);
  return result;
}

// Argument variants for typed calls: a VT_I4, and an omitted optional
// argument (VT_ERROR holding DISP_E_PARAMNOTFOUND).
VARIANT LongArgument(LONG value);
VARIANT MissingArgument();

}  // namespace vantry::addin
