#include "platform/outlook/code_page_text.h"

#include <iconv.h>

#include <bit>
#include <cerrno>
#include <optional>
#include <string>

#include "platform/outlook/mail_text.h"
#include "platform/text/string_convert.h"

namespace vantry::outlook {
namespace {

constexpr UINT kAnsiCodePage = 0;
constexpr UINT kWindows1252 = 1252;
constexpr UINT kUsAscii = 20127;
constexpr UINT kUtf8 = 65001;

// iconv's name for a Windows code page number, or null.
const char* IconvName(UINT code_page) {
  switch (code_page) {
    case 437: return "CP437";
    case 850: return "CP850";
    case 852: return "CP852";
    case 866: return "CP866";
    case 874: return "CP874";
    case 932: return "CP932";
    case 936: return "GBK";
    case 949: return "CP949";
    case 950: return "BIG5";
    case 1200: return "UTF-16LE";
    case 1250: return "CP1250";
    case 1251: return "CP1251";
    case 1253: return "CP1253";
    case 1254: return "CP1254";
    case 1255: return "CP1255";
    case 1256: return "CP1256";
    case 1257: return "CP1257";
    case 1258: return "CP1258";
    case 10000: return "MACINTOSH";
    case 20866: return "KOI8-R";
    case 21866: return "KOI8-U";
    case 28591: return "ISO-8859-1";
    case 28592: return "ISO-8859-2";
    case 28593: return "ISO-8859-3";
    case 28594: return "ISO-8859-4";
    case 28595: return "ISO-8859-5";
    case 28596: return "ISO-8859-6";
    case 28597: return "ISO-8859-7";
    case 28598: return "ISO-8859-8";
    case 28599: return "ISO-8859-9";
    case 28603: return "ISO-8859-13";
    case 28605: return "ISO-8859-15";
    case 50220: return "ISO-2022-JP";
    case 51932: return "EUC-JP";
    case 51936: return "EUC-CN";
    case 51949: return "EUC-KR";
    case 52936: return "HZ-GB-2312";
    case 54936: return "GB18030";
    case 65000: return "UTF-7";
    default: return nullptr;
  }
}

// iconv writes UTF-16LE, which is char16_t here.
static_assert(std::endian::native == std::endian::little);

// Through iconv to UTF-16LE; nullopt when iconv does not know the code page.
std::optional<std::u16string> Iconv(std::string_view bytes, const char* from) {
  iconv_t cd = iconv_open("UTF-16LE", from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::u16string out;
  char16_t buffer[1024];
  char* in = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  while (in_left > 0) {
    char* to = reinterpret_cast<char*>(buffer);
    std::size_t to_left = sizeof buffer;
    const std::size_t done = iconv(cd, &in, &in_left, &to, &to_left);
    out.append(buffer, (sizeof buffer - to_left) / sizeof(char16_t));
    if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
      // A byte that is not of the code page, or a sequence cut short.
      out += u'\uFFFD';
      ++in;
      --in_left;
    }
  }
  // Whatever a stateful encoding still holds.
  char* to = reinterpret_cast<char*>(buffer);
  std::size_t to_left = sizeof buffer;
  iconv(cd, nullptr, nullptr, &to, &to_left);
  out.append(buffer, (sizeof buffer - to_left) / sizeof(char16_t));
  iconv_close(cd);
  return out;
}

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
  if (code_page != kAnsiCodePage && code_page != kWindows1252 && code_page != kUsAscii) {
    if (const char* name = IconvName(code_page)) {
      if (std::optional<std::u16string> text = Iconv(bytes, name)) return *text;
    }
  }
  return text::AnsiToUtf16(bytes);
}

}  // namespace vantry::outlook
