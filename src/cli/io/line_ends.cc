#include "cli/io/line_ends.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vantry::cli {
namespace {

constexpr std::uint64_t kEachUnit = 0x0001000100010001u;
constexpr std::uint64_t kHighBitOfEachUnit = 0x8000800080008000u;

// Position of the first carriage return at or after `i`, or `size`; text
// without one is passed over eight (SSE2) or four code units at a time.
std::size_t FindCarriageReturn(const char16_t* text, std::size_t i, std::size_t size) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi16(u'\r');
  while (i + 8 <= size) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(units, cr)) != 0) break;
    i += 8;
  }
#endif
  while (i + 4 <= size) {
    std::uint64_t units;
    std::memcpy(&units, text + i, sizeof units);
    const std::uint64_t zero_where_cr = units ^ (kEachUnit * u'\r');
    if (((zero_where_cr - kEachUnit) & ~zero_where_cr & kHighBitOfEachUnit) != 0) break;
    i += 4;
  }
  while (i < size && text[i] != u'\r') ++i;
  return i;
}

}  // namespace

std::size_t LineEndsToLineFeeds(char16_t* text, std::size_t size, bool& after_cr) {
  std::size_t i = 0;
  // The LF of a pair whose CR ended the last block has been converted.
  if (after_cr && size > 0 && text[0] == u'\n') i = 1;
  if (size > 0) after_cr = false;
  std::size_t written = 0;
  while (i < size) {
    const std::size_t cr = FindCarriageReturn(text, i, size);
    // Nothing dropped yet: the text before the CR is where it belongs.
    if (written != i) std::memmove(text + written, text + i, (cr - i) * sizeof(char16_t));
    written += cr - i;
    if (cr == size) break;
    text[written++] = u'\n';
    i = cr + 1;
    if (i == size) {
      after_cr = true;
    } else if (text[i] == u'\n') {
      ++i;
    }
  }
  return written;
}

}  // namespace vantry::cli
