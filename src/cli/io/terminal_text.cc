#include "cli/io/terminal_text.h"

namespace vantry::cli {
namespace {

// The length of the well-formed UTF-8 sequence at `text[at]` and its code
// point; 0 when the bytes there are not one.
std::size_t Sequence(std::string_view text, std::size_t at, char32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  char32_t min = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1F, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0F, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(at + i) & 0x3F);
  }
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string ShowControls(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[at]);
    if (c < 0x80) {
      out += (c < 0x20 && c != '\n' && c != '\t') || c == 0x7F ? '?' : static_cast<char>(c);
      ++at;
      continue;
    }
    char32_t code = 0;
    const std::size_t length = Sequence(utf8, at, code);
    if (length == 0 || (code >= 0x80 && code < 0xA0)) {
      out += '?';
      at += length == 0 ? 1 : length;
      continue;
    }
    out.append(utf8.substr(at, length));
    at += length;
  }
  return out;
}

ControlFilter::ControlFilter(std::ostream& stream, bool active) : stream_(stream) {
  if (active) target_ = stream_.rdbuf(this);
}

ControlFilter::~ControlFilter() {
  if (target_ == nullptr) return;
  sync();
  stream_.rdbuf(target_);
}

ControlFilter::int_type ControlFilter::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  line_ += traits_type::to_char_type(c);
  if (line_.back() == '\n' && sync() != 0) return traits_type::eof();
  return c;
}

int ControlFilter::sync() {
  const std::string shown = ShowControls(line_);
  line_.clear();
  const auto n = static_cast<std::streamsize>(shown.size());
  if (target_->sputn(shown.data(), n) != n) return -1;
  return target_->pubsync();
}

}  // namespace vantry::cli
