// code_page.h: MultiByteToWideChar, WideCharToMultiByte, IsDBCSLeadByteEx
// and IsCharAlphaNumericA, as the platform documents them, for the code pages
// this system uses: CP_ACP (which is Windows-1252 here), 1252 itself and
// CP_UTF8 both ways; from the other common Windows code pages (874, 1250 to
// 1258, the DOS ones, the ISO 8859 series, KOI8, the East Asian 932, 936, 949
// and 950, ...) to UTF-16 through the C library's iconv, a byte that is not of
// the code page U+FFFD (or, with MB_ERR_INVALID_CHARS, a failure).
//
// Behaviour kept from the platform:
// - a source length of -1 means "up to and including the terminating NUL";
//   a length of 0 is ERROR_INVALID_PARAMETER;
// - a destination size of 0 asks for the needed size, nothing is written;
// - a destination too small fails with ERROR_INSUFFICIENT_BUFFER;
// - to the ANSI code page, a character it lacks becomes the default character
//   ("?" unless lpDefaultChar names another) and *lpUsedDefaultChar is set;
// - from or to UTF-8, MB_ERR_INVALID_CHARS / WC_ERR_INVALID_CHARS make
//   malformed input fail with ERROR_NO_UNICODE_TRANSLATION; without them it
//   becomes U+FFFD;
// - for CP_UTF8, lpDefaultChar and lpUsedDefaultChar must be null.
#pragma once

#include "platform/base/windef.h"

inline constexpr UINT CP_ACP = 0;
inline constexpr UINT CP_WINDOWS_1252 = 1252;
inline constexpr UINT CP_UTF8 = 65001;

inline constexpr DWORD MB_PRECOMPOSED = 0x00000001;
inline constexpr DWORD MB_ERR_INVALID_CHARS = 0x00000008;
inline constexpr DWORD WC_NO_BEST_FIT_CHARS = 0x00000400;
inline constexpr DWORD WC_ERR_INVALID_CHARS = 0x00000080;

int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCCH lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar);

int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWCH lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCCH lpDefaultChar,
                        LPBOOL lpUsedDefaultChar);

// TRUE when the byte is the lead byte of a double-byte character of the code
// page (932, 936, 949, 950); FALSE for a code page of single bytes.
BOOL IsDBCSLeadByteEx(UINT CodePage, BYTE TestChar);

// TRUE when the ANSI character is a letter or a digit of the code page.
BOOL IsCharAlphaNumericA(CHAR ch);
