// ansi_char.h: one character through the ANSI code page, as quoting prefixes
// are analysed: the character that an ANSI byte (a quoting symbol) stands
// for, and the code page's letter-or-digit test of a text character.
//
// Here the code page is Windows-1252 (windows_1252.h, inline for the prefix
// scan). In the Windows build both go through the system's ANSI code page
// (src/windows/ansi_code_page.cc): MultiByteToWideChar and
// WideCharToMultiByte with CP_ACP, and IsCharAlphaNumericA.
//
//   AnsiSymbolToWide('>') == u'>'
//   IsAnsiLetterOrDigit(u'é') == true     (Windows-1252)
//   IsAnsiLetterOrDigit(u'Д') == false    (Windows-1252 has no Cyrillic; 1251 has)
#pragma once

#if defined(_WIN32)

namespace vantry::text {

// The character an ANSI byte stands for; U+FFFF for a byte that stands for no
// character on its own (a lead byte of a double-byte code page).
char16_t AnsiSymbolToWide(unsigned char byte);

// The character converted to its one ANSI byte (none when the code page lacks
// it or needs two bytes for it), then classified by IsCharAlphaNumericA.
bool IsAnsiLetterOrDigit(char16_t c);

}  // namespace vantry::text

#else

#include "platform/text/windows_1252.h"

namespace vantry::text {

inline char16_t AnsiSymbolToWide(unsigned char byte) { return AnsiByteToWide(byte); }
inline bool IsAnsiLetterOrDigit(char16_t c) { return IsWideAnsiAlphaNumeric(c); }

}  // namespace vantry::text

#endif
