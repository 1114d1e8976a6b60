#include "cli/colour/colour_html.h"

#include <array>
#include <cstdio>
#include <ostream>

#include "cli/io/text_io.h"
#include "platform/text/string_convert.h"

namespace vantry::cli {
namespace {

// Words that mark a font name as a fixed-pitch or a serif face (compared
// without regard to ASCII case); any other name gets sans-serif.
constexpr std::array<std::string_view, 14> kFixedPitchWords = {
    "mono", "courier", "consol", "lucida console", "typewriter", "fixedsys", "terminal",
    "menlo", "monaco", "inconsolata", "code", "ocr", "lucida sans typewriter", "letter gothic"};
constexpr std::array<std::string_view, 14> kSerifWords = {
    "times", "roman", "georgia", "garamond", "cambria", "palatino", "antiqua",
    "bookman", "schoolbook", "constantia", "baskerville", "didot", "caslon", "minion"};

// The schemes that start a link, and "www." which starts one without a scheme.
constexpr std::array<std::string_view, 4> kSchemes = {"http://", "https://", "ftp://", "mailto:"};
constexpr std::string_view kBareWebPrefix = "www.";

std::string AsciiLower(std::u16string_view text) {
  std::string lower;
  lower.reserve(text.size());
  for (char16_t c : text) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    lower += c < 0x80 ? static_cast<char>(c) : '\x7F';
  }
  return lower;
}

template <std::size_t N>
bool HasAnyWord(const std::string& lower, const std::array<std::string_view, N>& words) {
  for (std::string_view word : words) {
    if (lower.find(word) != std::string::npos) return true;
  }
  return false;
}

// A CSS string of the font name: letters, digits and blanks as they are,
// everything else as a CSS escape, so nothing in a name can end the string
// or the attribute.
std::string CssString(std::u16string_view name) {
  std::string css = "'";
  for (char16_t c : name) {
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
        c == u' ') {
      css += static_cast<char>(c);
    } else {
      char escape[12];
      std::snprintf(escape, sizeof escape, "\\%X ", static_cast<unsigned>(c));
      css += escape;
    }
  }
  return css + "'";
}

void AppendEscaped(std::u16string& out, std::u16string_view text) {
  for (char16_t c : text) {
    switch (c) {
      case u'&': out += u"&amp;"; break;
      case u'<': out += u"&lt;"; break;
      case u'>': out += u"&gt;"; break;
      case u'"': out += u"&quot;"; break;
      case u'\'': out += u"&#39;"; break;
      case u'\r': out += u'\n'; break;
      default: out += c;
    }
  }
}

bool IsAsciiAlnum(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// Characters that end an address: blanks, line ends, controls and the
// delimiters mail text puts around one.
bool EndsAddress(char16_t c) {
  return c <= u' ' || c == 0x7F || c == u'<' || c == u'>' || c == u'"' || c == u'`' ||
         c == u'{' || c == u'}' || c == u'|' || c == u'\\' || c == u'^' || c == 0xA0;
}

// The length of the link prefix (scheme or "www.") at `at`, or 0.
std::size_t LinkPrefixAt(std::u16string_view text, std::size_t at) {
  if (at > 0 && (IsAsciiAlnum(text[at - 1]) || text[at - 1] == u'.')) return 0;
  auto starts = [&](std::string_view word) {
    if (text.size() - at < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      char16_t c = text[at + i];
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
      if (c != static_cast<unsigned char>(word[i])) return false;
    }
    return true;
  };
  for (std::string_view scheme : kSchemes) {
    if (starts(scheme)) return scheme.size();
  }
  return starts(kBareWebPrefix) ? kBareWebPrefix.size() : 0;
}

// Brackets of one kind inside an address.
struct BracketCount {
  char16_t open;
  char16_t close;
  std::size_t opened = 0;
  std::size_t closed = 0;
};

// The end of the address that starts at `at` with a prefix of `prefix`
// characters: up to the first character that ends an address, less trailing
// punctuation and closing brackets that nothing in the address opened. The
// brackets are counted once and the counts kept as the end moves back, so
// a long run of closing brackets costs its length.
std::size_t AddressEnd(std::u16string_view text, std::size_t at, std::size_t prefix) {
  std::size_t end = at + prefix;
  while (end < text.size() && !EndsAddress(text[end])) ++end;
  BracketCount brackets[] = {{u'(', u')'}, {u'[', u']'}};
  for (std::size_t i = at; i < end; ++i) {
    for (BracketCount& count : brackets) {
      if (text[i] == count.open) ++count.opened;
      if (text[i] == count.close) ++count.closed;
    }
  }
  for (;;) {
    if (end == at + prefix) return end;
    const char16_t last = text[end - 1];
    if (last == u'.' || last == u',' || last == u';' || last == u':' || last == u'!' ||
        last == u'?' || last == u'\'' || last == u'*') {
      --end;
      continue;
    }
    BracketCount* count = nullptr;
    for (BracketCount& kind : brackets) {
      if (last == kind.close) count = &kind;
    }
    if (count == nullptr || count->closed <= count->opened) return end;
    --count->closed;
    --end;
  }
}

}  // namespace

