#include "platform/text/code_page.h"

#include <iconv.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/base/last_error.h"
#include "platform/text/string_convert.h"
#include "platform/text/utf8.h"
#include "platform/text/windows_1252.h"

namespace {

bool IsAnsiCodePage(UINT code_page) {
  return code_page == CP_ACP || code_page == CP_WINDOWS_1252;
}

// Puts `count` results in a caller's buffer of `capacity` elements, or
// reports the size that is needed when the capacity is 0.
template <typename Unit>
int Deliver(const Unit* source, std::size_t count, Unit* out, int capacity) {
  if (count > static_cast<std::size_t>(INT32_MAX)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (capacity == 0) return static_cast<int>(count);
  if (count > static_cast<std::size_t>(capacity)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  if (count != 0) std::memcpy(out, source, count * sizeof(Unit));
  return static_cast<int>(count);
}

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

// `bytes` of the code page iconv calls `from`, through iconv to UTF-16LE; a
// byte that is not text of it (or a sequence cut short) becomes U+FFFD, or
// with `strict` fails the conversion. nullopt when iconv does not know the
// code page or, strict, the bytes are not of it.
std::optional<std::u16string> Iconv(std::string_view bytes, const char* from, bool strict) {
  iconv_t cd = iconv_open("UTF-16LE", from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::u16string out;
  char16_t buffer[1024];
  char* in = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  bool failed = false;
  while (in_left > 0 && !failed) {
    char* to = reinterpret_cast<char*>(buffer);
    std::size_t to_left = sizeof buffer;
    const std::size_t done = iconv(cd, &in, &in_left, &to, &to_left);
    out.append(buffer, (sizeof buffer - to_left) / sizeof(char16_t));
    if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
      failed = strict;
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
  if (failed) return std::nullopt;
  return out;
}

}  // namespace

int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCCH lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar) {
  if (lpMultiByteStr == nullptr || cbMultiByte == 0 || cbMultiByte < -1 || cchWideChar < 0 ||
      (cchWideChar > 0 && lpWideCharStr == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::size_t length =
      cbMultiByte == -1 ? std::strlen(lpMultiByteStr) + 1 : static_cast<std::size_t>(cbMultiByte);
  std::string_view source(lpMultiByteStr, length);
  std::u16string wide;
  if (IsAnsiCodePage(CodePage)) {
    if ((dwFlags & ~(MB_PRECOMPOSED | MB_ERR_INVALID_CHARS)) != 0) {
      SetLastError(ERROR_INVALID_FLAGS);
      return 0;
    }
    wide = vantry::text::AnsiToUtf16(source);
  } else if (CodePage == CP_UTF8) {
    if ((dwFlags & ~MB_ERR_INVALID_CHARS) != 0) {
      SetLastError(ERROR_INVALID_FLAGS);
      return 0;
    }
    bool strict = (dwFlags & MB_ERR_INVALID_CHARS) != 0;
    if (!vantry::text::DecodeUtf8(source, wide, !strict)) {
      SetLastError(ERROR_NO_UNICODE_TRANSLATION);
      return 0;
    }
  } else if (const char* name = IconvName(CodePage)) {
    if ((dwFlags & ~(MB_PRECOMPOSED | MB_ERR_INVALID_CHARS)) != 0) {
      SetLastError(ERROR_INVALID_FLAGS);
      return 0;
    }
    std::optional<std::u16string> text = Iconv(source, name, (dwFlags & MB_ERR_INVALID_CHARS) != 0);
    if (!text) {
      SetLastError(ERROR_NO_UNICODE_TRANSLATION);
      return 0;
    }
    wide = std::move(*text);
  } else {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return Deliver(wide.data(), wide.size(), lpWideCharStr, cchWideChar);
}

int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWCH lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCCH lpDefaultChar,
                        LPBOOL lpUsedDefaultChar) {
  if (lpWideCharStr == nullptr || cchWideChar == 0 || cchWideChar < -1 || cbMultiByte < 0 ||
      (cbMultiByte > 0 && lpMultiByteStr == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::size_t length = static_cast<std::size_t>(cchWideChar);
  if (cchWideChar == -1) {
    length = 0;
    while (lpWideCharStr[length] != 0) ++length;
    ++length;
  }
  std::u16string_view source(lpWideCharStr, length);
  std::string narrow;
  if (IsAnsiCodePage(CodePage)) {
    if ((dwFlags & ~WC_NO_BEST_FIT_CHARS) != 0) {
      SetLastError(ERROR_INVALID_FLAGS);
      return 0;
    }
    // No best-fit mapping: every character the code page lacks becomes the
    // default character.
    bool used_default = false;
    narrow = vantry::text::Utf16ToAnsi(source, &used_default,
                                       lpDefaultChar != nullptr ? *lpDefaultChar : '?');
    if (lpUsedDefaultChar != nullptr) *lpUsedDefaultChar = used_default ? TRUE : FALSE;
  } else if (CodePage == CP_UTF8) {
    if ((dwFlags & ~WC_ERR_INVALID_CHARS) != 0 || lpDefaultChar != nullptr ||
        lpUsedDefaultChar != nullptr) {
      SetLastError(dwFlags & ~WC_ERR_INVALID_CHARS ? ERROR_INVALID_FLAGS : ERROR_INVALID_PARAMETER);
      return 0;
    }
    bool strict = (dwFlags & WC_ERR_INVALID_CHARS) != 0;
    if (!vantry::text::EncodeUtf8(source, narrow, !strict)) {
      SetLastError(ERROR_NO_UNICODE_TRANSLATION);
      return 0;
    }
  } else {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return Deliver(narrow.data(), narrow.size(), lpMultiByteStr, cbMultiByte);
}

BOOL IsDBCSLeadByteEx(UINT CodePage, BYTE TestChar) {
  switch (CodePage) {
    case 932:  // Shift JIS
      return (TestChar >= 0x81 && TestChar <= 0x9F) || (TestChar >= 0xE0 && TestChar <= 0xFC)
                 ? TRUE
                 : FALSE;
    case 936:  // GBK
    case 949:  // Unified Hangul
    case 950:  // Big5
      return TestChar >= 0x81 && TestChar <= 0xFE ? TRUE : FALSE;
    default: return FALSE;
  }
}

BOOL IsCharAlphaNumericA(CHAR ch) {
  return vantry::text::IsAnsiByteAlphaNumeric(static_cast<unsigned char>(ch)) ? TRUE : FALSE;
}
