// The ANSI code page of this platform, Windows-1252, for whole strings. The
// Windows build has its own definitions, through the system's code page
// (src/windows/ansi_code_page.cc).
#include "platform/text/string_convert.h"

#include "platform/text/utf8.h"
#include "platform/text/windows_1252.h"

namespace vantry::text {

std::u16string AnsiToUtf16(std::string_view ansi) {
  std::u16string out(ansi.size(), u'\0');
  for (std::size_t i = 0; i < ansi.size(); ++i) {
    out[i] = AnsiByteToWide(static_cast<unsigned char>(ansi[i]));
  }
  return out;
}

std::string Utf16ToAnsi(std::u16string_view text, bool* lossy, char default_char) {
  std::string out;
  out.reserve(text.size());
  bool used_default = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    int byte = WideToAnsiByte(text[i]);
    if (byte >= 0) {
      out.push_back(static_cast<char>(byte));
      continue;
    }
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) ++i;
    out.push_back(default_char);
    used_default = true;
  }
  if (lossy != nullptr) *lossy = used_default;
  return out;
}

}  // namespace vantry::text
