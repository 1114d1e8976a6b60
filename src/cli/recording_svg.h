// recording_svg.h: a picture of what a window drew, as SVG: the platform's
// device contexts record their drawing (platform/gdi/recording.h) instead of
// making pixels, and this turns one recording into a standalone SVG image of
// the window's client area, which any browser shows.
//
// Fills and frames are rectangles, edges the two-tone lines of the 3D look
// (highlight and shadow from the system colours), a focus rectangle a
// dotted one, text the font's face, size, weight, style and colours at its
// box (stretched or squeezed to the width the platform measured for it), an
// icon a placeholder square. Each drawing is clipped to its clip rectangle.
// Text is escaped, so nothing a window shows can change the picture's
// structure.
//
//   const gdi::Recording drawn = window::CaptureWindow(dialog);
//   const std::string svg = RecordingSvg(drawn, width, height, "Header Format");
#pragma once

#include <string>
#include <string_view>

#include "platform/gdi/recording.h"

namespace vantry::cli {

std::string RecordingSvg(const gdi::Recording& drawn, LONG width, LONG height,
                         std::string_view title);

}  // namespace vantry::cli
