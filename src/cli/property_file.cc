#include "cli/property_file.h"

#include <cstdio>
#include <optional>

#include "cli/command.h"
#include "platform/com/variant_time.h"
#include "platform/text/string_convert.h"
#include "platform/text/utf8.h"

namespace vantry::cli {
namespace {

constexpr std::u16string_view kLinesMark = u"<<";
constexpr std::u16string_view kEndWord = u"END";

std::u16string_view Trim(std::u16string_view text) {
  const auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// "\uXXXX" at value[at]: the code unit, or nullopt.
std::optional<char16_t> UnicodeEscape(std::u16string_view value, std::size_t at) {
  if (value.size() < at + 6 || value[at + 1] != u'u') return std::nullopt;
  unsigned unit = 0;
  for (std::size_t i = at + 2; i < at + 6; ++i) {
    const int digit = HexDigit(value[i]);
    if (digit < 0) return std::nullopt;
    unit = unit << 4 | static_cast<unsigned>(digit);
  }
  return static_cast<char16_t>(unit);
}

std::u16string Unescape(std::u16string_view value) {
  std::u16string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == u'\\' && i + 1 < value.size()) {
      const char16_t next = value[i + 1];
      if (next == u'n' || next == u't' || next == u'\\') {
        out += next == u'n' ? u"\r\n" : next == u't' ? u"\t" : u"\\";
        ++i;
        continue;
      }
      if (const std::optional<char16_t> unit = UnicodeEscape(value, i)) {
        out += *unit;
        i += 5;
        continue;
      }
    }
    out += value[i];
  }
  return out;
}

// Digits at text[at, at + count) as a number, or nullopt.
std::optional<WORD> Digits(std::u16string_view text, std::size_t at, std::size_t count) {
  WORD value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < u'0' || text[i] > u'9') return std::nullopt;
    value = static_cast<WORD>(value * 10 + (text[i] - u'0'));
  }
  return value;
}

// "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM:SS" as a DATE.
std::optional<DATE> ParseIsoDate(std::u16string_view text) {
  if (text.size() != 10 && text.size() != 19) return std::nullopt;
  if (text[4] != u'-' || text[7] != u'-') return std::nullopt;
  if (text.size() == 19 && (text[10] != u'T' || text[13] != u':' || text[16] != u':')) {
    return std::nullopt;
  }
  SYSTEMTIME time{};
  const auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
  if (!year || !month || !day) return std::nullopt;
  time.wYear = *year;
  time.wMonth = *month;
  time.wDay = *day;
  if (text.size() == 19) {
    const auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2),
               second = Digits(text, 17, 2);
    if (!hour || !minute || !second) return std::nullopt;
    time.wHour = *hour;
    time.wMinute = *minute;
    time.wSecond = *second;
  }
  DATE date = 0;
  if (!SystemTimeToVariantTime(&time, &date)) return std::nullopt;
  return date;
}

bool IsWordChar(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
         c == u'_';
}

bool IsWord(std::u16string_view text) {
  if (text.empty()) return false;
  for (const char16_t c : text) {
    if (!IsWordChar(c)) return false;
  }
  return true;
}

// Characters never written as they are: controls (C0 but the tab, DEL,
// C1) and lone surrogates, which a terminal or UTF-8 cannot show.
bool MustEscape(std::u16string_view text, std::size_t i) {
  const char16_t c = text[i];
  if (c >= 0x20 && c < 0x7F) return false;  // the common case first
  if (c < 0x20) return c != u'\t';
  if (c == 0x7F || (c >= 0x80 && c <= 0x9F)) return true;
  if (text::IsHighSurrogate(c)) return i + 1 >= text.size() || !text::IsLowSurrogate(text[i + 1]);
  if (text::IsLowSurrogate(c)) return i == 0 || !text::IsHighSurrogate(text[i - 1]);
  return false;
}

// A text of several lines that the lines form keeps exactly.
bool FitsLines(std::u16string_view value) {
  if (value.find(u"\r\n") == std::u16string_view::npos) return false;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char16_t c = value[i];
    if (c == u'\r') {
      if (i + 1 >= value.size() || value[i + 1] != u'\n') return false;
      ++i;
    } else if (c == u'\n' || MustEscape(value, i)) {
      return false;
    }
  }
  return true;
}

// Of a value that FitsLines: each of its CRs begins a CR LF.
bool HasLine(std::u16string_view value, std::u16string_view line) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = value.find(u'\r', start);
    if (value.substr(start, end == value.npos ? value.npos : end - start) == line) return true;
    if (end == value.npos) return false;
    start = end + 2;
  }
}

