#include "platform/script/script_text.h"

namespace vantry::script {

std::string Utf16ToCesu8(std::u16string_view text) {
  // Written in place into a buffer of the exact size, counted first.
  std::size_t size = 0;
  for (char16_t c : text) size += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
  std::string out(size, '\0');
  char* to = out.data();
  for (char16_t c : text) {
    if (c < 0x80) {
      *to++ = static_cast<char>(c);
    } else if (c < 0x800) {
      *to++ = static_cast<char>(0xC0 | (c >> 6));
      *to++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
      *to++ = static_cast<char>(0xE0 | (c >> 12));
      *to++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *to++ = static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::u16string Cesu8ToUtf16(std::string_view bytes) {
  // No sequence gives more UTF-16 units than it has bytes: written in place
  // into a buffer of the input's size, then cut to what was written.
  std::u16string out(bytes.size(), u'\0');
  char16_t* to = out.data();
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    std::size_t length;
    char32_t code;
    if (lead < 0x80) {
      *to++ = lead;
      ++i;
      continue;
    }
    if ((lead & 0xE0) == 0xC0) {
      length = 2;
      code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      code = lead & 0x07;
    } else {
      *to++ = u'\uFFFD';
      ++i;
      continue;
    }
    bool good = i + length <= bytes.size();
    for (std::size_t k = 1; good && k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      good = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    if (!good || code > 0x10FFFF) {
      *to++ = u'\uFFFD';
      ++i;
      continue;
    }
    if (code >= 0x10000) {
      code -= 0x10000;
      *to++ = static_cast<char16_t>(0xD800 + (code >> 10));
      *to++ = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
      *to++ = static_cast<char16_t>(code);
    }
    i += length;
  }
  out.resize(static_cast<std::size_t>(to - out.data()));
  return out;
}

void PushUtf16(duk_context* ctx, std::u16string_view text) {
  const std::string bytes = Utf16ToCesu8(text);
  duk_push_lstring(ctx, bytes.data(), bytes.size());
}

std::u16string GetUtf16(duk_context* ctx, duk_idx_t index) {
  duk_size_t length = 0;
  const char* bytes = duk_get_lstring(ctx, index, &length);
  if (bytes == nullptr) return {};
  return Cesu8ToUtf16({bytes, length});
}

}  // namespace vantry::script
