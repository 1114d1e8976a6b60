// variant_time.cc: DATE to calendar fields and text.
#include "platform/com/variant_time.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr double kMinDate = -657434.0;  // 1 January 100
constexpr double kMaxDate = 2958466.0;  // 1 January 10000, excluded
constexpr LONG kSecondsPerDay = 86400;

// Days from 1 March of year 0 in the proleptic Gregorian calendar, shifted
// so that 30 December 1899 is 0.
LONG DaysFromCivil(LONG y, LONG m, LONG d) {
  y -= m <= 2 ? 1 : 0;
  LONG era = (y >= 0 ? y : y - 399) / 400;
  LONG yoe = y - era * 400;
  LONG doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  LONG doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 693899;  // 693899: days from 0000-03-01 to 1899-12-30
}

void CivilFromDays(LONG days, LONG* y, LONG* m, LONG* d) {
  LONG z = days + 693899;
  LONG era = (z >= 0 ? z : z - 146096) / 146097;
  LONG doe = z - era * 146097;
  LONG yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  LONG doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  LONG mp = (5 * doy + 2) / 153;
  *d = doy - (153 * mp + 2) / 5 + 1;
  *m = mp < 10 ? mp + 3 : mp - 9;
  *y = yoe + era * 400 + (*m <= 2 ? 1 : 0);
}

bool IsLeapYear(LONG y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

LONG DaysInMonth(LONG y, LONG m) {
  static constexpr LONG kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

// The calendar day and the second of that day for a DATE in range.
void SplitDate(DOUBLE vtime, LONG* day, LONG* second) {
  double whole = std::trunc(vtime);
  double fraction = std::fabs(vtime - whole);
  *day = static_cast<LONG>(whole);
  *second = static_cast<LONG>(std::lround(fraction * kSecondsPerDay));
  if (*second == kSecondsPerDay) {  // rounded up to the next midnight
    *second = 0;
    ++*day;
  }
}

}  // namespace

INT VariantTimeToSystemTime(DOUBLE vtime, SYSTEMTIME* lpSystemTime) {
  if (lpSystemTime == nullptr || !(vtime >= kMinDate && vtime < kMaxDate)) return FALSE;
  LONG day, second;
  SplitDate(vtime, &day, &second);
  LONG y, m, d;
  CivilFromDays(day, &y, &m, &d);
  if (y > 9999) return FALSE;
  lpSystemTime->wYear = static_cast<WORD>(y);
  lpSystemTime->wMonth = static_cast<WORD>(m);
  lpSystemTime->wDay = static_cast<WORD>(d);
  // 30 December 1899 was a Saturday (6).
  lpSystemTime->wDayOfWeek = static_cast<WORD>(((day % 7) + 7 + 6) % 7);
  lpSystemTime->wHour = static_cast<WORD>(second / 3600);
  lpSystemTime->wMinute = static_cast<WORD>(second / 60 % 60);
  lpSystemTime->wSecond = static_cast<WORD>(second % 60);
  lpSystemTime->wMilliseconds = 0;
  return TRUE;
}

INT SystemTimeToVariantTime(const SYSTEMTIME* lpSystemTime, DOUBLE* pvtime) {
  if (lpSystemTime == nullptr || pvtime == nullptr) return FALSE;
  const SYSTEMTIME& t = *lpSystemTime;
  if (t.wYear < 100 || t.wYear > 9999 || t.wMonth < 1 || t.wMonth > 12 || t.wDay < 1 ||
      t.wDay > DaysInMonth(t.wYear, t.wMonth) || t.wHour > 23 || t.wMinute > 59 ||
      t.wSecond > 59) {
    return FALSE;
  }
  LONG day = DaysFromCivil(t.wYear, t.wMonth, t.wDay);
  double fraction = (t.wHour * 3600.0 + t.wMinute * 60.0 + t.wSecond) / kSecondsPerDay;
  // Before day 0 the fraction still runs forward from midnight.
  *pvtime = day >= 0 ? day + fraction : day - fraction;
  return TRUE;
}

HRESULT VarBstrFromDate(DATE dateIn, LCID /*lcid*/, ULONG dwFlags, BSTR* pbstrOut) {
  if (pbstrOut == nullptr) return E_INVALIDARG;
  *pbstrOut = nullptr;
  SYSTEMTIME t;
  if (!VariantTimeToSystemTime(dateIn, &t)) return E_INVALIDARG;
  LONG day, second;
  SplitDate(dateIn, &day, &second);
  bool show_date = (dwFlags & VAR_TIMEVALUEONLY) == 0 && (day != 0 || (dwFlags & VAR_DATEVALUEONLY));
  bool show_time = (dwFlags & VAR_DATEVALUEONLY) == 0 && (second != 0 || !show_date);
  char text[48];
  int n = 0;
  if (show_date) {
    n += std::snprintf(text + n, sizeof text - n, "%u/%u/%u", t.wMonth, t.wDay, t.wYear);
  }
  if (show_time) {
    unsigned hour12 = t.wHour % 12 == 0 ? 12 : t.wHour % 12;
    n += std::snprintf(text + n, sizeof text - n, "%s%u:%02u:%02u %s", show_date ? " " : "",
                       hour12, t.wMinute, t.wSecond, t.wHour < 12 ? "AM" : "PM");
  }
  std::u16string wide(text, text + n);
  *pbstrOut = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  return *pbstrOut == nullptr ? E_OUTOFMEMORY : S_OK;
}
