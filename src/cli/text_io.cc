#include "cli/text_io.h"

#include <cstdio>
#include <istream>

#include "cli/command.h"
#include "cli/input_file.h"
#include "cli/line_ends.h"
#include "platform/text/string_convert.h"
#include "platform/text/utf8.h"
#include "platform/text/windows_1252.h"

namespace vantry::cli {

namespace {

constexpr std::size_t kReadChunkBytes = std::size_t{64} << 10;

}  // namespace

void ReadUpTo(std::istream& in, std::uintmax_t max_bytes, std::string& bytes) {
  std::streambuf* buffer = in.rdbuf();
  for (;;) {
    const std::size_t old_size = bytes.size();
    if (old_size > max_bytes) return;
    const std::size_t chunk = static_cast<std::size_t>(
        std::min<std::uintmax_t>(kReadChunkBytes, max_bytes - old_size + 1));
    bytes.resize(old_size + chunk);
    const auto got = static_cast<std::size_t>(
        buffer->sgetn(bytes.data() + old_size, static_cast<std::streamsize>(chunk)));
    bytes.resize(old_size + got);
    if (got == 0) return;
  }
}

std::string ReadStreamOrFail(std::istream& in, std::string_view what, std::uintmax_t max_bytes) {
  std::string bytes;
  ReadUpTo(in, max_bytes, bytes);
  if (bytes.size() > max_bytes) {
    throw CommandError(std::string(what) + " is larger than " + std::to_string(max_bytes) +
                       " bytes");
  }
  return bytes;
}

std::string ReadFileOrFail(const std::string& path, std::uintmax_t max_bytes) {
  InputFile file(path);
  return ReadStreamOrFail(file.stream(), file.name(), max_bytes);
}

std::string_view WithoutByteOrderMark(std::string_view bytes) {
  if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());
  return bytes;
}

std::u16string DecodeTextOrFail(std::string_view bytes, std::string_view what) {
  const std::string_view text = WithoutByteOrderMark(bytes);
  std::u16string out(text::MaxUtf16ForUtf8(text.size()), u'\0');
  std::size_t bad;
  out.resize(text::DecodeUtf8Into(text, out.data(), bad));
  if (bad != text::kUtf8Valid) {
    const std::size_t offset = bad + (bytes.size() - text.size());
    throw CommandError(std::string(what) + ": not valid UTF-8 at byte offset " + std::to_string(offset));
  }
  return out;
}

std::size_t DecodeUtf8OrWindows1252Into(std::string_view bytes, char16_t* out,
                                        std::size_t& first_bad) {
  first_bad = text::kUtf8Valid;
  std::size_t written = 0;
  std::size_t at = 0;
  for (;;) {
    std::size_t bad;
    written += text::DecodeUtf8Into(bytes.substr(at), out + written, bad);
    if (bad == text::kUtf8Valid) return written;
    if (first_bad == text::kUtf8Valid) first_bad = at + bad;
    // Only the sequence's first byte is taken as Windows-1252: what follows
    // it may be good UTF-8 again.
    at += bad;
    out[written++] = text::AnsiByteToWide(static_cast<unsigned char>(bytes[at]));
    ++at;
  }
}

std::u16string DecodeUtf8OrFail(std::string_view utf8, std::string_view what) {
  std::optional<std::u16string> text = text::Utf8ToUtf16(utf8);
  if (!text) throw UsageError(std::string(what) + " is not UTF-8");
  return std::move(*text);
}

std::string AnsiArgument(std::string_view option, std::string_view utf8) {
  std::u16string wide = DecodeUtf8OrFail(utf8, option);
  bool lossy = false;
  std::string ansi = text::Utf16ToAnsi(wide, &lossy);
  if (lossy) {
    throw UsageError(std::string(option) +
                     " holds a character that the ANSI code page (Windows-1252) lacks");
  }
  return ansi;
}

std::u16string UnixToCrLf(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size() + text.size() / 32);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) out.push_back(u'\r');
    out.push_back(text[i]);
  }
  return out;
}

std::u16string LineEndsToUnix(std::u16string_view text) {
  std::u16string out(text);
  bool after_cr = false;
  out.resize(LineEndsToLineFeeds(out.data(), out.size(), after_cr));
  return out;
}

std::string ColourToHex(COLORREF colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(colour), GetGValue(colour),
                GetBValue(colour));
  return text;
}

}  // namespace vantry::cli
