// bench_random.h: a small deterministic generator (xorshift) for the
// benchmarks' generated texts, so every run sees the same text.
#pragma once

#include <cstdint>

namespace vantry::bench {

class Random {
 public:
  std::uint32_t Next(std::uint32_t bound) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<std::uint32_t>(state_ % bound);
  }

 private:
  std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace vantry::bench
