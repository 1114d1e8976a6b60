// recording_svg.h: a picture of what a window drew, as SVG: the platform's
// device contexts record their drawing (platform/gdi/recording.h) instead of
// making pixels, and this turns one recording into a standalone SVG image of
// the window's client area, which any browser shows.
//
// Fills and frames are rectangles, edges the two-tone lines of the 3D look
// (highlight and shadow from the system colours), a focus rectangle a
// dotted one, a frame control its face (a check box with its mark, a round
// radio button, a button with its arrow), an icon its pixels (a placeholder
// square when the platform has none), text the font's size, weight and
// style and colours, placed by its baseline, in a face whose widths are the
// platform's measure (Liberation Sans at nine tenths, Liberation Mono), so
// that librsvg and browsers draw it alike and whole. Each drawing is clipped
// to its clip rectangle. Text is escaped, so nothing a window shows can
// change the picture's structure.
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
