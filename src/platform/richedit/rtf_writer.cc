#include "platform/richedit/rtf_writer.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/text/string_convert.h"

namespace vantry::richedit {

namespace {

void AppendNumber(std::string& out, long long value) { out += std::to_string(value); }

// A character that RTF takes as it is.
bool IsPlainAscii(char16_t c) {
  return c >= 0x20 && c < 0x80 && c != u'\\' && c != u'{' && c != u'}';
}

// Text of the body or of a font name, escaped as RTF.
void AppendEscaped(std::string& out, std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (IsPlainAscii(c)) {
      // A run of plain ASCII goes out in one piece.
      std::size_t end = i + 1;
      while (end < text.size() && IsPlainAscii(text[end])) ++end;
      const std::size_t at = out.size();
      out.resize(at + (end - i));
      for (std::size_t k = i; k < end; ++k) out[at + k - i] = static_cast<char>(text[k]);
      i = end - 1;
    } else if (c == u'\\' || c == u'{' || c == u'}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == u'\t') {
      out += "\\tab ";
    } else if (c == u'\r') {
      out += "\\par\r\n";
    } else {
      bool lossy = false;
      std::string ansi = text::Utf16ToAnsi(std::u16string_view(&c, 1), &lossy);
      auto byte = static_cast<unsigned char>(ansi.empty() ? '?' : ansi[0]);
      if (!lossy && byte >= 0x80) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\'%02x", byte);
        out += hex;
      } else {
        out += "\\u";
        AppendNumber(out, static_cast<SHORT>(c));
        out += '?';
      }
    }
  }
}

template <typename T>
std::size_t IndexOf(std::vector<T>& table, const T& value) {
  auto found = std::find(table.begin(), table.end(), value);
  if (found != table.end()) return static_cast<std::size_t>(found - table.begin());
  table.push_back(value);
  return table.size() - 1;
}

}  // namespace

std::string WriteRtf(const RichText& text) {
  std::vector<std::u16string> fonts;
  std::vector<LONG> colors;
  for (const RichRun& run : text.runs) {
    IndexOf(fonts, run.format.face);
    if (run.format.color != kAutoColor) IndexOf(colors, run.format.color);
  }
  if (fonts.empty()) fonts.push_back(DefaultCharFormat().face);

  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    out += "{\\f";
    AppendNumber(out, static_cast<long long>(i));
    out += "\\fnil\\fcharset0 ";
    AppendEscaped(out, fonts[i]);
    out += ";}";
  }
  out += "}{\\colortbl ;";
  for (LONG color : colors) {
    auto c = static_cast<COLORREF>(color);
    out += "\\red";
    AppendNumber(out, GetRValue(c));
    out += "\\green";
    AppendNumber(out, GetGValue(c));
    out += "\\blue";
    AppendNumber(out, GetBValue(c));
    out += ';';
  }
  out += "}\r\n\\uc1\\pard";

  std::size_t at = 0;
  const CharFormat* current = nullptr;
  for (const RichRun& run : text.runs) {
    const CharFormat& f = run.format;
    if (current == nullptr || current->face != f.face) {
      out += "\\f";
      AppendNumber(out, static_cast<long long>(IndexOf(fonts, f.face)));
    }
    if (current == nullptr || current->twips != f.twips) {
      out += "\\fs";
      AppendNumber(out, (f.twips + 5) / 10);
    }
    if (current == nullptr || current->color != f.color) {
      out += "\\cf";
      AppendNumber(out, f.color == kAutoColor
                            ? 0
                            : static_cast<long long>(IndexOf(colors, f.color)) + 1);
    }
    out += ' ';
    current = &f;
    AppendEscaped(out,
                  std::u16string_view(text.text).substr(at, static_cast<std::size_t>(run.length)));
    at += static_cast<std::size_t>(run.length);
  }
  out += "}";
  return out;
}

}  // namespace vantry::richedit
