#include "platform/text/code_page.h"

#include <cstring>

#include "platform/base/last_error.h"
#include "platform/text/utf8.h"
#include "platform/text/string_convert.h"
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

BOOL IsCharAlphaNumericA(CHAR ch) {
  return vantry::text::IsAnsiByteAlphaNumeric(static_cast<unsigned char>(ch)) ? TRUE : FALSE;
}
