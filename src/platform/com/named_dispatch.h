// named_dispatch.h: IDispatch by name for the platform's stand-in objects
// that their callers reach late-bound (Word's document, ranges and fonts; the
// members of Outlook's windows that a caller binds by name): a table of
// members, GetIDsOfNames over it (names compared without regard to case, any
// locale), and the checks of Invoke, which hands each call with its
// arguments in their declared order to the object.
//
// The DISPIDs are the stand-in's own: callers that bind by name never see
// them. Arguments: Invoke's rgvarg holds them last to first; NamedArguments
// turns them round, so Argument(0) is the first. A put's value is its last
// argument (the named DISPID_PROPERTYPUT). An optional argument that is not
// given, or given as VT_ERROR DISP_E_PARAMNOTFOUND, counts as omitted.
//
//   constexpr NamedMember kMembers[] = {{u"Text", 1, kGetPut}, {u"Select", 2, kMethod, 0, 0}};
//   HRESULT GetIDsOfNames(...) override { return NamedIdsOfNames(kMembers, names, count, ids); }
//   HRESULT Invoke(DISPID id, ..., WORD flags, DISPPARAMS* params, VARIANT* result, ...) override {
//     NamedCall call;
//     HRESULT hr = CheckNamedCall(kMembers, id, flags, params, &call);
//     if (FAILED(hr)) return hr;
//     ...  call.put, call.Argument(0), call.Text(0, &text) ...
//   }
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/com/dispatch.h"

namespace vantry {

enum NamedMemberKind : unsigned {
  kGet = 1,  // a property read
  kPut = 2,  // a property written
  kGetPut = kGet | kPut,
  kMethod = 4,
};

struct NamedMember {
  std::u16string_view name;
  DISPID id;
  unsigned kind;
  // The arguments a get or method takes (a put takes these and its value).
  UINT min_arguments = 0;
  UINT max_arguments = 0;
};

// One checked call: which member, whether it is a put, and its arguments.
class NamedCall {
 public:
  const NamedMember* member = nullptr;
  bool put = false;

  // The arguments other than a put's value.
  [[nodiscard]] UINT Count() const { return count_; }
  // Argument i (from the first), or null when it is omitted.
  [[nodiscard]] const VARIANT* Argument(UINT i) const;
  // A put's value.
  [[nodiscard]] const VARIANT& Value() const { return *value_; }

  // Argument i (or, for kValue, the put's value) converted as
  // VariantChangeType does; DISP_E_PARAMNOTFOUND when it is omitted.
  static constexpr UINT kValue = ~0u;
  HRESULT Long(UINT i, LONG* out) const;
  HRESULT Float(UINT i, float* out) const;
  HRESULT Bool(UINT i, bool* out) const;
  HRESULT Text(UINT i, std::u16string* out) const;

 private:
  friend HRESULT CheckNamedCall(std::span<const NamedMember>, DISPID, WORD, DISPPARAMS*,
                                NamedCall*);
  [[nodiscard]] const VARIANT* Pick(UINT i) const;
  DISPPARAMS* params_ = nullptr;
  UINT count_ = 0;
  const VARIANT* value_ = nullptr;
};

// GetIDsOfNames over the table: the first name is the member, later names
// (argument names) are not supported. DISP_E_UNKNOWNNAME, with
// DISPID_UNKNOWN in every slot not found.
HRESULT NamedIdsOfNames(std::span<const NamedMember> members, LPOLESTR* names, UINT count,
                        DISPID* ids);

// The checks of Invoke: DISP_E_MEMBERNOTFOUND for an unknown DISPID or a
// kind of call the member lacks, DISP_E_BADPARAMCOUNT for a wrong number of
// arguments, DISP_E_NONAMEDARGS for named arguments other than a put's
// value. A call that is both a get and a method (DISPATCH_METHOD |
// DISPATCH_PROPERTYGET, as script engines make) is taken as the member's
// kind.
HRESULT CheckNamedCall(std::span<const NamedMember> members, DISPID id, WORD flags,
                       DISPPARAMS* params, NamedCall* call);

// Results, into a VARIANT the caller cleared.
HRESULT ReturnText(std::u16string_view text, VARIANT* result);
void ReturnLong(LONG value, VARIANT* result);
void ReturnFloat(float value, VARIANT* result);
void ReturnBool(bool value, VARIANT* result);
// Hands `object`'s new reference over (null gives VT_DISPATCH null).
void ReturnDispatch(IDispatch* object, VARIANT* result);

}  // namespace vantry
