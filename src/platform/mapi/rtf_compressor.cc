// CompressRtf: greedy LZ77 over the format's 4096-byte ring. Each ring
// position is indexed by a hash of the three bytes that start there; a
// position that has since been overwritten stays in its chain, but every
// candidate is compared byte by byte against what the decoder will see, so
// such an entry only costs a comparison.
#include <array>
#include <vector>

#include "platform/mapi/compressed_rtf.h"

namespace vantry::mapi {
namespace {

constexpr std::size_t kHashBits = 12;
constexpr std::size_t kHashSize = std::size_t{1} << kHashBits;
constexpr std::size_t kMaxChainSteps = 32;
constexpr std::size_t kMinMatch = 3;  // a two-byte reference saves nothing over two literals
constexpr std::size_t kNoPosition = kRtfDictionarySize;

std::size_t Hash3(unsigned char a, unsigned char b, unsigned char c) {
  const std::uint32_t v = (std::uint32_t{a} << 16 | std::uint32_t{b} << 8 | c) * 2654435761u;
  return v >> (32 - kHashBits);
}

class Compressor {
 public:
  explicit Compressor(std::string_view rtf) : rtf_(rtf) {
    head_.fill(kNoPosition);
    prev_.fill(kNoPosition);
    std::copy(kInitialDictionary.begin(), kInitialDictionary.end(), ring_.begin());
    write_ = filled_ = kInitialDictionary.size();
    for (std::size_t p = 0; p + kMinMatch <= kInitialDictionary.size(); ++p) {
      Index(p, Hash3(ring_[p], ring_[p + 1], ring_[p + 2]));
    }
  }

  std::string Run() {
    std::size_t i = 0;
    while (i < rtf_.size()) {
      const auto [offset, length] = LongestMatch(i);
      // A shorter match (two bytes, through a hash collision) goes out as one
      // literal, and only that byte is consumed.
      std::size_t taken = 1;
      if (length >= kMinMatch) {
        EmitReference(offset, length);
        taken = length;
      } else {
        EmitLiteral(rtf_[i]);
      }
      for (std::size_t k = 0; k < taken; ++k) Write(i++);
    }
    EmitReference(write_, 2);  // a reference to the write position ends the data
    return Finish();
  }

 private:
  struct Match {
    std::size_t offset = 0;
    std::size_t length = 0;
  };

  unsigned char In(std::size_t i) const { return static_cast<unsigned char>(rtf_[i]); }

  void Index(std::size_t position, std::size_t hash) {
    prev_[position] = head_[hash];
    head_[hash] = position;
  }

  // Puts input byte i at the write position, indexing that position by the
  // three input bytes that will stand there.
  void Write(std::size_t i) {
    ring_[write_] = In(i);
    if (i + kMinMatch <= rtf_.size()) Index(write_, Hash3(In(i), In(i + 1), In(i + 2)));
    write_ = (write_ + 1) % kRtfDictionarySize;
    filled_ = std::min(filled_ + 1, kRtfDictionarySize);
  }

  // How many bytes from input position i a reference to `offset` reproduces,
  // reading the ring as the decoder will while it writes them.
  std::size_t MatchLength(std::size_t offset, std::size_t i) const {
    const std::size_t limit = std::min(kRtfMaxReferenceLength, rtf_.size() - i);
    std::size_t k = 0;
    for (; k < limit; ++k) {
      const std::size_t from = (offset + k) % kRtfDictionarySize;
      const std::size_t ahead = (from + kRtfDictionarySize - write_) % kRtfDictionarySize;
      unsigned char byte;
      if (ahead < k) {
        byte = In(i + ahead);  // written earlier in this same reference
      } else if (filled_ < kRtfDictionarySize && from >= filled_) {
        break;  // never written
      } else {
        byte = ring_[from];
      }
      if (byte != In(i + k)) break;
    }
    return k;
  }

  Match LongestMatch(std::size_t i) const {
    Match best;
    if (i + kMinMatch > rtf_.size()) return best;
    std::size_t candidate = head_[Hash3(In(i), In(i + 1), In(i + 2))];
    for (std::size_t step = 0; step < kMaxChainSteps && candidate != kNoPosition; ++step) {
      if (candidate != write_) {  // that offset would read as the end
        const std::size_t length = MatchLength(candidate, i);
        if (length > best.length) best = {candidate, length};
        if (length == kRtfMaxReferenceLength) break;
      }
      candidate = prev_[candidate];
    }
    return best;
  }

  void StartToken(bool reference) {
    if (bit_ == 8) {
      control_at_ = data_.size();
      data_.push_back(0);
      bit_ = 0;
    }
    if (reference) data_[control_at_] = static_cast<char>(data_[control_at_] | (1 << bit_));
    ++bit_;
  }

  void EmitLiteral(char byte) {
    StartToken(false);
    data_.push_back(byte);
  }

  void EmitReference(std::size_t offset, std::size_t length) {
    StartToken(true);
    const unsigned reference = static_cast<unsigned>(offset << 4 | (length - 2));
    data_.push_back(static_cast<char>(reference >> 8));
    data_.push_back(static_cast<char>(reference & 0xFF));
  }

  std::string Finish() const {
    std::string value;
    value.reserve(kCompressedRtfHeaderSize + data_.size());
    auto put_dword = [&](std::uint32_t v) {
      for (int shift = 0; shift < 32; shift += 8) value.push_back(static_cast<char>(v >> shift));
    };
    put_dword(static_cast<std::uint32_t>(kCompressedRtfHeaderSize - 4 + data_.size()));
    put_dword(static_cast<std::uint32_t>(rtf_.size()));
    put_dword(kCompressedRtfMagic);
    put_dword(CompressedRtfCrc(data_));
    value += data_;
    return value;
  }

  std::string_view rtf_;
  std::array<unsigned char, kRtfDictionarySize> ring_{};
  std::array<std::size_t, kHashSize> head_;
  std::array<std::size_t, kRtfDictionarySize> prev_;
  std::size_t write_ = 0;
  std::size_t filled_ = 0;
  std::string data_;
  std::size_t control_at_ = 0;
  int bit_ = 8;
};

}  // namespace

std::string CompressRtf(std::string_view rtf) { return Compressor(rtf).Run(); }

}  // namespace vantry::mapi
