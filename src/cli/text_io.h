// text_io.h: what the vantry subcommands share for text in and out: reading a
// whole stream, UTF-8 checks, ANSI arguments and line-end conversion.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/base/windef.h"

namespace vantry::cli {

// Every byte of the stream.
std::string ReadAll(std::istream& in);

// Every byte of the file; UsageError when it cannot be read or holds more
// than `max_bytes` (it is then not read further).
std::string ReadFileOrFail(const std::string& path, std::uintmax_t max_bytes);

// The UTF-16 form of UTF-8 text; UsageError naming `what` if it is not UTF-8.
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
