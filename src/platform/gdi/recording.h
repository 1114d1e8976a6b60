// recording.h: what a device context records instead of drawing pixels, and
// the device contexts the window layer makes.
//
// Every drawing call appends DrawOps to the device context's recording, in
// the recording's coordinates (the device context's own coordinates moved by
// its origin) and with its clip rectangle, so that a test reads what a
// window drew where: which text, in which font and colours, which
// rectangles were filled with which colour, where edges and icons went.
// What falls outside the clip rectangle would not show; visible() says how
// much does.
//
//   Recording drawn;
//   HDC dc = CreateRecordingDC(window, POINT{10, 20}, RECT{10, 20, 110, 40}, &drawn);
//   TextOutA(dc, 2, 3, "OK", 2);             // drawn[0].rect == {12, 23, 12 + w, 23 + h}
//   DeleteRecordingDC(dc);
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/wingdi.h"

namespace vantry::gdi {

struct DrawOp {
  enum class Kind {
    kFill,       // FillRect: rect filled with colour
    kFrame,      // FrameRect: a one-pixel frame of colour around rect
    kEdge,       // DrawEdge: edge and flags around rect
    kFocusRect,  // DrawFocusRect
    kText,          // TextOutA or one line of DrawTextA: text in font, its box in rect
    kIcon,          // DrawIconEx: icon at rect
    kFrameControl,  // DrawFrameControl: its type in edge, its state in flags
  };

  Kind kind = Kind::kFill;
  HWND window = nullptr;  // whose device context drew it; null for a memory one
  RECT rect{};
  RECT clip{};
  COLORREF colour = 0;      // fill, frame or text colour
  COLORREF background = 0;  // text background, when opaque
  bool opaque = false;      // the text background was filled
  UINT edge = 0;            // DrawEdge's edge, DrawFrameControl's type
  UINT flags = 0;           // DrawEdge's flags, DrawTextA's format, DrawFrameControl's state
  LONG ascent = 0;          // a text's baseline below rect.top (the font's ascent)
  std::string text;         // as drawn: mnemonic ampersands removed, ellipsis added
  LOGFONTA font{};          // the font of a text
  HICON icon = nullptr;

  // rect cut to clip (empty when nothing of it shows).
  [[nodiscard]] RECT visible() const;
};

using Recording = std::vector<DrawOp>;

// A device context for `window` whose coordinate (0, 0) is `origin` in the
// recording and which clips to `clip` (recording coordinates); records go to
// `recording`, or nowhere when it is null. It starts with the system font, a
// black text colour, a white background colour and OPAQUE mode, as on
// Windows.
HDC CreateRecordingDC(HWND window, POINT origin, RECT clip, Recording* recording);

// Frees the device context; the objects selected into it stay.
BOOL DeleteRecordingDC(HDC dc);

// The window a device context was made for.
HWND RecordingDCWindow(HDC dc);

}  // namespace vantry::gdi
