// windows_1252.h: the ANSI code page of this platform, Windows-1252, one
// character at a time.
//
// Bytes 0x00-0x7F and 0xA0-0xFF stand for the code points of the same value.
// Bytes 0x80-0x9F stand for the typographic characters of Windows-1252 (euro
// sign, quotation marks, dashes, Š, Œ, Ÿ and the rest); its five undefined
// bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D stand for the C1 control code points of
// the same value, so that every byte survives a round trip.
//
//   AnsiByteToWide(0x80) == u'\u20AC';   WideToAnsiByte(u'\u20AC') == 0x80
//   WideToAnsiByte(u'\u0100') == -1      (Ā is not in the code page)
#pragma once

#include <cstdint>

namespace vantry::text {

namespace detail {
// Code points of bytes 0x80 to 0x9F.
extern const char16_t kHighTable[32];
int HighWideToAnsiByte(char16_t c);
}  // namespace detail

// The UTF-16 code unit that a Windows-1252 byte stands for.
inline char16_t AnsiByteToWide(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return detail::kHighTable[byte - 0x80];
  return byte;
}

// The Windows-1252 byte of a UTF-16 code unit, or -1 when the code page has no
// such character (surrogates included).
inline int WideToAnsiByte(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  return detail::HighWideToAnsiByte(c);
}

// Whether a Windows-1252 byte is a letter or a digit of the code page.
bool IsAnsiByteAlphaNumeric(unsigned char byte);

// The letter-or-digit test of a UTF-16 code unit through the code page: the
// unit converted to its byte (a unit the code page lacks becomes the default
// character "?", which is not alphanumeric), then classified.
inline bool IsWideAnsiAlphaNumeric(char16_t c) {
  int byte = WideToAnsiByte(c);
  return byte >= 0 && IsAnsiByteAlphaNumeric(static_cast<unsigned char>(byte));
}

}  // namespace vantry::text
