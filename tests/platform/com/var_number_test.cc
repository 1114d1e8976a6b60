#include "platform/com/var_number.h"

#include <gtest/gtest.h>

namespace {

struct I4Case {
  const char16_t* text;
  HRESULT hr;
  LONG value;
};

TEST(VarI4FromStr, Table) {
  const I4Case cases[] = {
      {u"0", S_OK, 0},
      {u"42", S_OK, 42},
      {u"  42  ", S_OK, 42},          // leading and trailing blanks
      {u"\t-7\r\n", S_OK, -7},
      {u"+15", S_OK, 15},
      {u"15-", S_OK, -15},            // trailing sign
      {u"(15)", S_OK, -15},           // parentheses: negative
      {u"007", S_OK, 7},
      {u"1,000", S_OK, 1000},         // thousands separator
      {u"$5", S_OK, 5},
      {u"2.5", S_OK, 2},              // half to even
      {u"3.5", S_OK, 4},
      {u"2.51", S_OK, 3},
      {u"-2.5", S_OK, -2},
      {u"0.4", S_OK, 0},
      {u"1e3", S_OK, 1000},
      {u"15E-1", S_OK, 2},
      {u"&H1F", S_OK, 31},
      {u"&o17", S_OK, 15},
      {u"&HFFFFFFFF", S_OK, -1},      // a 32-bit pattern
      {u"2147483647", S_OK, 2147483647},
      {u"-2147483648", S_OK, -2147483647 - 1},
      {u"2147483648", DISP_E_OVERFLOW, 0},
      {u"-2147483649", DISP_E_OVERFLOW, 0},
      {u"99999999999999999999999", DISP_E_OVERFLOW, 0},
      {u"1e10", DISP_E_OVERFLOW, 0},
      {u"1e999999999", DISP_E_OVERFLOW, 0},
      {u"&H100000000", DISP_E_OVERFLOW, 0},
      {u"0e999999999", S_OK, 0},
      {u"1e-999999999", S_OK, 0},
      {u"", DISP_E_TYPEMISMATCH, 0},
      {u"   ", DISP_E_TYPEMISMATCH, 0},
      {u"-", DISP_E_TYPEMISMATCH, 0},
      {u"12a", DISP_E_TYPEMISMATCH, 0},
      {u"a12", DISP_E_TYPEMISMATCH, 0},
      {u"1 2", DISP_E_TYPEMISMATCH, 0},
      {u"--1", DISP_E_TYPEMISMATCH, 0},
      {u"(1", DISP_E_TYPEMISMATCH, 0},
      {u"1e", DISP_E_TYPEMISMATCH, 0},
      {u"&H", DISP_E_TYPEMISMATCH, 0},
      {u",1", DISP_E_TYPEMISMATCH, 0},
  };
  for (const I4Case& c : cases) {
    LONG value = 12345;
    HRESULT hr = VarI4FromStr(c.text, LOCALE_SYSTEM_DEFAULT, 0, &value);
    EXPECT_EQ(hr, c.hr) << "text \"" << std::string(c.text, c.text + std::u16string(c.text).size()) << '"';
    if (SUCCEEDED(c.hr)) {
      EXPECT_EQ(value, c.value);
    } else {
      EXPECT_EQ(value, 12345);  // untouched on failure
    }
  }
  LONG value;
  EXPECT_EQ(VarI4FromStr(nullptr, 0, 0, &value), E_INVALIDARG);
  EXPECT_EQ(VarI4FromStr(u"1", 0, LOCALE_NOUSEROVERRIDE, nullptr), E_INVALIDARG);
}

TEST(VarI2FromStr, RangeIsShort) {
  SHORT v;
  EXPECT_EQ(VarI2FromStr(u"-32768", 0, 0, &v), S_OK);
  EXPECT_EQ(v, -32768);
  EXPECT_EQ(VarI2FromStr(u"32768", 0, 0, &v), DISP_E_OVERFLOW);
  EXPECT_EQ(VarI2FromStr(u"&HFFFF", 0, 0, &v), S_OK);
  EXPECT_EQ(v, -1);
}

TEST(VarR8FromStr, ReadsFractionsAndExponents) {
  DOUBLE d;
  ASSERT_EQ(VarR8FromStr(u" 1.25 ", 0, 0, &d), S_OK);
  EXPECT_EQ(d, 1.25);
  ASSERT_EQ(VarR8FromStr(u"-1.5e2", 0, 0, &d), S_OK);
  EXPECT_EQ(d, -150.0);
  EXPECT_EQ(VarR8FromStr(u"1e999", 0, 0, &d), DISP_E_OVERFLOW);
  EXPECT_EQ(VarR8FromStr(u"x", 0, 0, &d), DISP_E_TYPEMISMATCH);
}

std::u16string TextOf(BSTR s) {
  std::u16string text(s, SysStringLen(s));
  SysFreeString(s);
  return text;
}

TEST(VarBstrFrom, NumbersAndBooleans) {
  BSTR s;
  ASSERT_EQ(VarBstrFromI4(-2147483647 - 1, 0, 0, &s), S_OK);
  EXPECT_EQ(TextOf(s), u"-2147483648");
  struct { double value; const char16_t* text; } reals[] = {
      {1.5, u"1.5"}, {0.1, u"0.1"}, {-3, u"-3"}, {1.0 / 3, u"0.333333333333333"},
      {1e20, u"1E+20"}, {123456789012345.0, u"123456789012345"},
  };
  for (const auto& r : reals) {
    ASSERT_EQ(VarBstrFromR8(r.value, 0, 0, &s), S_OK);
    EXPECT_EQ(TextOf(s), r.text);
  }
  ASSERT_EQ(VarBstrFromR4(0.1f, 0, 0, &s), S_OK);
  EXPECT_EQ(TextOf(s), u"0.1");
  ASSERT_EQ(VarBstrFromBool(VARIANT_TRUE, 0, 0, &s), S_OK);
  EXPECT_EQ(TextOf(s), u"True");
  ASSERT_EQ(VarBstrFromBool(VARIANT_FALSE, 0, 0, &s), S_OK);
  EXPECT_EQ(TextOf(s), u"False");
}

TEST(VarBstrCmp, CodeUnitOrderOverWholeLength) {
  BSTR abc = SysAllocString(u"abc");
  BSTR abd = SysAllocString(u"abd");
  BSTR upper = SysAllocString(u"ABC");
  BSTR with_nul = SysAllocStringLen(u"abc\0x", 5);
  BSTR empty = SysAllocString(u"");
  EXPECT_EQ(VarBstrCmp(abc, abc, LOCALE_USER_DEFAULT, 0), VARCMP_EQ);
  EXPECT_EQ(VarBstrCmp(abc, abd, LOCALE_USER_DEFAULT, 0), VARCMP_LT);
  EXPECT_EQ(VarBstrCmp(abd, abc, LOCALE_USER_DEFAULT, 0), VARCMP_GT);
  EXPECT_NE(VarBstrCmp(abc, upper, LOCALE_USER_DEFAULT, 0), VARCMP_EQ);  // case-sensitive
  EXPECT_EQ(VarBstrCmp(abc, upper, LOCALE_USER_DEFAULT, NORM_IGNORECASE), VARCMP_EQ);
  EXPECT_EQ(VarBstrCmp(abc, with_nul, LOCALE_USER_DEFAULT, 0), VARCMP_LT);
  EXPECT_EQ(VarBstrCmp(nullptr, empty, LOCALE_USER_DEFAULT, 0), VARCMP_EQ);
  EXPECT_EQ(VarBstrCmp(nullptr, abc, LOCALE_USER_DEFAULT, 0), VARCMP_LT);
  for (BSTR s : {abc, abd, upper, with_nul, empty}) SysFreeString(s);
}

}  // namespace
