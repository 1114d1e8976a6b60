#include "platform/outlook/code_page_text.h"

#include <cstdint>
#include <string>

#include "platform/outlook/mail_text.h"
#include "platform/text/code_page.h"
#include "platform/text/string_convert.h"

namespace vantry::outlook {
namespace {

constexpr UINT kAnsiCodePage = 0;
constexpr UINT kWindows1252 = 1252;
constexpr UINT kUsAscii = 20127;
constexpr UINT kUtf8 = 65001;

// Locales by primary language (the LCID's low ten bits) whose ANSI code page
// is not 1252.
struct LocaleCodePage {
  std::uint32_t language;
  UINT code_page;
};
constexpr LocaleCodePage kLocaleCodePages[] = {
    {0x01, 1256}, {0x02, 1251}, {0x05, 1250}, {0x08, 1253}, {0x0D, 1255}, {0x0E, 1250},
    {0x11, 932},  {0x12, 949},  {0x15, 1250}, {0x18, 1250}, {0x19, 1251}, {0x1B, 1250},
    {0x1C, 1250}, {0x1E, 874},  {0x1F, 1254}, {0x20, 1256}, {0x22, 1251}, {0x23, 1251},
    {0x24, 1250}, {0x25, 1257}, {0x26, 1257}, {0x27, 1257}, {0x29, 1256}, {0x2A, 1258},
    {0x2C, 1254}, {0x2F, 1251}, {0x3F, 1251}, {0x40, 1251}, {0x43, 1254}, {0x44, 1251},
    {0x50, 1251},
};
constexpr std::uint32_t kChinese = 0x04;
// Croatian, Bosnian and Serbian share a language number; the Cyrillic
// locales among them are written in 1251, the Latin ones in 1250.
constexpr std::uint32_t kSerbianCroatian = 0x1A;
constexpr std::uint32_t kCyrillicSerbianLocales[] = {0x0C1A, 0x1C1A, 0x201A, 0x281A, 0x301A};
constexpr std::uint32_t kSimplifiedChineseLocales[] = {0x0804, 0x1004};  // PRC, Singapore

}  // namespace

UINT AnsiCodePageOfLocale(std::uint32_t lcid) {
  const std::uint32_t locale = lcid & 0xFFFF;
  const std::uint32_t language = locale & 0x3FF;
  if (language == kChinese) {
    for (const std::uint32_t simplified : kSimplifiedChineseLocales) {
      if (locale == simplified) return 936;
    }
    return 950;
  }
  if (language == kSerbianCroatian) {
    for (const std::uint32_t cyrillic : kCyrillicSerbianLocales) {
      if (locale == cyrillic) return 1251;
    }
    return 1250;
  }
  for (const LocaleCodePage& entry : kLocaleCodePages) {
    if (entry.language == language) return entry.code_page;
  }
  return kWindows1252;
}

bool IsUnicodeCodePage(UINT code_page) { return code_page == kUtf8 || code_page == 1200; }

std::u16string DecodeCodePage(std::string_view bytes, UINT code_page) {
  if (code_page == kUtf8) return TextFromUtf8(bytes);
  if (!bytes.empty() && bytes.size() <= static_cast<std::size_t>(INT32_MAX) &&
      code_page != kAnsiCodePage && code_page != kWindows1252 && code_page != kUsAscii) {
    const int length = static_cast<int>(bytes.size());
    const int needed = MultiByteToWideChar(code_page, 0, bytes.data(), length, nullptr, 0);
    if (needed > 0) {
      std::u16string text(static_cast<std::size_t>(needed), u'\0');
      MultiByteToWideChar(code_page, 0, bytes.data(), length, text.data(), needed);
      return text;
    }
  }
  return text::AnsiToUtf16(bytes);
}

}  // namespace vantry::outlook
