#include "cli/text_io.h"

#include <istream>
#include <iterator>

#include "cli/command.h"
#include "platform/text/string_convert.h"

namespace vantry::cli {

std::string ReadAll(std::istream& in) {
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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

}  // namespace vantry::cli
