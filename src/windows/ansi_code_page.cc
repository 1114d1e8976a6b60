// The ANSI code page in the Windows build: the system's own (CP_ACP), for
// whole strings (string_convert.h) and one character at a time for the
// quoting-prefix scan (ansi_char.h). Text the code page cannot hold becomes
// the default character, without best-fit mapping ("Ā" becomes "?", not "A"),
// as in the Linux build.
#include <array>
#include <bitset>
#include <climits>
#include <limits>

#include "platform/base/wide_text.h"
#include "platform/text/ansi_char.h"
#include "platform/text/string_convert.h"
#include "windows/windows_sdk.h"

namespace vantry::text {
namespace {

int ClampedSize(std::size_t size) {
  return size > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(size);
}

}  // namespace

std::u16string AnsiToUtf16(std::string_view ansi) {
  if (ansi.empty()) return {};
  int in = ClampedSize(ansi.size());
  int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), in, nullptr, 0);
  if (n <= 0) return {};
  std::u16string out(static_cast<std::size_t>(n), u'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), in, AsWide(out.data()), n);
  return out;
}

std::string Utf16ToAnsi(std::u16string_view text, bool* lossy, char default_char) {
  if (lossy != nullptr) *lossy = false;
  if (text.empty()) return {};
  int in = ClampedSize(text.size());
  const char defaults[2] = {default_char, '\0'};
  BOOL used_default = FALSE;
  int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, AsWide(text.data()), in, nullptr, 0,
                              defaults, &used_default);
  if (n <= 0) return {};
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, AsWide(text.data()), in, out.data(), n,
                      defaults, &used_default);
  if (lossy != nullptr) *lossy = used_default != FALSE;
  return out;
}

char16_t AnsiSymbolToWide(unsigned char byte) {
  // The 256 answers, asked of the system once.
  static const std::array<char16_t, 256> kTable = [] {
    std::array<char16_t, 256> table{};
    for (int b = 0; b < 256; ++b) {
      char in = static_cast<char>(b);
      WCHAR out = 0;
      table[b] = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, &in, 1, &out, 1) == 1
                     ? static_cast<char16_t>(out)
                     : u'\uFFFF';
    }
    return table;
  }();
  return kTable[byte];
}

bool IsAnsiLetterOrDigit(char16_t c) {
  // One answer per code unit, asked of the system once on first use.
  static const auto* kLetters = [] {
    auto* letters = new std::bitset<65536>();
    for (unsigned u = 0; u <= std::numeric_limits<char16_t>::max(); ++u) {
      if (u >= 0xD800 && u <= 0xDFFF) continue;  // half a pair is no character
      WCHAR in = static_cast<WCHAR>(u);
      char out[2] = {};
      BOOL used_default = FALSE;
      int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, &in, 1, out, 2, nullptr,
                                  &used_default);
      if (n == 1 && !used_default && IsCharAlphaNumericA(out[0])) letters->set(u);
    }
    return letters;
  }();
  return kLetters->test(c);
}

}  // namespace vantry::text
