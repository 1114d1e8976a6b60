// FillRect, FrameRect, DrawEdge, DrawFocusRect, DrawFrameControl and the
// system colours.
#include "platform/gdi/draw.h"

#include "platform/gdi/gdi_objects.h"

using namespace vantry::gdi::detail;
using vantry::gdi::DrawOp;

namespace {

// The classic Windows colour scheme, by COLOR_ index.
constexpr COLORREF kSysColors[] = {
    RGB(212, 208, 200),  // COLOR_SCROLLBAR
    RGB(58, 110, 165),   // COLOR_BACKGROUND
    RGB(10, 36, 106),    // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(212, 208, 200),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(212, 208, 200),  // COLOR_ACTIVEBORDER
    RGB(212, 208, 200),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(10, 36, 106),    // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(212, 208, 200),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(212, 208, 200),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(64, 64, 64),     // COLOR_3DDKSHADOW
    RGB(212, 208, 200),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
};
constexpr int kSysColorCount = static_cast<int>(sizeof(kSysColors) / sizeof(kSysColors[0]));

// Records one operation on a rectangle; FALSE for a bad device context.
BOOL RecordRect(HDC dc, DrawOp op) {
  std::lock_guard lock(TableMutex());
  DeviceContext* context = FindDC(dc);
  if (context == nullptr) return FALSE;
  Record(*context, std::move(op));
  return TRUE;
}

}  // namespace

DWORD GetSysColor(int index) {
  return index >= 0 && index < kSysColorCount ? kSysColors[index] : 0;
}

HBRUSH GetSysColorBrush(int index) {
  if (index < 0 || index >= kSysColorCount) return nullptr;
  return reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(index + 1));
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  if (rect == nullptr) return 0;
  const std::optional<COLORREF> colour = BrushColour(brush);
  if (!colour) return brush != nullptr ? 1 : 0;  // a hollow brush fills nothing
  DrawOp op;
  op.kind = DrawOp::Kind::kFill;
  op.rect = *rect;
  op.colour = *colour;
  return RecordRect(dc, std::move(op));
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
  if (rect == nullptr) return 0;
  const std::optional<COLORREF> colour = BrushColour(brush);
  if (!colour) return 0;
  DrawOp op;
  op.kind = DrawOp::Kind::kFrame;
  op.rect = *rect;
  op.colour = *colour;
  return RecordRect(dc, std::move(op));
}

BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags) {
  if (rect == nullptr) return FALSE;
  DrawOp op;
  op.kind = DrawOp::Kind::kEdge;
  op.rect = *rect;
  op.edge = edge;
  op.flags = flags;
  return RecordRect(dc, std::move(op));
}

BOOL DrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state) {
  if (rect == nullptr) return FALSE;
  const UINT shape = state & 0xFF;
  const bool known = (type == DFC_BUTTON && (shape == DFCS_BUTTONCHECK || shape == DFCS_BUTTONRADIO)) ||
                     (type == DFC_SCROLL && (shape == DFCS_SCROLLUP || shape == DFCS_SCROLLDOWN ||
                                             shape == DFCS_SCROLLCOMBOBOX));
  if (!known) return FALSE;
  DrawOp op;
  op.kind = DrawOp::Kind::kFrameControl;
  op.rect = *rect;
  op.edge = type;
  op.flags = state;
  return RecordRect(dc, std::move(op));
}

BOOL DrawFocusRect(HDC dc, const RECT* rect) {
  if (rect == nullptr) return FALSE;
  DrawOp op;
  op.kind = DrawOp::Kind::kFocusRect;
  op.rect = *rect;
  return RecordRect(dc, std::move(op));
}
