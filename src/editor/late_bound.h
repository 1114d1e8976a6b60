// late_bound.h: calls by name on the objects the module has no typed
// interface for (Word's document and its ranges and fonts, the members of
// Outlook's windows past those the module declares), with the user's locale
// 0x400, as Office's own late-bound callers make them.
//
// Every call raises HResultError with the HRESULT of the failing call (the
// name unknown: DISP_E_UNKNOWNNAME). Arguments are given first to last.
//
//   const ComPtr<IDispatch> range = LateObject(document, u"Range", {LateLong(0), LateLong(5)});
//   LatePut(LateObject(range.Get(), u"Font").Get(), u"Color", LateLong(0x008000));
//   const std::u16string text = LateText(range.Get(), u"Text");
#pragma once

#include <initializer_list>
#include <string>

#include "platform/com/com_ptr.h"
#include "platform/com/com_variant.h"
#include "platform/com/dispatch.h"

namespace vantry::editor {

// Whether the object knows the name (GetIDsOfNames succeeds).
bool LateHas(IDispatch* object, const char16_t* name);

// A property get (or a method call with `arguments`) by name: the result in
// *result (cleared first).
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

// Argument variants. LateString's variant points at the caller's BSTR,
// which stays the caller's.
VARIANT LateLong(LONG value);
VARIANT LateFloat(float value);
VARIANT LateBool(bool value);
VARIANT LateString(BSTR text);

}  // namespace vantry::editor
