#include "cli/colour_terminal.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ostream>

#include "platform/text/string_convert.h"
#include "platform/text/utf8.h"

namespace vantry::cli {
namespace {

constexpr std::string_view kReset = "\x1b[0m";
constexpr int kTabStop = 8;
// The fewest colours a terminal has that terminfo says has colours at all.
constexpr int kBasicColours = 8;
constexpr int kBrightColours = 16;
constexpr int kPaletteColours = 256;

bool IsControl(char16_t c) {
  return (c < 0x20 && c != u'\t') || c == 0x7F || (c >= 0x80 && c < 0xA0);
}

bool HasControl(std::u16string_view text) {
  for (char16_t c : text) {
    if (IsControl(c)) return true;
  }
  return false;
}

bool Is(const char* value, const char* word) {
  return value != nullptr && std::strcmp(value, word) == 0;
}

struct Range {
  char32_t first;
  char32_t last;
};

bool InRanges(char32_t c, const Range* ranges, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (c >= ranges[i].first && c <= ranges[i].last) return true;
  }
  return false;
}

// Combining marks and other characters that take no column of their own.
constexpr Range kZeroWidth[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x0610, 0x061A}, {0x064B, 0x065F},
    {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},
    {0x200B, 0x200F}, {0x20D0, 0x20FF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F},
};
// East Asian wide and full-width characters, and the emoji blocks.
constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},
    {0xFE30, 0xFE4F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x1F300, 0x1F64F},
    {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

}  // namespace

int CharacterColumns(char32_t c) {
  if (InRanges(c, kZeroWidth, std::size(kZeroWidth))) return 0;
  if (InRanges(c, kWide, std::size(kWide))) return 2;
  return 1;
}

ColourEnvironment Environment() {
  const char* term = std::getenv("TERM");
  return {std::getenv("NO_COLOR"), term, std::getenv("COLORTERM"), LookUpTerminfoColours(term)};
}

TerminalColours ChooseTerminalColours(ColourWhen when, bool output_is_terminal,
                                      const ColourEnvironment& environment,
                                      TerminalColours most) {
  if (when == ColourWhen::Never) return TerminalColours::None;
  const TerminfoColours& terminfo = environment.terminfo;
  if (when == ColourWhen::Auto) {
    const bool no_color = environment.no_color != nullptr && environment.no_color[0] != '\0';
    const bool colourless = terminfo.known && !terminfo.direct && terminfo.colours < kBasicColours;
    if (!output_is_terminal || no_color || Is(environment.term, "dumb") || colourless) {
      return TerminalColours::None;
    }
  }
  TerminalColours colours = TerminalColours::Basic8;
  if (terminfo.direct) {
    colours = TerminalColours::TrueColour;
  } else if (terminfo.colours >= kPaletteColours) {
    colours = TerminalColours::Palette256;
  } else if (terminfo.colours >= kBrightColours) {
    colours = TerminalColours::Basic16;
  }
  const bool says_truecolor =
      Is(environment.colorterm, "truecolor") || Is(environment.colorterm, "24bit");
  if (says_truecolor && (!terminfo.known || colours == TerminalColours::Palette256)) {
    colours = TerminalColours::TrueColour;
  }
  return std::min(colours, most);
}

void TerminalWriter::Emit(const std::string& escape, std::u16string_view text) {
  if (escape != active_) {
    out_ << (escape.empty() ? kReset : std::string_view(escape));
    active_ = escape;
  }
  // Through buffers kept from line to line: a line allocates nothing.
  std::u16string_view shown = text;
  if (hide_controls_ && HasControl(text)) {
    safe_.assign(text);
    for (char16_t& c : safe_) {
      if (IsControl(c)) c = u'?';
    }
    shown = safe_;
  }
  bytes_.clear();
  (void)text::EncodeUtf8(shown, bytes_, /*replace=*/true);
  out_.write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
  line_open_ = true;
}

void TerminalWriter::WriteLinePiece(std::u16string_view text, const std::string& escape) {
  if (width_ <= 0) {
    Emit(escape, text);
    return;
  }
  if (!held_.empty() && held_.back().escape == escape) {
    held_.back().text.append(text);
  } else {
    held_.push_back({escape, std::u16string(text)});
  }
  line_open_ = true;
}

void TerminalWriter::EmitCut() {
  // The line as one text, and where each piece of it starts.
  std::u16string line;
  std::vector<std::size_t> starts;
  for (const Piece& piece : held_) {
    starts.push_back(line.size());
    line += piece.text;
  }
  // Writes line[from, to) in the colours of its pieces.
  const auto emit_range = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = 0; i < held_.size(); ++i) {
      const std::size_t start = std::max(from, starts[i]);
      const std::size_t end = std::min(to, starts[i] + held_[i].text.size());
      if (start < end) Emit(held_[i].escape, std::u16string_view(line).substr(start, end - start));
    }
  };
  std::size_t row = 0;        // where the screen line being laid out starts
  std::size_t after_blank = 0;  // just after its last blank, 0 for none yet
  int column = 0;
  std::size_t i = 0;
  while (i < line.size()) {
    char32_t c = line[i];
    std::size_t units = 1;
    if (text::IsHighSurrogate(line[i]) && i + 1 < line.size() && text::IsLowSurrogate(line[i + 1])) {
      c = 0x10000 + ((c - 0xD800) << 10) + (line[i + 1] - 0xDC00);
      units = 2;
    }
    const int columns = c == u'\t' ? kTabStop - column % kTabStop : CharacterColumns(c);
    if (column + columns > width_ && i > row) {
      // Cut after the row's last blank, or here when it has none.
      const std::size_t cut = after_blank > row ? after_blank : i;
      emit_range(row, cut);
      EndScreenLine();
      row = cut;
      after_blank = 0;
      column = 0;
      i = row;
      continue;
    }
    column += columns;
    i += units;
    if (c == u' ' || c == u'\t') after_blank = i;
  }
  emit_range(row, line.size());
  held_.clear();
}

void TerminalWriter::EndScreenLine() {
  if (!active_.empty()) out_ << kReset;
  active_.clear();
  out_ << '\n';
  line_open_ = false;
}

void TerminalWriter::EndLine() {
  if (width_ > 0) EmitCut();
  EndScreenLine();
}

void TerminalWriter::Write(const StyledRun& run) {
  // Runs of one colour follow each other: its escape is made once for them.
  if (!escape_made_ || run.colour != escape_colour_) {
    escape_ = run.colour ? TerminalColourEscape(*run.colour, colours_) : "";
    escape_colour_ = run.colour;
    escape_made_ = true;
  }
  const std::string& escape = escape_;
  std::u16string_view text = run.text;
  while (!text.empty()) {
    const std::size_t mark = text.find(u'\r');
    const std::u16string_view piece = text.substr(0, mark);
    if (!piece.empty()) WriteLinePiece(piece, escape);
    if (mark == std::u16string_view::npos) return;
    EndLine();
    text.remove_prefix(mark + 1);
  }
}

void TerminalWriter::Finish() {
  if (line_open_) EndLine();
}

}  // namespace vantry::cli
