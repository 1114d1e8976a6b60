#include "platform/text/windows_1252.h"

#include <array>

namespace vantry::text {

// The undefined bytes keep their own value.
namespace detail {
const char16_t kHighTable[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};
}  // namespace detail

namespace {

// Letters and digits of the code page: ASCII letters and digits; ƒ, Š, Œ, Ž,
// š, œ, ž, Ÿ and the modifier letter ˆ among 0x80-0x9F; ª, µ and º; the
// superscript digits ¹ ² ³, which the platform's character types count as
// digits; and the Latin-1 letters 0xC0-0xFF except × and ÷.
constexpr std::array<bool, 256> BuildAlphaNumericTable() {
  std::array<bool, 256> table{};
  for (int c = '0'; c <= '9'; ++c) table[c] = true;
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = true;
  for (int c = 'a'; c <= 'z'; ++c) table[c] = true;
  for (int c : {0x83, 0x88, 0x8A, 0x8C, 0x8E, 0x9A, 0x9C, 0x9E, 0x9F}) table[c] = true;
  for (int c : {0xAA, 0xB2, 0xB3, 0xB5, 0xB9, 0xBA}) table[c] = true;
  for (int c = 0xC0; c <= 0xFF; ++c) table[c] = c != 0xD7 && c != 0xF7;
  return table;
}

constexpr std::array<bool, 256> kAlphaNumeric = BuildAlphaNumericTable();

}  // namespace

namespace detail {
int HighWideToAnsiByte(char16_t c) {
  for (int i = 0; i < 32; ++i) {
    if (kHighTable[i] == c) return 0x80 + i;
  }
  return -1;
}
}  // namespace detail

bool IsAnsiByteAlphaNumeric(unsigned char byte) { return kAlphaNumeric[byte]; }

}  // namespace vantry::text