void AppendUnitEscape(std::u16string& out, char16_t c) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "\\u%04X", static_cast<unsigned>(c));
  out += text::AnsiToUtf16(hex);
}

std::u16string EscapedLine(std::u16string_view value) {
  std::u16string out;
  out.reserve(value.size() + 8);
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char16_t c = value[i];
    const bool at_end = i == 0 || i + 1 == value.size();
    if (c == u'\\') {
      out += u"\\\\";
    } else if (c == u'\r' && i + 1 < value.size() && value[i + 1] == u'\n') {
      out += u"\\n";
      ++i;
    } else if (c == u'\t') {
      out += u"\\t";
    } else if (MustEscape(value, i) || (c == u' ' && at_end) ||
               (i == 0 && ParseIsoDate(value))) {
      // A blank at either end would be trimmed, a date-like text read as a date.
      AppendUnitEscape(out, c);
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::vector<PropertyLine> ReadPropertyFile(std::u16string_view text, std::string_view file) {
  std::vector<PropertyLine> properties;
  std::size_t line_number = 0;
  auto next_line = [&]() {
    ++line_number;
    const std::size_t end = text.find(u'\n');
    std::u16string_view line = text.substr(0, end);
    text = end == std::u16string_view::npos ? std::u16string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    return line;
  };
  auto fail = [&](std::size_t at, const std::string& what) {
    throw CommandError(std::string(file) + ":" + std::to_string(at) + ": " + what);
  };
  while (!text.empty()) {
    const std::u16string_view line = Trim(next_line());
    if (line.empty() || line.front() == u'#') continue;
    const std::size_t equals = line.find(u'=');
    const std::size_t mark = line.find(kLinesMark);
    if (mark != std::u16string_view::npos && mark < equals) {
      const std::u16string_view name = Trim(line.substr(0, mark));
      const std::u16string_view word = Trim(line.substr(mark + kLinesMark.size()));
      if (name.empty() || !IsWord(word)) fail(line_number, "expected \"Name <<WORD\"");
      const std::size_t start = line_number;
      std::u16string value;
      bool ended = false;
      bool first = true;
      while (!text.empty()) {
        const std::u16string_view content = next_line();
        if (content == word) {
          ended = true;
          break;
        }
        if (!first) value += u"\r\n";
        value += content;
        first = false;
      }
      if (!ended) {
        fail(start, "no line \"" + text::Utf16ToUtf8(word) + "\" ends the value of " +
                        text::Utf16ToUtf8(name));
      }
      properties.push_back({std::u16string(name), std::move(value)});
      continue;
    }
    const std::u16string_view name = Trim(line.substr(0, equals == line.npos ? 0 : equals));
    if (equals == std::u16string_view::npos || name.empty()) {
      fail(line_number, "expected \"Name = value\"");
    }
    const std::u16string_view value = Trim(line.substr(equals + 1));
    if (std::optional<DATE> date = ParseIsoDate(value)) {
      properties.push_back({std::u16string(name), *date});
    } else {
      properties.push_back({std::u16string(name), Unescape(value)});
    }
  }
  return properties;
}

std::u16string WriteTextProperty(std::u16string_view name, std::u16string_view value) {
  std::u16string out(name);
  if (!FitsLines(value)) {
    out += value.empty() ? u" =" : u" = ";
    out += EscapedLine(value);
    out += u"\n";
    return out;
  }
  std::u16string word(kEndWord);
  for (int n = 1; HasLine(value, word); ++n) {
    word = std::u16string(kEndWord) + text::AnsiToUtf16(std::to_string(n));
  }
  out.reserve(out.size() + value.size() + 2 * word.size() + 8);
  out += u" <<" + word + u"\n";
  for (std::size_t start = 0;;) {
    const std::size_t end = value.find(u'\r', start);
    out += value.substr(start, end == value.npos ? value.npos : end - start);
    out += u"\n";
    if (end == value.npos) break;
    start = end + 2;
  }
  out += word + u"\n";
  return out;
}

std::u16string WriteDateProperty(std::u16string_view name, DATE value) {
  SYSTEMTIME time{};
  std::u16string out(name);
  out += u" = ";
  if (!VariantTimeToSystemTime(value, &time)) return out + u"\n";
  char text[64];
  std::snprintf(text, sizeof text, "%04u-%02u-%02uT%02u:%02u:%02u", unsigned{time.wYear},
                unsigned{time.wMonth}, unsigned{time.wDay}, unsigned{time.wHour},
                unsigned{time.wMinute}, unsigned{time.wSecond});
  return out + text::AnsiToUtf16(text) + u"\n";
}

}  // namespace vantry::cli
