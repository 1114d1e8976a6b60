#include "cli/man_page.h"

#include <cctype>
#include <cstdint>
#include <cstdio>

namespace vantry::cli {
namespace {

// The code point of the UTF-8 sequence at `at`, moving `at` past it; a byte
// that starts no valid sequence stands for itself (as U+FFFD would hide it).
std::uint32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
  if (at + length > text.size()) length = 1;
  std::uint32_t code = length == 1 ? byte : byte & (0x3F >> (length - 1));
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) {
      length = 1;
      code = byte;
      break;
    }
    code = (code << 6) | (next & 0x3F);
  }
  at += length;
  return code;
}

// A line of roff text: a dot or quote at its start would make it a request.
std::string TextLine(std::string_view text) {
  std::string line = RoffText(text);
  if (!line.empty() && (line[0] == '.' || line[0] == '\'')) line.insert(0, "\\&");
  return line + '\n';
}

bool IsPlaceholderWord(std::string_view word) {
  bool upper = false;
  for (char c : word) {
    if (std::islower(static_cast<unsigned char>(c))) return false;
    if (std::isupper(static_cast<unsigned char>(c))) upper = true;
  }
  return upper;
}

// An option's term with options in bold and placeholders in italics:
// "-w N, --wrap N", "--color=WHEN", "--set NAME=VALUE".
std::string FormattedTerm(std::string_view term) {
  std::string out;
  std::size_t at = 0;
  while (at < term.size()) {
    const std::size_t end = term.find_first_of(" ,|[]", at);
    const std::string_view word = term.substr(at, end == std::string_view::npos ? end : end - at);
    if (!word.empty() && word[0] == '-') {
      const std::size_t equals = word.find('=');
      out += "\\fB" + RoffText(word.substr(0, equals)) + "\\fR";
      if (equals != std::string_view::npos) {
        out += "=\\fI" + RoffText(word.substr(equals + 1)) + "\\fR";
      }
    } else if (IsPlaceholderWord(word)) {
      out += "\\fI" + RoffText(word) + "\\fR";
    } else {
      out += RoffText(word);
    }
    if (end == std::string_view::npos) break;
    out += term[end];
    at = end + 1;
  }
  return out;
}

void WriteParagraphs(const std::vector<HelpParagraph>& paragraphs, std::string& out) {
  bool first = true;
  for (const HelpParagraph& paragraph : paragraphs) {
    if (paragraph.verbatim) {
      out += ".PP\n.RS 4\n.nf\n";
      for (const std::string& line : paragraph.lines) out += TextLine(line);
      out += ".fi\n.RE\n";
    } else {
      if (!first) out += ".PP\n";
      for (const std::string& line : paragraph.lines) out += TextLine(line);
    }
    first = false;
  }
}

enum class TermStyle { kOption, kBold, kItalic };

void WriteEntries(const std::vector<HelpEntry>& entries, TermStyle style, std::string& out) {
  for (const HelpEntry& entry : entries) {
    out += ".TP\n";
    switch (style) {
      case TermStyle::kOption:
        out += FormattedTerm(entry.term) + '\n';
        break;
      case TermStyle::kBold:
        out += ".B " + RoffText(entry.term) + '\n';
        break;
      case TermStyle::kItalic:
        out += ".I " + RoffText(entry.term) + '\n';
        break;
    }
    out += TextLine(entry.description);
  }
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

}  // namespace

std::string RoffText(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    if (static_cast<unsigned char>(c) >= 0x80) {
      const std::uint32_t code = NextCodePoint(text, at);
      char escape[16];
      std::snprintf(escape, sizeof escape, "\\[u%04X]", static_cast<unsigned>(code));
      out += escape;
      continue;
    }
    ++at;
    if (c == '\\') {
      // A break point after it, so that a long registry path can wrap.
      out += "\\e\\:";
    } else if (c == '/') {
      out += "/\\:";
    } else if (c == '-') {
      out += "\\-";
    } else if (c == '\t') {
      out += "        ";
    } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
      out += c;
    }
  }
  return out;
}

std::string WriteManPage(const ManPage& page, std::string_view source, std::string_view date) {
  std::string out;
  out += ".TH " + RoffText(Upper(page.name)) + " 1 " + std::string(date) + " \"" +
         RoffText(source) + "\" \"Vantry Manual\"\n";
  // Lines left-aligned and words unbroken: a long registry path then leaves
  // no line that cannot be spread to the margin, and no command's name is
  // hyphenated.
  out += ".ad l\n.nh\n";
  out += ".SH NAME\n" + RoffText(page.name) + " \\- " + RoffText(page.summary) + '\n';
  if (!page.help.usage.empty()) {
    out += ".SH SYNOPSIS\n.nf\n";
    for (const std::string& usage : page.help.usage) {
      // The program and its command words in bold, the rest as written.
      std::size_t bold = 0;
      while (bold < usage.size()) {
        const std::size_t end = usage.find(' ', bold);
        const std::string_view word =
            std::string_view(usage).substr(bold, end == std::string::npos ? end : end - bold);
        if (word.empty() || !std::islower(static_cast<unsigned char>(word[0]))) break;
        bold = end == std::string::npos ? usage.size() : end + 1;
      }
      const std::string_view words = std::string_view(usage).substr(0, bold);
      const std::string_view rest = std::string_view(usage).substr(bold);
      out += "\\fB" + RoffText(words) + "\\fR" + RoffText(rest) + '\n';
    }
    out += ".fi\n";
  }
  out += ".SH DESCRIPTION\n";
  WriteParagraphs(page.help.description, out);
  if (!page.help.options.empty()) {
    out += ".SH OPTIONS\n";
    WriteEntries(page.help.options, TermStyle::kOption, out);
  }
  if (!page.commands.empty()) {
    out += ".SH COMMANDS\n";
    WriteEntries(page.commands, TermStyle::kBold, out);
  }
  if (!page.help.exit_status.empty()) {
    out += ".SH EXIT STATUS\n";
    WriteParagraphs(page.help.exit_status, out);
  }
  if (!page.help.environment.empty()) {
    out += ".SH ENVIRONMENT\n";
    WriteEntries(page.help.environment, TermStyle::kBold, out);
  }
  if (!page.help.files.empty()) {
    out += ".SH FILES\n";
    WriteEntries(page.help.files, TermStyle::kItalic, out);
  }
  if (!page.help.examples.empty()) {
    out += ".SH EXAMPLES\n.RS 4\n.nf\n";
    for (const std::string& line : page.help.examples) out += TextLine(line);
    out += ".fi\n.RE\n";
  }
  if (!page.see_also.empty()) {
    out += ".SH SEE ALSO\n";
    for (std::size_t i = 0; i < page.see_also.size(); ++i) {
      const std::string& reference = page.see_also[i];
      const std::size_t paren = reference.find('(');
      out += ".BR " + RoffText(reference.substr(0, paren)) + " " + reference.substr(paren) +
             (i + 1 < page.see_also.size() ? "," : "") + '\n';
    }
  }
  return out;
}

}  // namespace vantry::cli
