// Text metrics, extents and TextOutA, by the font model.
#include <cstring>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text_model.h"

using namespace vantry::gdi::detail;

BOOL GetTextMetricsA(HDC dc, LPTEXTMETRICA metrics) {
  if (metrics == nullptr) return FALSE;
  std::lock_guard lock(TableMutex());
  const DeviceContext* context = FindDC(dc);
  if (context == nullptr) return FALSE;
  *metrics = MetricsOf(SelectedFont(*context));
  return TRUE;
}

BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size) {
  if (size == nullptr || count < 0 || (text == nullptr && count > 0)) return FALSE;
  std::lock_guard lock(TableMutex());
  const DeviceContext* context = FindDC(dc);
  if (context == nullptr) return FALSE;
  const LOGFONTA font = SelectedFont(*context);
  size->cx = TextWidth(font, std::string_view(text == nullptr ? "" : text,
                                              static_cast<std::size_t>(count)));
  size->cy = MetricsOf(font).tmHeight;
  return TRUE;
}

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count) {
  if (count < 0 || (text == nullptr && count > 0)) return FALSE;
  std::lock_guard lock(TableMutex());
  DeviceContext* context = FindDC(dc);
  if (context == nullptr) return FALSE;
  vantry::gdi::DrawOp op;
  op.kind = vantry::gdi::DrawOp::Kind::kText;
  op.text.assign(text == nullptr ? "" : text, static_cast<std::size_t>(count));
  op.font = SelectedFont(*context);
  const TEXTMETRICA metrics = MetricsOf(op.font);
  op.rect = RECT{x, y, x + TextWidth(op.font, op.text), y + metrics.tmHeight};
  op.ascent = metrics.tmAscent;
  op.colour = context->text_colour;
  op.background = context->background;
  op.opaque = context->background_mode == OPAQUE;
  Record(*context, std::move(op));
  return TRUE;
}
