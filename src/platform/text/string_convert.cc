#include "platform/text/string_convert.h"

#include "platform/text/utf8.h"

namespace vantry::text {

std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  if (!DecodeUtf8(utf8, out, /*replace=*/false)) return std::nullopt;
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  (void)EncodeUtf8(text, out, /*replace=*/true);
  return out;
}

}  // namespace vantry::text