std::string CssFontFamily(std::u16string_view name) {
  const std::string lower = AsciiLower(name);
  std::string_view generic = "sans-serif";
  if (HasAnyWord(lower, kFixedPitchWords)) {
    generic = "monospace";
  } else if (HasAnyWord(lower, kSerifWords) ||
             (lower.find("serif") != std::string::npos && lower.find("sans") == std::string::npos)) {
    generic = "serif";
  }
  if (name.empty()) return std::string(generic);
  return CssString(name) + ", " + std::string(generic);
}

std::string HtmlWithLinks(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size() + text.size() / 8);
  std::size_t done = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char16_t c = text[at];
    if (c != u'h' && c != u'H' && c != u'f' && c != u'F' && c != u'm' && c != u'M' &&
        c != u'w' && c != u'W') {
      continue;
    }
    const std::size_t prefix = LinkPrefixAt(text, at);
    if (prefix == 0) continue;
    const std::size_t end = AddressEnd(text, at, prefix);
    if (end == at + prefix) continue;  // a scheme with nothing behind it
    const std::u16string_view address = text.substr(at, end - at);
    AppendEscaped(out, text.substr(done, at - done));
    out += u"<a href=\"";
    if (prefix == kBareWebPrefix.size()) out += u"http://";  // no scheme of its own
    AppendEscaped(out, address);
    out += u"\">";
    AppendEscaped(out, address);
    out += u"</a>";
    done = end;
    at = end - 1;
  }
  AppendEscaped(out, text.substr(done));
  return text::Utf16ToUtf8(out);
}

HtmlWriter::HtmlWriter(std::ostream& out, std::u16string_view title) : out_(out), title_(title) {}

void HtmlWriter::Start() {
  started_ = true;
  out_ << "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  std::u16string title;
  AppendEscaped(title, title_);
  out_ << text::Utf16ToUtf8(title)
       << "</title>\n<style>\n"
          "body { margin: 0; background: #FFFFFF; color: #000000; }\n"
          "pre { margin: 8px; white-space: pre-wrap; overflow-wrap: anywhere; }\n"
          "</style>\n</head>\n<body>\n<pre>";
}

void HtmlWriter::Write(const StyledRun& run) {
  if (!started_) Start();
  if (run.text.empty()) return;
  if (!span_ || !span_->SameStyle(run)) {
    if (span_) out_ << "</span>";
    char size[32];
    std::snprintf(size, sizeof size, "%gpt", static_cast<double>(run.font_size));
    std::string style = "font-family:" + CssFontFamily(run.font_name) + ";font-size:" + size;
    if (run.colour) style += ";color:" + ColourToHex(*run.colour);
    std::u16string attribute;
    AppendEscaped(attribute, text::AnsiToUtf16(style));
    out_ << "<span style=\"" << text::Utf16ToUtf8(attribute) << "\">";
    span_ = StyledRun{{}, run.font_name, run.font_size, run.colour};
  }
  out_ << HtmlWithLinks(run.text);
}

void HtmlWriter::Finish() {
  if (!started_) Start();
  if (span_) out_ << "</span>";
  span_.reset();
  out_ << "</pre>\n</body>\n</html>\n";
}

}  // namespace vantry::cli
