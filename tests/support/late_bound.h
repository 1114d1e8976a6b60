// late_bound.h: calls on IDispatch by name, as an add-in makes them on
// objects it has no typed interface for (Word's documents, Outlook's windows'
// later members): a property get or put, or a method with arguments given
// first to last.
//
//   LateBound doc(document);
//   doc.Get(u"Content").Put(u"Text", Text(u"Hello"));
//   EXPECT_EQ(doc.Get(u"Paragraphs").Long(u"Count"), 1);
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/com_bstr.h"
#include "platform/com/com_ptr.h"
#include "platform/com/com_variant.h"
#include "platform/com/variant_change_type.h"

namespace vantry::testing {

// Argument variants (the text one owns its BSTR until the call is over).
struct Arg {
  explicit Arg(LONG value) { V_VT(v->Get()) = VT_I4, V_I4(v->Get()) = value; }
  explicit Arg(float value) { V_VT(v->Get()) = VT_R4, V_R4(v->Get()) = value; }
  explicit Arg(bool value) {
    V_VT(v->Get()) = VT_BOOL, V_BOOL(v->Get()) = value ? VARIANT_TRUE : VARIANT_FALSE;
  }
  explicit Arg(std::u16string_view text) {
    V_VT(v->Get()) = VT_BSTR;
    V_BSTR(v->Get()) = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  }
  std::shared_ptr<ComVariant> v = std::make_shared<ComVariant>();
};

class LateBound {
 public:
  explicit LateBound(IDispatch* object) : object_(object) {}
  explicit LateBound(ComPtr<IDispatch> object) : object_(std::move(object)) {}

  [[nodiscard]] IDispatch* get() const { return object_.Get(); }

  // The HRESULT of the call; the result in *result when given.
  HRESULT Invoke(const char16_t* name, WORD flags, std::initializer_list<Arg> args,
                 VARIANT* result = nullptr) const {
    if (!object_) return E_POINTER;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = DISPID_UNKNOWN;
    HRESULT hr = object_->GetIDsOfNames(IID_NULL, names, 1, 0x400, &id);
    if (FAILED(hr)) return hr;
    std::vector<VARIANT> reversed;
    for (const Arg& a : args) reversed.push_back(*a.v->Get());
    std::reverse(reversed.begin(), reversed.end());
    DISPID put = DISPID_PROPERTYPUT;
    const bool is_put = (flags & DISPATCH_PROPERTYPUT) != 0;
    DISPPARAMS params{reversed.empty() ? nullptr : reversed.data(), is_put ? &put : nullptr,
                      static_cast<UINT>(reversed.size()), is_put ? 1u : 0u};
    return object_->Invoke(id, IID_NULL, 0x400, flags, &params, result, nullptr, nullptr);
  }

  LateBound Get(const char16_t* name, std::initializer_list<Arg> args = {}) const {
    ComVariant value;
    EXPECT_EQ(Invoke(name, DISPATCH_PROPERTYGET | DISPATCH_METHOD, args, value.Get()), S_OK)
        << "get of " << Utf8(name);
    if (value.vt() != VT_DISPATCH) return LateBound(nullptr);
    return LateBound(V_DISPATCH(value.Get()));
  }
  std::u16string Text(const char16_t* name) const {
    ComVariant value;
    if (FAILED(Invoke(name, DISPATCH_PROPERTYGET, {}, value.Get())) ||
        FAILED(VariantChangeType(value.Get(), value.Get(), 0, VT_BSTR))) {
      return u"<error>";
    }
    return std::u16string(V_BSTR(value.Get()), SysStringLen(V_BSTR(value.Get())));
  }
  LONG Long(const char16_t* name) const {
    ComVariant value;
    if (FAILED(Invoke(name, DISPATCH_PROPERTYGET, {}, value.Get())) ||
        FAILED(VariantChangeType(value.Get(), value.Get(), 0, VT_I4))) {
      return -12345;
    }
    return V_I4(value.Get());
  }
  HRESULT Put(const char16_t* name, const Arg& value) const {
    return Invoke(name, DISPATCH_PROPERTYPUT, {value});
  }
  // A method; its result converted to VT_I4 in *answer when given.
  HRESULT Call(const char16_t* name, std::initializer_list<Arg> args = {},
               LONG* answer = nullptr) const {
    ComVariant value;
    const HRESULT hr = Invoke(name, DISPATCH_METHOD, args, value.Get());
    if (answer != nullptr && SUCCEEDED(hr) &&
        SUCCEEDED(VariantChangeType(value.Get(), value.Get(), 0, VT_I4))) {
      *answer = V_I4(value.Get());
    }
    return hr;
  }

 private:
  static std::string Utf8(const char16_t* name) {
    std::string out;
    for (; *name != u'\0'; ++name) out += static_cast<char>(*name);
    return out;
  }
  ComPtr<IDispatch> object_;
};

}  // namespace vantry::testing
