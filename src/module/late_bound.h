// late_bound.h: the late-bound calls the module makes through IDispatch, on
// Outlook's items by DISPID and, by name, on the objects it has no typed
// interface for (Word's document and its ranges and fonts, the members of
// Outlook's windows past those it declares); every call with the user's
// locale 0x400 (LOCALE_USER_DEFAULT), as Office's own late-bound callers
// make them. And the argument variants its typed calls pass.
//
// Every call raises HResultError with the HRESULT of the failing call (a
// name unknown: DISP_E_UNKNOWNNAME), or of the conversion of its result;
// references taken on the way are released on every path. Arguments are
// given first to last.
//
//   const LONG item_class = ItemLong(item, DISPID_Item_Class);     // 43 for mail
//   ComBstr entry_id = ItemText(item, DISPID_Item_EntryID);
//   const ComPtr<IDispatch> range =
//       LateObject(document, u"Range", {LongArgument(0), LongArgument(5)});
//   LatePut(LateObject(range.Get(), u"Font").Get(), u"Color", LongArgument(0x008000));
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/com/com_bstr.h"
#include "platform/com/com_ptr.h"
#include "platform/com/com_variant.h"
#include "platform/com/dispatch.h"
#include "platform/com/hresult_error.h"

namespace vantry::module {

// The locale of every late-bound call: the user default.
inline constexpr LCID kLateBoundLocale = 0x400;

// By DISPID, on an item.

// A property get, no arguments. `result` is cleared first.
void GetItemProperty(IDispatch* item, DISPID id, VARIANT* result);
// The property's value as VT_I4 (VariantChangeType): the item's Class, say,
// whatever the type of the VARIANT it comes in; 0 for one that holds no
// value (VT_EMPTY).
LONG ItemLong(IDispatch* item, DISPID id);
// The property's value as text (VariantChangeType to VT_BSTR).
ComBstr ItemText(IDispatch* item, DISPID id);
// A property put of one VT_BSTR, passed as the named argument
// DISPID_PROPERTYPUT.
void PutItemText(IDispatch* item, DISPID id, std::u16string_view text);

// By name.

// Whether the object knows the name (GetIDsOfNames succeeds).
bool LateHas(IDispatch* object, const char16_t* name);
// A property get (or a method call with `arguments`): the result in *result
// (cleared first).
void LateGet(IDispatch* object, const char16_t* name, VARIANT* result,
             std::initializer_list<VARIANT> arguments = {});
// The same, the result an object (null for none or a non-object).
ComPtr<IDispatch> LateObject(IDispatch* object, const char16_t* name,
                             std::initializer_list<VARIANT> arguments = {});
// The same, the result converted to text or to a 32-bit number.
std::u16string LateText(IDispatch* object, const char16_t* name);
LONG LateLong(IDispatch* object, const char16_t* name);
// A property put of one value.
void LatePut(IDispatch* object, const char16_t* name, const VARIANT& value);
// A method call; `result` may be null.
void LateCall(IDispatch* object, const char16_t* name,
              std::initializer_list<VARIANT> arguments = {}, VARIANT* result = nullptr);

// What the calls answer.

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

// Argument variants: a VT_I4, VT_R4, VT_BOOL; a VT_BSTR that points at the
// caller's BSTR, which stays the caller's; an omitted optional argument
// (VT_ERROR holding DISP_E_PARAMNOTFOUND).
VARIANT LongArgument(LONG value);
VARIANT FloatArgument(float value);
VARIANT BoolArgument(bool value);
VARIANT StringArgument(BSTR text);
VARIANT MissingArgument();

}  // namespace vantry::module
