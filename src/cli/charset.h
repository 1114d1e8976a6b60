// charset.h: the character set of `vantry reformat`'s input and output.
//
// UTF-8 is converted here, a run of ASCII several bytes at a time; every other
// set goes through the C library's iconv. Only sets in which the ASCII
// characters keep their one-byte codes are taken (Windows-1252, ISO-8859-1 and
// -15, ...), because text is cut into blocks at CR and LF bytes; UTF-16 and
// UTF-32 are refused.
//
// "auto" is UTF-8 in which a byte that is not UTF-8 is read as the
// Windows-1252 character of that byte (reads_bad_bytes_as_windows_1252()).
//
//   Charset charset("windows-1252");          // UsageError if unknown
//   std::size_t bad;
//   std::size_t n = charset.Decode("caf\xE9\n", units, bad);   // u"café\n"
//   charset.Encode(units.data(), n, bytes);
#pragma once

#include <iconv.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "cli/scratch_buffer.h"

namespace vantry::cli {

// What Decode leaves in `bad_offset` when every byte was decoded.
inline constexpr std::size_t kAllDecoded = std::string_view::npos;

class Charset {
 public:
  // `name` as iconv knows it; UsageError when it is unknown or not
  // ASCII-compatible.
  explicit Charset(std::string_view name);
  Charset(const Charset&) = delete;
  Charset& operator=(const Charset&) = delete;
  ~Charset();

  // The name as given, for messages.
  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] bool is_utf8() const { return utf8_; }
  // "auto": UTF-8, bytes that are not UTF-8 read as Windows-1252.
  [[nodiscard]] bool reads_bad_bytes_as_windows_1252() const { return auto_; }

  // Decodes `bytes` into `out` from its start; returns the code units written.
  // Stops at the first byte that is not valid in the set and sets
  // `bad_offset` to its offset in `bytes` (else to kAllDecoded). A sequence
  // cut short at the end of `bytes` counts as invalid.
  std::size_t Decode(std::string_view bytes, ScratchBuffer<char16_t>& out, std::size_t& bad_offset);

  // Encodes units[0, count) into `out` from its start; returns the bytes
  // written. CommandError for a character the set cannot write.
  std::size_t Encode(const char16_t* units, std::size_t count, ScratchBuffer<char>& out);

  // The bytes that end the output in a stateful set (the return to its
  // initial shift state) into `out` from its start; returns how many.
  std::size_t FinishEncode(ScratchBuffer<char>& out);

  // Starts a new input: a stateful set forgets the shift state of the last.
  void ResetDecoder();

 private:
  static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);

  // Opens both conversions and checks that ASCII keeps its codes.
  void OpenIconv();
  void Close();

  std::string name_;
  bool auto_;
  bool utf8_;
  iconv_t to_utf16_ = kNone;
  iconv_t from_utf16_ = kNone;
};

}  // namespace vantry::cli
