// fuzz_input.h: what the fuzz targets share: a failed check ends the run, and
// the fuzzer's bytes are read as settings and text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace vantry::fuzzing {

inline void Check(bool ok) {
  if (!ok) std::abort();
}

class FuzzInput {
 public:
  // Characters come mostly from `alphabet`; now and then any code unit.
  FuzzInput(const std::uint8_t* data, std::size_t size, std::u16string_view alphabet,
            std::uint8_t any_from)
      : data_(data), size_(size), alphabet_(alphabet), any_from_(any_from) {}

  bool Empty() const { return pos_ >= size_; }
  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }

  char16_t Char() {
    const std::uint8_t b = Byte();
    if (b < any_from_) return alphabet_[b % alphabet_.size()];
    return static_cast<char16_t>(Byte() << 8 | Byte());
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::u16string_view alphabet_;
  std::uint8_t any_from_;
  std::size_t pos_ = 0;
};

}  // namespace vantry::fuzzing
