#include "cli/terminal_palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace vantry::cli {
namespace {

// The luminance band of readable colours: (L + 0.05) / 0.05 >= kMinContrast
// against black, 1.05 / (L + 0.05) >= kMinContrast against white.
constexpr double kMinLuminance = 0.05 * kMinContrast - 0.05;
constexpr double kMaxLuminance = 1.05 / kMinContrast - 0.05;

// The six levels of each channel in the palette's colour cube (16 to 231),
// and the gray ramp (232 to 255): 8, 18, ... 238.
constexpr int kCubeLevels[6] = {0, 95, 135, 175, 215, 255};
constexpr int kCubeFirst = 16;
constexpr int kGrayFirst = 232;
constexpr int kPaletteSize = 256;

// The basic colours in hue order (0, 60, ... 300 degrees) with their SGR
// codes, and xterm's default forms of them, normal and bright: the
// reference for choosing between the two.
struct BasicHue {
  int code;
  COLORREF normal;
  COLORREF bright;
};
constexpr BasicHue kBasicHues[6] = {
    {31, RGB(205, 0, 0), RGB(255, 0, 0)},      // red
    {33, RGB(205, 205, 0), RGB(255, 255, 0)},  // yellow
    {32, RGB(0, 205, 0), RGB(0, 255, 0)},      // green
    {36, RGB(0, 205, 205), RGB(0, 255, 255)},  // cyan
    {34, RGB(0, 0, 238), RGB(92, 92, 255)},    // blue
    {35, RGB(205, 0, 205), RGB(255, 0, 255)},  // magenta
};
constexpr int kBrightOffset = 60;  // 31 -> 91
constexpr double kDegreesPerHue = 60.0;
// A colour whose channels lie closer together than this has no clear hue.
constexpr int kMinChroma = 32;

double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int Distance(COLORREF a, COLORREF b) {
  const int r = GetRValue(a) - GetRValue(b);
  const int g = GetGValue(a) - GetGValue(b);
  const int bl = GetBValue(a) - GetBValue(b);
  return r * r + g * g + bl * bl;
}

// `colour` moved the fraction `t` of the way to `target` (white or black).
COLORREF Mix(COLORREF colour, int target, double t) {
  const auto channel = [&](int c) {
    return static_cast<BYTE>(std::lround(c + (target - c) * t));
  };
  return RGB(channel(GetRValue(colour)), channel(GetGValue(colour)), channel(GetBValue(colour)));
}

bool IsReadable(COLORREF colour) {
  const double l = RelativeLuminance(colour);
  return l >= kMinLuminance && l <= kMaxLuminance;
}

COLORREF PaletteColour(int index) {
  if (index >= kGrayFirst) {
    const int v = 8 + 10 * (index - kGrayFirst);
    return RGB(v, v, v);
  }
  const int cube = index - kCubeFirst;
  return RGB(kCubeLevels[cube / 36], kCubeLevels[cube / 6 % 6], kCubeLevels[cube % 6]);
}

// The palette entries from 16 on that are readable, found once.
const std::array<bool, kPaletteSize>& ReadablePaletteEntries() {
  static const std::array<bool, kPaletteSize> readable = [] {
    std::array<bool, kPaletteSize> entries{};
    for (int i = kCubeFirst; i < kPaletteSize; ++i) entries[i] = IsReadable(PaletteColour(i));
    return entries;
  }();
  return readable;
}

}  // namespace

double RelativeLuminance(COLORREF colour) {
  return 0.2126 * Linear(GetRValue(colour)) + 0.7152 * Linear(GetGValue(colour)) +
         0.0722 * Linear(GetBValue(colour));
}

COLORREF ReadableColour(COLORREF colour) {
  colour &= 0xFFFFFF;
  const double l = RelativeLuminance(colour);
  if (l >= kMinLuminance && l <= kMaxLuminance) return colour;
  const bool lighten = l < kMinLuminance;
  const int target = lighten ? 255 : 0;
  const auto good = [&](COLORREF c) {
    const double cl = RelativeLuminance(c);
    return lighten ? cl >= kMinLuminance : cl <= kMaxLuminance;
  };
  // The least mix that reaches the band; luminance grows (or falls) with t.
  double low = 0.0;
  double high = 1.0;
  for (int i = 0; i < 24; ++i) {
    const double mid = (low + high) / 2;
    (good(Mix(colour, target, mid)) ? high : low) = mid;
  }
  return Mix(colour, target, high);
}

std::uint8_t NearestPaletteColour(COLORREF colour) {
  const COLORREF readable = ReadableColour(colour);
  const std::array<bool, kPaletteSize>& entries = ReadablePaletteEntries();
  int best = -1;
  int best_distance = 0;
  for (int i = kCubeFirst; i < kPaletteSize; ++i) {
    if (!entries[i]) continue;
    const int d = Distance(readable, PaletteColour(i));
    if (best < 0 || d < best_distance) {
      best = i;
      best_distance = d;
    }
  }
  return static_cast<std::uint8_t>(best);
}

BasicColour NearestBasicColour(COLORREF colour, bool bright_too) {
  const COLORREF readable = ReadableColour(colour);
  const int r = GetRValue(readable);
  const int g = GetGValue(readable);
  const int b = GetBValue(readable);
  const int high = std::max({r, g, b});
  const int chroma = high - std::min({r, g, b});
  if (chroma < kMinChroma) return {};
  double hue;  // degrees
  if (high == r) {
    hue = kDegreesPerHue * std::fmod((g - b) / static_cast<double>(chroma) + 6.0, 6.0);
  } else if (high == g) {
    hue = kDegreesPerHue * ((b - r) / static_cast<double>(chroma) + 2.0);
  } else {
    hue = kDegreesPerHue * ((r - g) / static_cast<double>(chroma) + 4.0);
  }
  const BasicHue& basic = kBasicHues[static_cast<int>(std::lround(hue / kDegreesPerHue)) % 6];
  if (bright_too) {
    const bool bright = Distance(readable, basic.bright) < Distance(readable, basic.normal);
    return {basic.code + (bright ? kBrightOffset : 0), false};
  }
  // Bold, which most 8-colour terminals show in the bright form, where the
  // normal form alone would be too dark on a dark background.
  return {basic.code, RelativeLuminance(basic.normal) < kMinLuminance};
}

std::string TerminalColourEscape(COLORREF colour, TerminalColours colours) {
  colour &= 0xFFFFFF;
  if (colours == TerminalColours::None || colour == 0) return {};
  char escape[32];
  switch (colours) {
    case TerminalColours::TrueColour: {
      const COLORREF readable = ReadableColour(colour);
      std::snprintf(escape, sizeof escape, "\x1b[38;2;%u;%u;%um", GetRValue(readable),
                    GetGValue(readable), GetBValue(readable));
      break;
    }
    case TerminalColours::Palette256:
      std::snprintf(escape, sizeof escape, "\x1b[38;5;%um", NearestPaletteColour(colour));
      break;
    default: {
      const BasicColour basic = NearestBasicColour(colour, colours == TerminalColours::Basic16);
      if (basic.code == 0) return {};
      std::snprintf(escape, sizeof escape, basic.bold ? "\x1b[1;%dm" : "\x1b[%dm", basic.code);
      break;
    }
  }
  return escape;
}

}  // namespace vantry::cli
