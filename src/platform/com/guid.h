// guid.h: GUID, IID and CLSID, their comparison, and the registry form
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in both directions.
//
//   constexpr CLSID kClass = MakeGuid(0x3E51D7B2, 0x6A04, 0x4C9E,
//                                     {0x8F, 0x1D, 0x52, 0xB7, 0xC0, 0xA9, 0x6E, 0x13});
//   WCHAR text[39];
//   StringFromGUID2(kClass, text, 39);           // "{3E51D7B2-6A04-...}"
//   CLSID back;
//   CLSIDFromString(text, &back);                // S_OK, IsEqualGUID(back, kClass)
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/base/windef.h"
#include "platform/com/hresult.h"

struct GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
};

using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;
using LPOLESTR = WCHAR*;
using LPCOLESTR = const WCHAR*;
using OLECHAR = WCHAR;

constexpr GUID MakeGuid(DWORD d1, WORD d2, WORD d3, const BYTE (&d4)[8]) {
  return GUID{d1, d2, d3, {d4[0], d4[1], d4[2], d4[3], d4[4], d4[5], d4[6], d4[7]}};
}

constexpr bool IsEqualGUID(REFGUID a, REFGUID b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; ++i) {
    if (a.Data4[i] != b.Data4[i]) return false;
  }
  return true;
}
constexpr bool IsEqualIID(REFIID a, REFIID b) { return IsEqualGUID(a, b); }
constexpr bool IsEqualCLSID(REFCLSID a, REFCLSID b) { return IsEqualGUID(a, b); }
constexpr bool operator==(REFGUID a, REFGUID b) { return IsEqualGUID(a, b); }

inline constexpr GUID GUID_NULL{};
inline constexpr IID IID_NULL{};
inline constexpr CLSID CLSID_NULL{};

// Characters of the brace form, without the terminating NUL.
inline constexpr int kGuidStringLength = 38;

// Writes the brace form (upper-case hex) and a NUL into `text`, which holds
// `capacity` characters. Returns the characters written with the NUL (39), or
// 0 when the buffer is too small.
int StringFromGUID2(REFGUID guid, LPOLESTR text, int capacity);

// Parses the brace form (either case of hex digits). (ProgIDs, which
// CLSIDFromString also accepts on Windows, need the registry and are not
// looked up here.) Anything else, including
// a missing brace or trailing characters, gives CO_E_CLASSSTRING; a null
// `guid` gives E_INVALIDARG. IIDFromString is the same parse with the
// documented E_INVALIDARG for malformed text.
HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid);
HRESULT IIDFromString(LPCOLESTR text, IID* iid);

// The brace form as a string, for code that builds registry paths.
std::u16string GuidToString(REFGUID guid);

// Hashing, so GUIDs can key unordered containers.
struct GuidHash {
  std::size_t operator()(REFGUID g) const noexcept;
};
