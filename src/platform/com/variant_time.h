// variant_time.h: automation dates (DATE) and their text form.
//
// A DATE counts days from 30 December 1899 (0.0); the fraction is the time
// of day, and for dates before that day the fraction still counts forward
// from midnight: -1.25 is 29 December 1899, 6:00 AM. Valid dates run from
// 1 January 100 to 31 December 9999.
#pragma once

#include "platform/com/lcid.h"
#include "platform/com/variant.h"

// Flags of VarBstrFromDate.
inline constexpr ULONG VAR_TIMEVALUEONLY = 0x00000001;
inline constexpr ULONG VAR_DATEVALUEONLY = 0x00000002;

// Splits a DATE into calendar fields, rounded to the nearest second
// (wMilliseconds is 0). FALSE outside the valid range.
INT VariantTimeToSystemTime(DOUBLE vtime, SYSTEMTIME* lpSystemTime);
// Joins calendar fields into a DATE; wDayOfWeek and wMilliseconds are
// ignored. FALSE for fields out of range (month 13, 31 April, hour 24, ...).
INT SystemTimeToVariantTime(const SYSTEMTIME* lpSystemTime, DOUBLE* pvtime);

// The locale's form of a date, "1/10/2005 10:30:00 AM" here: a date at
// midnight gives the date alone, a date on day 0 (30 December 1899) gives the
// time alone. VAR_DATEVALUEONLY and VAR_TIMEVALUEONLY choose one part.
// E_INVALIDARG for a date out of range or a null `pbstrOut`.
HRESULT VarBstrFromDate(DATE dateIn, LCID lcid, ULONG dwFlags, BSTR* pbstrOut);
