#include "cli/charset.h"

#include <bit>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/command.h"
#include "platform/text/utf8.h"

namespace vantry::cli {
namespace {

// UTF-16 in the machine's own byte order, as char16_t holds it.
constexpr const char* kNativeUtf16 =
    std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

// ASCII characters whose codes must stay as they are: line ends, blanks and
// the quoting symbols among them.
constexpr std::string_view kAsciiProbe = "\r\n\t >:|#azAZ09";

bool IsUtf8Name(std::string_view name) {
  std::string folded;
  for (char c : name) {
    if (c != '-' && c != '_') folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return folded == "utf8";
}

// One iconv call over all of `in`, growing `out` while it runs out of room.
// Returns the elements of `out` written; `stopped` is the offset of the input
// where an invalid or incomplete sequence stopped it (else the input's size),
// and `error` the errno of that stop (0 when all was converted).
template <typename T>
std::size_t Convert(iconv_t cd, const char* in, std::size_t in_size, ScratchBuffer<T>& out,
                    std::size_t room_hint, std::size_t& stopped, int& error) {
  char* in_next = const_cast<char*>(in);
  std::size_t in_left = in_size;
  std::size_t written = 0;  // bytes
  T* data = out.Room(room_hint + 16);
  error = 0;
  for (;;) {
    char* out_start = reinterpret_cast<char*>(data);
    char* out_next = out_start + written;
    std::size_t out_left = out.capacity() * sizeof(T) - written;
    const std::size_t result = iconv(cd, in == nullptr ? nullptr : &in_next, &in_left, &out_next,
                                     &out_left);
    written = static_cast<std::size_t>(out_next - out_start);
    if (result != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) {
      data = out.Grow(2 * out.capacity(), (written + sizeof(T) - 1) / sizeof(T));
      continue;
    }
    error = errno;
    break;
  }
  stopped = in_size - in_left;
  return written / sizeof(T);
}

std::string Hex(char32_t code_point) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code_point));
  return text;
}

}  // namespace

Charset::Charset(std::string_view name)
    : name_(name), auto_(name == "auto"), utf8_(auto_ || IsUtf8Name(name)) {
  if (utf8_) return;
  try {
    OpenIconv();
  } catch (...) {
    Close();
    throw;
  }
}

void Charset::OpenIconv() {
  to_utf16_ = iconv_open(kNativeUtf16, name_.c_str());
  from_utf16_ = iconv_open(name_.c_str(), kNativeUtf16);
  if (to_utf16_ == kNone || from_utf16_ == kNone) {
    throw UsageError("unknown charset \"" + name_ + "\" (see iconv --list)");
  }
  // The probe must come back as the same bytes, each character as one.
  ScratchBuffer<char16_t> units;
  ScratchBuffer<char> bytes;
  std::size_t bad;
  const std::size_t count = Decode(kAsciiProbe, units, bad);
  bool compatible = bad == kAllDecoded && count == kAsciiProbe.size();
  for (std::size_t i = 0; compatible && i < count; ++i) {
    compatible = units.data()[i] == static_cast<char16_t>(kAsciiProbe[i]);
  }
  if (compatible) {
    const std::size_t size = Encode(units.data(), count, bytes);
    compatible = std::string_view(bytes.data(), size) == kAsciiProbe;
  }
  ResetDecoder();
  if (!compatible) {
    throw UsageError("charset \"" + name_ + "\" does not keep ASCII as it is (UTF-16 and UTF-32 "
                     "cannot be filtered line by line; convert them to UTF-8 first)");
  }
}

Charset::~Charset() { Close(); }

void Charset::Close() {
  if (to_utf16_ != kNone) iconv_close(to_utf16_);
  if (from_utf16_ != kNone) iconv_close(from_utf16_);
  to_utf16_ = from_utf16_ = kNone;
}

void Charset::ResetDecoder() {
  if (to_utf16_ != kNone) iconv(to_utf16_, nullptr, nullptr, nullptr, nullptr);
}

std::size_t Charset::Decode(std::string_view bytes, ScratchBuffer<char16_t>& out,
                            std::size_t& bad_offset) {
  if (is_utf8()) {
    char16_t* room = out.Room(text::MaxUtf16ForUtf8(bytes.size()));
    return text::DecodeUtf8Into(bytes, room, bad_offset);
  }
  std::size_t stopped;
  int error;
  const std::size_t count =
      Convert(to_utf16_, bytes.data(), bytes.size(), out, bytes.size(), stopped, error);
  bad_offset = error == 0 ? kAllDecoded : stopped;
  return count;
}

std::size_t Charset::Encode(const char16_t* units, std::size_t count, ScratchBuffer<char>& out) {
  if (is_utf8()) {
    char* room = out.Room(text::MaxUtf8ForUtf16(count));
    return text::EncodeUtf8Into(std::u16string_view(units, count), room);
  }
  std::size_t stopped;
  int error;
  const std::size_t size = Convert(from_utf16_, reinterpret_cast<const char*>(units),
                                   count * sizeof(char16_t), out, count, stopped, error);
  if (error != 0) {
    const std::size_t at = stopped / sizeof(char16_t);
    char32_t code_point = at < count ? units[at] : 0;
    if (at + 1 < count && text::IsHighSurrogate(units[at]) && text::IsLowSurrogate(units[at + 1])) {
      code_point = 0x10000 + ((code_point - 0xD800) << 10) + (units[at + 1] - 0xDC00);
    }
    throw CommandError(Hex(code_point) + " cannot be written in " + name_);
  }
  return size;
}

std::size_t Charset::FinishEncode(ScratchBuffer<char>& out) {
  if (is_utf8()) return 0;
  std::size_t stopped;
  int error;
  return Convert(from_utf16_, nullptr, 0, out, 0, stopped, error);
}

}  // namespace vantry::cli
