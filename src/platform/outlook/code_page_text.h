// code_page_text.h: 8-bit text of a Windows code page as UTF-16, for the
// PT_STRING8 properties of Outlook message files, which are in the
// message's code page (PR_MESSAGE_CODEPAGE or PR_INTERNET_CPID).
//
// Code page 1252 (and 0, the ANSI code page, and 20127, US-ASCII) goes
// through the platform's own table, 65001 is UTF-8, and the other common
// code pages through MultiByteToWideChar (platform/text/code_page.h). A code
// page it does not know is read as 1252; a byte that is not text of its code
// page becomes U+FFFD.
//
//   DecodeCodePage("\xCF\xF0\xE8\xE2\xE5\xF2", 1251) == u"Привет"
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/windef.h"

namespace vantry::outlook {

std::u16string DecodeCodePage(std::string_view bytes, UINT code_page);

// The ANSI code page of a Windows locale (an LCID): 1251 for Russian, 932 for
// Japanese, 950 for Chinese of Taiwan and Hong Kong ...; 1252 for the locales
// of Western Europe and the Americas, and for one it does not know.
UINT AnsiCodePageOfLocale(std::uint32_t lcid);

// Whether a code page is a Unicode one (UTF-8, UTF-16), which says nothing
// about 8-bit text.
bool IsUnicodeCodePage(UINT code_page);

}  // namespace vantry::outlook
