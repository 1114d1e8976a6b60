// pattern_char_set.h: a set of characters that may begin a match.
//
// The compiler works out, for each piece of a pattern, which characters its
// matches can begin with; the matcher skips start positions whose character is
// not in the set of the whole pattern. The set may hold more than needed
// (every character from U+0100 up is one "high" member), never less.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace vantry::quote {

class PatternCharSet {
 public:
  static PatternCharSet All() {
    PatternCharSet set;
    set.bits_.fill(~std::uint64_t{0});
    set.high_ = true;
    return set;
  }

  void Add(char16_t c) {
    if (c < kLowCount) {
      bits_[c >> 6] |= std::uint64_t{1} << (c & 63);
    } else {
      high_ = true;
    }
  }

  // Adds low..high, both inclusive.
  void AddRange(char16_t low, char16_t high) {
    if (high >= kLowCount) high_ = true;
    for (unsigned c = low; c <= high && c < kLowCount; ++c) Add(static_cast<char16_t>(c));
  }

  // The characters below U+0100 that are not in the set, and every high one.
  PatternCharSet ComplementLow() const {
    PatternCharSet set;
    for (std::size_t i = 0; i < bits_.size(); ++i) set.bits_[i] = ~bits_[i];
    set.high_ = true;
    return set;
  }

  void Union(const PatternCharSet& other) {
    for (std::size_t i = 0; i < bits_.size(); ++i) bits_[i] |= other.bits_[i];
    high_ = high_ || other.high_;
  }

  bool Contains(char16_t c) const {
    return c < kLowCount ? (bits_[c >> 6] >> (c & 63) & 1) != 0 : high_;
  }

  bool IsSingle() const {
    if (high_) return false;
    int count = 0;
    for (std::uint64_t word : bits_) count += __builtin_popcountll(word);
    return count == 1;
  }

  bool IsAll() const {
    if (!high_) return false;
    for (std::uint64_t word : bits_) {
      if (word != ~std::uint64_t{0}) return false;
    }
    return true;
  }

 private:
  static constexpr unsigned kLowCount = 256;
  std::array<std::uint64_t, kLowCount / 64> bits_{};
  bool high_ = false;
};

// Consecutive characters, one from each set: a piece of text that every
// match of a pattern contains.
using PatternCharRun = std::vector<PatternCharSet>;

// How much a run narrows a search: single characters count most, the set of
// all characters nothing.
inline int RunWeight(const PatternCharRun& run) {
  int weight = 0;
  for (const PatternCharSet& set : run) weight += set.IsSingle() ? 2 : set.IsAll() ? 0 : 1;
  return weight;
}

}  // namespace vantry::quote
