// terminal_palette.h: the terminal colour that shows a style's colour, for
// each kind of colour terminal.
//
// A terminal's background may be dark or light, and the program cannot
// know which. So a style's colour is first made readable on both: its
// lightness is brought into the band where it stands out at least 3:1
// against black and against white (contrast of relative luminance, as the
// web's accessibility guidelines measure it), its hue kept. Pure blue, the
// first quoting level's colour, is too dark for a black background and
// becomes a lighter blue; most colours stay as they are. Then the nearest
// colour the terminal has is taken:
//
//   24-bit colour  the readable colour itself
//   256 colours    the nearest of the 6x6x6 cube and the gray ramp (16 to
//                  255) that is readable too; the first 16, which every
//                  terminal paints its own way, are never chosen
//   16 colours     the basic colour of the nearest hue (red, yellow,
//                  green, cyan, blue, magenta), its normal or its bright
//                  form, whichever is nearer
//   8 colours      the basic colour of the nearest hue, bold where the
//                  normal form is too dark for a dark background (blue):
//                  most such terminals show bold text in the bright form
//
// Black, white and the grays are never chosen from the basic colours: one
// of them is the background. A colour without a clear hue (a gray) has no
// basic colour and shows in the terminal's own text colour, as black does.
//
//   TerminalColourEscape(RGB(0, 147, 0), TerminalColours::Basic8) == "\x1b[32m"
//   TerminalColourEscape(RGB(0, 0, 255), TerminalColours::Basic16) == "\x1b[94m"
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/windef.h"

namespace vantry::cli {

enum class TerminalColours { None, Basic8, Basic16, Palette256, TrueColour };

// The contrast a readable colour has at least against black and white.
inline constexpr double kMinContrast = 3.0;

// WCAG's relative luminance of a colour, 0 (black) to 1 (white).
double RelativeLuminance(COLORREF colour);

// The colour with its lightness brought into the readable band (mixed with
// white when too dark, with black when too light); a readable colour stays.
COLORREF ReadableColour(COLORREF colour);

// The palette index (16 to 255) of the readable palette colour nearest to
// ReadableColour(colour).
std::uint8_t NearestPaletteColour(COLORREF colour);

// A basic colour: its SGR code (31 to 36, or 91 to 96 for a bright one) and
// whether it is written bold; code 0 for none.
struct BasicColour {
  int code = 0;
  bool bold = false;
  friend bool operator==(const BasicColour&, const BasicColour&) = default;
};

// The basic colour of `colour` on a terminal of 8 colours, or of 16 when
// `bright_too`.
BasicColour NearestBasicColour(COLORREF colour, bool bright_too);

// The SGR escape that selects the colour on such a terminal; empty for
// black, for a colour without a basic colour and for None.
std::string TerminalColourEscape(COLORREF colour, TerminalColours colours);

}  // namespace vantry::cli
