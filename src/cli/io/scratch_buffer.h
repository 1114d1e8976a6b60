// scratch_buffer.h: a reusable block of memory for one stage of a stream
// conversion. It grows and never shrinks, and its elements are not
// initialised, so a stage that fills it block after block pays neither for
// zeroing nor for fresh pages.
//
//   ScratchBuffer<char16_t> units;
//   char16_t* room = units.Room(2 * bytes.size());
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>

namespace vantry::cli {

template <typename T>
class ScratchBuffer {
 public:
  // Room for at least `count` elements; the earlier contents are lost.
  T* Room(std::size_t count) {
    if (count > capacity_) {
      data_.reset();
      data_.reset(new T[count]);
      capacity_ = count;
    }
    return data_.get();
  }

  // Room for at least `count` elements, the first `keep` kept.
  T* Grow(std::size_t count, std::size_t keep) {
    if (count > capacity_) {
      const std::size_t capacity = std::max(count, 2 * capacity_);
      std::unique_ptr<T[]> data(new T[capacity]);
      if (keep > 0) std::memcpy(data.get(), data_.get(), keep * sizeof(T));
      data_ = std::move(data);
      capacity_ = capacity;
    }
    return data_.get();
  }

  [[nodiscard]] T* data() { return data_.get(); }
  [[nodiscard]] std::size_t capacity() const { return capacity_; }

 private:
  std::unique_ptr<T[]> data_;
  std::size_t capacity_ = 0;
};

}  // namespace vantry::cli
