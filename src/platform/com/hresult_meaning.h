// hresult_meaning.h: what an HRESULT means, in a few English words, for the
// messages that print one ("0x80040154 (class not registered)").
//
// Known codes have their own words; any other Win32 error (FACILITY_WIN32)
// is named by its number, a script engine's error (FACILITY_CONTROL) too,
// and the rest by their severity and facility.
//
//   HResultMeaning(REGDB_E_CLASSNOTREG)  ->  "class not registered"
#pragma once

#include <string>

#include "platform/com/hresult.h"

// Never empty.
[[nodiscard]] std::string HResultMeaning(HRESULT hr);

// The code alone, eight hexadecimal digits: "0x80040154".
[[nodiscard]] std::string HResultCode(HRESULT hr);

// "0x80040154 (class not registered)".
[[nodiscard]] std::string HResultWithMeaning(HRESULT hr);
