#include "platform/com/variant_time.h"

#include <gtest/gtest.h>

namespace {

SYSTEMTIME Time(WORD y, WORD mo, WORD d, WORD h = 0, WORD mi = 0, WORD s = 0) {
  SYSTEMTIME t{};
  t.wYear = y;
  t.wMonth = mo;
  t.wDay = d;
  t.wHour = h;
  t.wMinute = mi;
  t.wSecond = s;
  return t;
}

TEST(VariantTime, DocumentedDayNumbers) {
  struct { SYSTEMTIME t; double date; } cases[] = {
      {Time(1899, 12, 30), 0.0},
      {Time(1900, 1, 1), 2.0},
      {Time(1900, 1, 1, 12), 2.5},
      {Time(1900, 1, 2, 6), 3.25},
      {Time(1899, 12, 29, 6), -1.25},  // the fraction counts forward from midnight
      {Time(2005, 1, 10, 10, 30), 38362.4375},
      {Time(100, 1, 1), -657434.0},
      {Time(9999, 12, 31), 2958465.0},
  };
  for (const auto& c : cases) {
    double date = -1e9;
    ASSERT_TRUE(SystemTimeToVariantTime(&c.t, &date));
    EXPECT_DOUBLE_EQ(date, c.date);
    SYSTEMTIME back;
    ASSERT_TRUE(VariantTimeToSystemTime(c.date, &back));
    EXPECT_EQ(back.wYear, c.t.wYear);
    EXPECT_EQ(back.wMonth, c.t.wMonth);
    EXPECT_EQ(back.wDay, c.t.wDay);
    EXPECT_EQ(back.wHour, c.t.wHour);
    EXPECT_EQ(back.wMinute, c.t.wMinute);
  }
}

TEST(VariantTime, DayOfWeekAndRounding) {
  SYSTEMTIME t;
  ASSERT_TRUE(VariantTimeToSystemTime(38362.0, &t));  // Monday 10 January 2005
  EXPECT_EQ(t.wDayOfWeek, 1);
  ASSERT_TRUE(VariantTimeToSystemTime(0.0, &t));  // Saturday
  EXPECT_EQ(t.wDayOfWeek, 6);
  // Half a second before midnight rounds up into the next day.
  ASSERT_TRUE(VariantTimeToSystemTime(38362.0 + 86399.6 / 86400, &t));
  EXPECT_EQ(t.wDay, 11);
  EXPECT_EQ(t.wHour, 0);
}

TEST(VariantTime, RefusesOutOfRange) {
  SYSTEMTIME t;
  EXPECT_FALSE(VariantTimeToSystemTime(-657435.0, &t));
  EXPECT_FALSE(VariantTimeToSystemTime(2958466.0, &t));
  double d;
  for (const SYSTEMTIME& bad : {Time(2005, 13, 1), Time(2005, 4, 31), Time(2005, 2, 29),
                                Time(2005, 1, 1, 24), Time(99, 1, 1)}) {
    EXPECT_FALSE(SystemTimeToVariantTime(&bad, &d));
  }
  SYSTEMTIME leap = Time(2004, 2, 29);
  EXPECT_TRUE(SystemTimeToVariantTime(&leap, &d));
}

std::u16string DateText(double date, ULONG flags = 0) {
  BSTR s = nullptr;
  EXPECT_EQ(VarBstrFromDate(date, LOCALE_USER_DEFAULT, flags, &s), S_OK);
  std::u16string text(s, SysStringLen(s));
  SysFreeString(s);
  return text;
}

TEST(VarBstrFromDate, DefaultLocaleForms) {
  EXPECT_EQ(DateText(38362.4375), u"1/10/2005 10:30:00 AM");
  EXPECT_EQ(DateText(38362.0), u"1/10/2005");              // midnight: the date alone
  EXPECT_EQ(DateText(0.4375), u"10:30:00 AM");             // day 0: the time alone
  EXPECT_EQ(DateText(0.0), u"12:00:00 AM");
  EXPECT_EQ(DateText(38362.5 + 1.0 / 86400), u"1/10/2005 12:00:01 PM");
  EXPECT_EQ(DateText(38362.99), u"1/10/2005 11:45:36 PM");
  EXPECT_EQ(DateText(-1.25), u"12/29/1899 6:00:00 AM");
  EXPECT_EQ(DateText(38362.4375, VAR_DATEVALUEONLY), u"1/10/2005");
  EXPECT_EQ(DateText(38362.4375, VAR_TIMEVALUEONLY), u"10:30:00 AM");
  BSTR s;
  EXPECT_EQ(VarBstrFromDate(3e6, 0, 0, &s), E_INVALIDARG);
}

}  // namespace
