#include "cli/text_io.h"

#include <cstdio>
#include <fstream>
#include <istream>
#include <iterator>

#include "cli/command.h"
#include "platform/text/string_convert.h"

namespace vantry::cli {

std::string ReadAll(std::istream& in) {
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadFileOrFail(const std::string& path, std::uintmax_t max_bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw UsageError("cannot read \"" + path + "\"");
  std::string bytes;
  char buffer[4096];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > max_bytes) {
      throw UsageError("\"" + path + "\" is larger than " + std::to_string(max_bytes) + " bytes");
    }
  }
  if (in.bad()) throw UsageError("cannot read \"" + path + "\"");
  return bytes;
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
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r') {
      out.push_back(u'\n');
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::string ColourToHex(COLORREF colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(colour), GetGValue(colour),
                GetBValue(colour));
  return text;
}

}  // namespace vantry::cli
