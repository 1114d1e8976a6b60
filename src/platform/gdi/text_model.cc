// The font model: cell heights from the em, and character widths from the
// standard metrics of a sans-serif face.
#include "platform/gdi/text_model.h"

#include <cctype>
#include <cmath>
#include <string>

namespace vantry::gdi::detail {
namespace {

// Widths of the printable ASCII characters (32 to 126) in thousandths of the
// em, the standard metrics of a sans-serif face. The dialog fonts are
// narrower than that face: a proportional font takes kProportionalScale of
// these widths.
constexpr short kAsciiWidths[95] = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,  // ' ' to '/'
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556,                                // '0' to '9'
    278, 278, 584, 584, 584, 556, 1015,                                              // ':' to '@'
    667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833,                 // 'A' to 'M'
    722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611,                 // 'N' to 'Z'
    278, 278, 278, 469, 556, 333,                                                    // '[' to '`'
    556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833,                 // 'a' to 'm'
    556, 556, 556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500,                 // 'n' to 'z'
    334, 260, 334, 584,                                                              // '{' to '~'
};
// The other characters of the code page (accented letters, symbols).
constexpr short kOtherWidth = 556;
constexpr short kFixedWidth = 600;
constexpr short kWidestWidth = 1015;  // '@'
constexpr double kProportionalScale = 0.9;
// The em of lfHeight 0.
constexpr LONG kDefaultEm = 11;

LONG InternalLeading(LONG em) { return (em * 2 + 5) / 11; }

// The em in pixels that a font's lfHeight asks for.
LONG EmOf(const LOGFONTA& font) {
  if (font.lfHeight < 0) return -font.lfHeight;
  if (font.lfHeight == 0) return kDefaultEm;
  // A cell height: the largest em whose cell fits in it.
  LONG em = font.lfHeight;
  while (em > 1 && em + InternalLeading(em) > font.lfHeight) --em;
  return em;
}

bool NameSaysFixed(const char* face) {
  std::string name;
  for (int i = 0; i < LF_FACESIZE && face[i] != '\0'; ++i) {
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(face[i])));
  }
  for (const char* word : {"courier", "mono", "console", "fixed", "terminal"}) {
    if (name.find(word) != std::string::npos) return true;
  }
  return false;
}

short CharWidth(unsigned char c, bool fixed) {
  if (fixed) return kFixedWidth;
  if (c >= 32 && c <= 126) return kAsciiWidths[c - 32];
  return kOtherWidth;
}

}  // namespace

bool IsFixedPitch(const LOGFONTA& font) {
  const BYTE pitch = font.lfPitchAndFamily & 0x03;
  if (pitch == FIXED_PITCH) return true;
  if (pitch == VARIABLE_PITCH) return false;
  return (font.lfPitchAndFamily & 0xF0) == FF_MODERN || NameSaysFixed(font.lfFaceName);
}

TEXTMETRICA MetricsOf(const LOGFONTA& font) {
  const LONG em = EmOf(font);
  const bool fixed = IsFixedPitch(font);
  TEXTMETRICA metrics{};
  // A cell height asked for is the cell; the leading takes what the em leaves.
  metrics.tmHeight = font.lfHeight > 0 ? font.lfHeight : em + InternalLeading(em);
  metrics.tmInternalLeading = metrics.tmHeight - em;
  metrics.tmDescent = (metrics.tmHeight * 2 + 6) / 13;
  metrics.tmAscent = metrics.tmHeight - metrics.tmDescent;
  metrics.tmExternalLeading = 0;
  const double scale = fixed ? 1.0 : kProportionalScale;
  metrics.tmAveCharWidth =
      static_cast<LONG>(std::lround(em * CharWidth('x', fixed) * scale / 1000.0));
  metrics.tmMaxCharWidth =
      static_cast<LONG>(std::lround(em * (fixed ? kFixedWidth : kWidestWidth) * scale / 1000.0));
  metrics.tmWeight = font.lfWeight == FW_DONTCARE ? FW_NORMAL : font.lfWeight;
  metrics.tmDigitizedAspectX = 96;
  metrics.tmDigitizedAspectY = 96;
  metrics.tmFirstChar = 32;
  metrics.tmLastChar = 255;
  metrics.tmDefaultChar = '?';
  metrics.tmBreakChar = ' ';
  metrics.tmItalic = font.lfItalic;
  metrics.tmUnderlined = font.lfUnderline;
  metrics.tmStruckOut = font.lfStrikeOut;
  metrics.tmPitchAndFamily = static_cast<BYTE>((font.lfPitchAndFamily & 0xF0) | TMPF_TRUETYPE |
                                               TMPF_VECTOR | (fixed ? 0 : TMPF_FIXED_PITCH));
  metrics.tmCharSet = font.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : font.lfCharSet;
  return metrics;
}

LONG TextWidth(const LOGFONTA& font, std::string_view text) {
  const LONG em = EmOf(font);
  const bool fixed = IsFixedPitch(font);
  long thousandths = 0;
  for (char c : text) thousandths += CharWidth(static_cast<unsigned char>(c), fixed);
  const double scale = fixed ? 1.0 : kProportionalScale;
  return static_cast<LONG>(std::lround(static_cast<double>(thousandths) * em * scale / 1000.0));
}

}  // namespace vantry::gdi::detail
