// text_io.h: what the vantry subcommands share for text in and out: reading a
// whole stream or file, UTF-8 checks, ANSI arguments and line-end conversion.
//
// Text read from a file or a stream is decoded with DecodeTextOrFail, which
// drops a leading byte-order mark and names the offset of the first byte that
// is not UTF-8; arguments are decoded with DecodeUtf8OrFail, a usage error.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/base/windef.h"

namespace vantry::cli {

// The UTF-8 byte-order mark, dropped at the start of text input.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Appends what `in` holds to `bytes`, up to `max_bytes` in all and one byte
// more if it has that, so that the caller sees it is larger; the read goes
// straight to the stream buffer, so a failed read raises its CommandError.
void ReadUpTo(std::istream& in, std::uintmax_t max_bytes, std::string& bytes);

// Every byte of the stream; CommandError when a read fails, or when it holds
// more than `max_bytes` (it is then not read further), naming it as `what`
// ("standard input").
std::string ReadStreamOrFail(std::istream& in, std::string_view what, std::uintmax_t max_bytes);

// Every byte of the file; CommandError when it cannot be read, in the
// system's words, or when it holds more than `max_bytes` (it is then not read
// further).
std::string ReadFileOrFail(const std::string& path, std::uintmax_t max_bytes);

// `bytes` without a leading UTF-8 byte-order mark.
std::string_view WithoutByteOrderMark(std::string_view bytes);

// The UTF-16 form of UTF-8 text read from `what` ("standard input", a quoted
// file name), its byte-order mark dropped; CommandError naming `what` and the
// offset of the first bad byte if it is not UTF-8.
std::u16string DecodeTextOrFail(std::string_view bytes, std::string_view what);

// Decodes UTF-8 into `out` (room for text::MaxUtf16ForUtf8(bytes.size())
// code units), reading every byte of a malformed sequence as the
// Windows-1252 character of that byte: mail that is not UTF-8 is almost
// always that charset (or Latin-1, its subset). Returns the code units
// written; `first_bad` is the offset of the first such byte, or
// text::kUtf8Valid when all of `bytes` was UTF-8.
std::size_t DecodeUtf8OrWindows1252Into(std::string_view bytes, char16_t* out,
                                        std::size_t& first_bad);

// The UTF-16 form of a UTF-8 argument; UsageError naming `what` if it is not UTF-8.
std::u16string DecodeUtf8OrFail(std::string_view utf8, std::string_view what);

// An option's UTF-8 value as an ANSI (Windows-1252) string; UsageError when it
// holds a character the code page lacks.
std::string AnsiArgument(std::string_view option, std::string_view utf8);

// Every line feed that has no carriage return before it becomes CR LF.
std::u16string UnixToCrLf(std::u16string_view text);

// A colour as "#RRGGBB".
std::string ColourToHex(COLORREF colour);

// Every CR LF and every bare carriage return becomes a line feed.
std::u16string LineEndsToUnix(std::u16string_view text);

}  // namespace vantry::cli
