#include "cli/colour_terminal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>

#include "platform/text/string_convert.h"
#include "platform/text/utf8.h"

namespace vantry::cli {
namespace {

constexpr std::string_view kReset = "\x1b[0m";

// The six levels of each channel in the palette's colour cube (16 to 231),
// and the gray ramp (232 to 255): 8, 18, ... 238.
constexpr int kCubeLevels[6] = {0, 95, 135, 175, 215, 255};
constexpr int kCubeFirst = 16;
constexpr int kGrayFirst = 232;
constexpr int kGraySteps = 24;

int NearestCubeLevel(int value) {
  int best = 0;
  for (int i = 1; i < 6; ++i) {
    if (std::abs(kCubeLevels[i] - value) < std::abs(kCubeLevels[best] - value)) best = i;
  }
  return best;
}

int Distance(int r, int g, int b, int r2, int g2, int b2) {
  return (r - r2) * (r - r2) + (g - g2) * (g - g2) + (b - b2) * (b - b2);
}

bool IsControl(char16_t c) {
  return (c < 0x20 && c != u'\t') || c == 0x7F || (c >= 0x80 && c < 0xA0);
}

bool HasControl(std::u16string_view text) {
  for (char16_t c : text) {
    if (IsControl(c)) return true;
  }
  return false;
}

}  // namespace

ColourEnvironment Environment() {
  return {std::getenv("NO_COLOR"), std::getenv("TERM"), std::getenv("COLORTERM")};
}

TerminalColours ChooseTerminalColours(ColourWhen when, bool output_is_terminal,
                                      const ColourEnvironment& environment) {
  if (when == ColourWhen::Never) return TerminalColours::None;
  if (when == ColourWhen::Auto) {
    const bool no_color = environment.no_color != nullptr && environment.no_color[0] != '\0';
    const bool dumb = environment.term != nullptr && std::strcmp(environment.term, "dumb") == 0;
    if (!output_is_terminal || no_color || dumb) return TerminalColours::None;
  }
  const char* colorterm = environment.colorterm;
  if (colorterm != nullptr &&
      (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0)) {
    return TerminalColours::TrueColour;
  }
  return TerminalColours::Palette256;
}

std::uint8_t NearestPaletteColour(COLORREF colour) {
  const int r = GetRValue(colour);
  const int g = GetGValue(colour);
  const int b = GetBValue(colour);
  const int ri = NearestCubeLevel(r);
  const int gi = NearestCubeLevel(g);
  const int bi = NearestCubeLevel(b);
  const int cube = Distance(r, g, b, kCubeLevels[ri], kCubeLevels[gi], kCubeLevels[bi]);
  int gray_step = ((r + g + b) / 3 - 8 + 5) / 10;
  if (gray_step < 0) gray_step = 0;
  if (gray_step > kGraySteps - 1) gray_step = kGraySteps - 1;
  const int gray_value = 8 + 10 * gray_step;
  const int gray = Distance(r, g, b, gray_value, gray_value, gray_value);
  if (gray < cube) return static_cast<std::uint8_t>(kGrayFirst + gray_step);
  return static_cast<std::uint8_t>(kCubeFirst + 36 * ri + 6 * gi + bi);
}

std::string TerminalWriter::EscapeFor(const std::optional<COLORREF>& colour) const {
  if (colours_ == TerminalColours::None || !colour || (*colour & 0xFFFFFF) == 0) return {};
  char escape[32];
  if (colours_ == TerminalColours::TrueColour) {
    std::snprintf(escape, sizeof escape, "\x1b[38;2;%u;%u;%um", GetRValue(*colour),
                  GetGValue(*colour), GetBValue(*colour));
  } else {
    std::snprintf(escape, sizeof escape, "\x1b[38;5;%um", NearestPaletteColour(*colour));
  }
  return escape;
}

void TerminalWriter::WriteLinePiece(std::u16string_view text, const std::string& escape) {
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

void TerminalWriter::EndLine() {
  if (!active_.empty()) out_ << kReset;
  active_.clear();
  out_ << '\n';
  line_open_ = false;
}

void TerminalWriter::Write(const StyledRun& run) {
  // Runs of one colour follow each other: its escape is made once for them.
  if (!escape_made_ || run.colour != escape_colour_) {
    escape_ = EscapeFor(run.colour);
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
