#include "platform/com/variant_change_type.h"

#include <gtest/gtest.h>

#include "test_objects.h"

namespace {

// Converts `v` to VT_BSTR in place with flags and returns the text, or the
// failing HRESULT as text.
std::u16string AsText(VARIANT v, USHORT flags = 0) {
  HRESULT hr = VariantChangeType(&v, &v, flags, VT_BSTR);
  if (FAILED(hr)) return u"error";
  EXPECT_EQ(v.vt, VT_BSTR);
  std::u16string text(v.bstrVal, SysStringLen(v.bstrVal));
  VariantClear(&v);
  return text;
}

VARIANT Make(VARTYPE vt) {
  VARIANT v;
  VariantInit(&v);
  v.vt = vt;
  return v;
}

TEST(VariantChangeType, ToTextWithoutFlags) {
  VARIANT v = Make(VT_I4);
  v.lVal = -12;
  EXPECT_EQ(AsText(v), u"-12");
  v = Make(VT_I2);
  v.iVal = 300;
  EXPECT_EQ(AsText(v), u"300");
  v = Make(VT_R8);
  v.dblVal = 2.5;
  EXPECT_EQ(AsText(v), u"2.5");
  v = Make(VT_R4);
  v.fltVal = 0.25f;
  EXPECT_EQ(AsText(v), u"0.25");
  v = Make(VT_EMPTY);
  EXPECT_EQ(AsText(v), u"");
  // A boolean is a number unless VARIANT_ALPHABOOL asks for the words.
  v = Make(VT_BOOL);
  v.boolVal = VARIANT_TRUE;
  EXPECT_EQ(AsText(v), u"-1");
  EXPECT_EQ(AsText(v, VARIANT_ALPHABOOL), u"True");
  v.boolVal = VARIANT_FALSE;
  EXPECT_EQ(AsText(v), u"0");
  EXPECT_EQ(AsText(v, VARIANT_ALPHABOOL), u"False");
  v = Make(VT_DATE);
  v.date = 38362.4375;
  EXPECT_EQ(AsText(v), u"1/10/2005 10:30:00 AM");
  v.date = 38362.0;
  EXPECT_EQ(AsText(v), u"1/10/2005");
  v.date = 0.4375;
  EXPECT_EQ(AsText(v), u"10:30:00 AM");
}

TEST(VariantChangeType, ValuesWithoutTextFail) {
  for (VARTYPE vt : {VT_NULL, VT_ERROR}) {
    VARIANT v = Make(vt);
    VARIANT out = Make(VT_I4);
    out.lVal = 9;
    EXPECT_EQ(VariantChangeType(&out, &v, 0, VT_BSTR), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(out.vt, VT_I4);  // the destination is untouched on failure
    EXPECT_EQ(out.lVal, 9);
  }
  bool destroyed = false;
  VARIANT u = Make(VT_UNKNOWN);
  u.punkVal = MakeComObject<Tracked>(&destroyed).Detach();
  VARIANT out = Make(VT_EMPTY);
  EXPECT_EQ(VariantChangeType(&out, &u, 0, VT_BSTR), DISP_E_TYPEMISMATCH);
  VariantClear(&u);
  EXPECT_TRUE(destroyed);
}

TEST(VariantChangeType, ObjectGivesItsDefaultValue) {
  ComPtr<ValueDispatch> object = MakeComObject<ValueDispatch>(u"shown");
  VARIANT v = Make(VT_DISPATCH);
  v.pdispVal = object.Get();
  object->AddRef();
  EXPECT_EQ(AsText(v), u"shown");
  EXPECT_EQ(object->calls, 1);
  EXPECT_EQ(RefCount(object.Get()), 1u);  // the in-place conversion released it

  VARIANT w = Make(VT_DISPATCH);
  w.pdispVal = object.Get();
  VARIANT out = Make(VT_EMPTY);
  EXPECT_EQ(VariantChangeType(&out, &w, VARIANT_NOVALUEPROP, VT_BSTR), DISP_E_TYPEMISMATCH);
  ComPtr<ValueDispatch> failing = MakeComObject<ValueDispatch>(u"", DISP_E_EXCEPTION);
  w.pdispVal = failing.Get();
  EXPECT_EQ(VariantChangeType(&out, &w, 0, VT_BSTR), DISP_E_EXCEPTION);
}

TEST(VariantChangeType, ReferenceSourceConvertsTarget) {
  LONG n = 77;
  VARIANT ref = Make(VT_BYREF | VT_I4);
  ref.plVal = &n;
  VARIANT out = Make(VT_EMPTY);
  ASSERT_EQ(VariantChangeType(&out, &ref, 0, VT_BSTR), S_OK);
  EXPECT_EQ(std::u16string(out.bstrVal), u"77");
  VariantClear(&out);
}

TEST(VariantChangeType, BetweenNumbersAndText) {
  VARIANT text = Make(VT_BSTR);
  text.bstrVal = SysAllocString(u" 42 ");
  VARIANT out = Make(VT_EMPTY);
  ASSERT_EQ(VariantChangeType(&out, &text, 0, VT_I4), S_OK);
  EXPECT_EQ(out.lVal, 42);
  ASSERT_EQ(VariantChangeType(&out, &text, 0, VT_R8), S_OK);
  EXPECT_EQ(out.dblVal, 42.0);
  SysFreeString(text.bstrVal);
  text.bstrVal = SysAllocString(u"40000");
  EXPECT_EQ(VariantChangeType(&out, &text, 0, VT_I2), DISP_E_OVERFLOW);
  SysFreeString(text.bstrVal);
  text.bstrVal = SysAllocString(u"true");
  ASSERT_EQ(VariantChangeType(&out, &text, 0, VT_BOOL), S_OK);
  EXPECT_EQ(out.boolVal, VARIANT_TRUE);
  VariantClear(&text);

  VARIANT real = Make(VT_R8);
  real.dblVal = 2.5;
  ASSERT_EQ(VariantChangeType(&out, &real, 0, VT_I4), S_OK);
  EXPECT_EQ(out.lVal, 2);  // half to even
  real.dblVal = 3e9;
  EXPECT_EQ(VariantChangeType(&out, &real, 0, VT_I4), DISP_E_OVERFLOW);
  VARIANT flag = Make(VT_BOOL);
  flag.boolVal = VARIANT_TRUE;
  ASSERT_EQ(VariantChangeType(&out, &flag, 0, VT_I4), S_OK);
  EXPECT_EQ(out.lVal, -1);
  VARIANT empty = Make(VT_EMPTY);
  ASSERT_EQ(VariantChangeType(&out, &empty, 0, VT_I4), S_OK);
  EXPECT_EQ(out.lVal, 0);
  VARIANT null = Make(VT_NULL);
  EXPECT_EQ(VariantChangeType(&out, &null, 0, VT_I4), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(VariantChangeType(&out, &empty, 0, VT_BYREF | VT_I4), DISP_E_BADVARTYPE);
}

}  // namespace
