// pattern_fast_loop.h: greedy repetitions of a single character test, which
// the matcher runs as a scan.
//
// A greedy star (or the star part of a plus) whose operand always consumes
// exactly one character and touches no group, say "(\c|-)*" or ".*", tries
// the rest of the pattern after k, k-1, ..., 0 repetitions, k being the
// number of characters the operand accepts in a row. The matcher scans those
// k characters at once and keeps one choice point for the whole repetition
// instead of three stack entries and a dozen instructions per character.
// The outcome, match and groups are the same as running the shape.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "quote/pattern_program.h"

namespace vantry::quote {

// An exact set over all UTF-16 code units.
class PatternCharBitmap {
 public:
  void Add(char16_t low, char16_t high) {
    for (unsigned c = low; c <= high; ++c) bits_[c >> 6] |= std::uint64_t{1} << (c & 63);
  }
  void Union(const PatternCharBitmap& other) {
    for (std::size_t i = 0; i < bits_.size(); ++i) bits_[i] |= other.bits_[i];
  }
  void Invert() {
    for (std::uint64_t& word : bits_) word = ~word;
  }
  bool Contains(char16_t c) const { return (bits_[c >> 6] >> (c & 63) & 1) != 0; }

 private:
  std::array<std::uint64_t, 65536 / 64> bits_{};
};

struct PatternFastLoop {
  std::uint32_t head = 0;   // the loop's PushMemory
  std::uint32_t after = 0;  // where the rest of the pattern goes on
  PatternCharBitmap accepts;
};

// The repetitions of `program` that qualify, in program order.
std::vector<PatternFastLoop> FindFastLoops(const PatternProgram& program);

}  // namespace vantry::quote
