#include "module/late_bound.h"

#include <gtest/gtest.h>


#include "platform/com/com_object.h"
#include "platform/com/lcid.h"

namespace vantry::module {
namespace {

constexpr DISPID kProperty = 0x1234;

// An item whose one property is a given variant, as a property get by DISPID
// reaches it.
class OneProperty : public ComObject<IDispatch> {
 public:
  explicit OneProperty(const VARIANT& value) { VariantCopy(&value_, &value); }
  ~OneProperty() override { VariantClear(&value_); }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID, LCID lcid, WORD flags,
                                   DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                                   UINT*) override {
    EXPECT_EQ(lcid, LOCALE_USER_DEFAULT);
    EXPECT_EQ(flags, DISPATCH_PROPERTYGET);
    EXPECT_EQ(params->cArgs, 0u);
    if (member != kProperty) return DISP_E_MEMBERNOTFOUND;
    return VariantCopy(result, &value_);
  }

 private:
  VARIANT value_{};
};

VARIANT OfType(VARTYPE type) {
  VARIANT v;
  VariantInit(&v);
  V_VT(&v) = type;
  return v;
}

// Former fault: the add-in's accessor read V_I4 of whatever came back, so a
// class given as text or as a 16-bit number read as garbage.
TEST(LateBound, ItemLongConvertsWhateverTypeTheValueComesIn) {
  ComBstr text(u"43");
  struct Case {
    const char* what;
    VARIANT value;
    LONG expected;
  };
  VARIANT i4 = OfType(VT_I4);
  V_I4(&i4) = 43;
  VARIANT i2 = OfType(VT_I2);
  V_I2(&i2) = -2;
  VARIANT bstr = OfType(VT_BSTR);
  V_BSTR(&bstr) = text.Get();
  const Case cases[] = {
      {"VT_I4", i4, 43}, {"VT_I2", i2, -2}, {"VT_BSTR", bstr, 43}, {"VT_EMPTY", OfType(VT_EMPTY), 0}};
  for (const Case& c : cases) {
    const ComPtr<OneProperty> item = MakeComObject<OneProperty>(c.value);
    EXPECT_EQ(ItemLong(item.Get(), kProperty), c.expected) << c.what;
  }
}

TEST(LateBound, FailuresRaiseTheirHResult) {
  VARIANT text = OfType(VT_BSTR);
  ComBstr words(u"not a number");
  V_BSTR(&text) = words.Get();
  const ComPtr<OneProperty> item = MakeComObject<OneProperty>(text);
  const auto hr_of = [](auto call) {
    try {
      call();
    } catch (const HResultError& e) {
      return e.hr();
    }
    return S_OK;
  };
  EXPECT_EQ(hr_of([&] { (void)ItemLong(item.Get(), kProperty); }), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(hr_of([&] { (void)ItemLong(item.Get(), kProperty + 1); }), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(hr_of([&] { (void)ItemLong(nullptr, kProperty); }), E_POINTER);
}

TEST(LateBound, ItemTextConvertsANumber) {
  VARIANT number = OfType(VT_I4);
  V_I4(&number) = 43;
  const ComPtr<OneProperty> item = MakeComObject<OneProperty>(number);
  EXPECT_EQ(ItemText(item.Get(), kProperty).View(), u"43");
}

}  // namespace
}  // namespace vantry::module
