#include "cli/outlook/recording_svg.h"

#include <algorithm>
#include <cstdio>

#include "platform/gdi/draw.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/icon.h"
#include "platform/text/string_convert.h"

namespace vantry::cli {
namespace {

// The faces the platform measures text with (gdi.h): a proportional font is
// nine tenths as wide as the standard sans-serif metrics, Arial's and
// Helvetica's, which Liberation Sans has too; a fixed-pitch one is Courier's
// 600 thousandths, Liberation Mono's. Named in the picture, with the text
// squeezed to nine tenths, the text takes the width it was measured at in
// any viewer that has one of them.
constexpr char kProportionalFaces[] = "Liberation Sans, Arimo, Arial, Helvetica, sans-serif";
constexpr char kFixedFaces[] = "Liberation Mono, Cousine, Courier New, Courier, monospace";
constexpr double kProportionalWidth = 0.9;

std::string Colour(COLORREF colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<unsigned>(GetRValue(colour)),
                static_cast<unsigned>(GetGValue(colour)), static_cast<unsigned>(GetBValue(colour)));
  return text;
}

// ANSI text as escaped UTF-8 for XML.
std::string Escaped(std::string_view ansi) {
  const std::string utf8 = text::Utf16ToUtf8(text::AnsiToUtf16(ansi));
  std::string out;
  for (char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += ' ';
        } else {
          out += c;
        }
    }
  }
  return out;
}

std::string Number(LONG value) { return std::to_string(value); }

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

std::string Rect(const RECT& r, const std::string& attributes) {
  return "<rect x=\"" + Number(r.left) + "\" y=\"" + Number(r.top) + "\" width=\"" +
         Number(r.right - r.left) + "\" height=\"" + Number(r.bottom - r.top) + "\" " + attributes +
         "/>";
}

std::string Line(LONG x1, LONG y1, LONG x2, LONG y2, COLORREF colour) {
  return "<line x1=\"" + Number(x1) + ".5\" y1=\"" + Number(y1) + ".5\" x2=\"" + Number(x2) +
         ".5\" y2=\"" + Number(y2) + ".5\" stroke=\"" + Colour(colour) + "\"/>";
}

// One ring of an edge: light on the top and left, dark on the bottom and
// right (a raised ring), or the other way round (sunken).
std::string EdgeRing(const RECT& r, UINT flags, COLORREF top_left, COLORREF bottom_right) {
  std::string out;
  if (flags & BF_TOP) out += Line(r.left, r.top, r.right - 1, r.top, top_left);
  if (flags & BF_LEFT) out += Line(r.left, r.top, r.left, r.bottom - 1, top_left);
  if (flags & BF_BOTTOM) out += Line(r.left, r.bottom - 1, r.right - 1, r.bottom - 1, bottom_right);
  if (flags & BF_RIGHT) out += Line(r.right - 1, r.top, r.right - 1, r.bottom - 1, bottom_right);
  return out;
}

std::string Edge(RECT r, UINT edge, UINT flags) {
  const COLORREF light = GetSysColor(COLOR_3DHIGHLIGHT);
  const COLORREF face = GetSysColor(COLOR_3DLIGHT);
  const COLORREF shadow = GetSysColor(COLOR_3DSHADOW);
  const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
  std::string out;
  if (flags & BF_MIDDLE) out += Rect(r, "fill=\"" + Colour(GetSysColor(COLOR_BTNFACE)) + "\"");
  if (edge & BDR_RAISEDOUTER) out += EdgeRing(r, flags, face, dark);
  if (edge & BDR_SUNKENOUTER) out += EdgeRing(r, flags, shadow, light);
  if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) {
    r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  }
  if (edge & BDR_RAISEDINNER) out += EdgeRing(r, flags, light, shadow);
  if (edge & BDR_SUNKENINNER) out += EdgeRing(r, flags, dark, face);
  return out;
}

// A check box, a round radio button, or a button with an arrow.
std::string FrameControl(const gdi::DrawOp& op) {
  const RECT& r = op.rect;
  const bool checked = (op.flags & DFCS_CHECKED) != 0;
  const bool inactive = (op.flags & DFCS_INACTIVE) != 0;
  const std::string mark = Colour(GetSysColor(inactive ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
  const UINT shape = op.flags & 0xFF;
  const double cx = (r.left + r.right) / 2.0;
  const double cy = (r.top + r.bottom) / 2.0;
  const double w = r.right - r.left;
  const double h = r.bottom - r.top;
  if (op.edge == DFC_BUTTON && shape == DFCS_BUTTONRADIO) {
    const double radius = std::min(w, h) / 2.0;
    std::string out = "<circle cx=\"" + Number(cx) + "\" cy=\"" + Number(cy) + "\" r=\"" +
                      Number(radius - 0.5) + "\" fill=\"" +
                      Colour(GetSysColor(inactive ? COLOR_BTNFACE : COLOR_WINDOW)) + "\" stroke=\"" +
                      Colour(GetSysColor(COLOR_3DSHADOW)) + "\"/>";
    if (checked) {
      out += "<circle cx=\"" + Number(cx) + "\" cy=\"" + Number(cy) + "\" r=\"" +
             Number(radius / 2.5) + "\" fill=\"" + mark + "\"/>";
    }
    return out;
  }
  if (op.edge == DFC_BUTTON) {
    std::string out = Rect(r, "fill=\"" + Colour(GetSysColor(inactive ? COLOR_BTNFACE : COLOR_WINDOW)) + "\"") +
                      Edge(r, EDGE_SUNKEN, BF_RECT);
    if (checked) {
      out += "<polyline points=\"" + Number(r.left + w * 0.25) + "," + Number(r.top + h * 0.5) + " " +
             Number(r.left + w * 0.42) + "," + Number(r.top + h * 0.7) + " " +
             Number(r.left + w * 0.75) + "," + Number(r.top + h * 0.3) +
             "\" fill=\"none\" stroke=\"" + mark + "\" stroke-width=\"1.6\"/>";
    }
    return out;
  }
  // A scroll button: raised (sunken when pushed), its arrow in the middle.
  std::string out = Edge(r, (op.flags & DFCS_PUSHED) != 0 ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
  const double half = std::max(1.5, std::min(w, h) / 4.0);
  const bool up = shape == DFCS_SCROLLUP;
  const double tip = up ? cy - half / 2 : cy + half / 2;
  const double base = up ? cy + half / 2 : cy - half / 2;
  out += "<polygon points=\"" + Number(cx - half) + "," + Number(base) + " " + Number(cx + half) + "," +
         Number(base) + " " + Number(cx) + "," + Number(tip) + "\" fill=\"" + mark + "\"/>";
  return out;
}

// The text at its baseline, in a face whose widths are the platform's.
std::string Text(const gdi::DrawOp& op) {
  HDC dc = gdi::CreateRecordingDC(nullptr, POINT{0, 0}, RECT{}, nullptr);
  HFONT font = CreateFontIndirectA(&op.font);
  const HGDIOBJ previous = SelectObject(dc, font);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, previous);
  DeleteObject(font);
  gdi::DeleteRecordingDC(dc);
  // TMPF_FIXED_PITCH set means a variable pitch, as on Windows.
  const bool fixed = (metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0;
  const LONG em = metrics.tmHeight - metrics.tmInternalLeading;
  const LONG baseline = op.rect.top + (op.ascent > 0 ? op.ascent : metrics.tmAscent);

  std::string out;
  if (op.opaque) out += Rect(op.rect, "fill=\"" + Colour(op.background) + "\"");
  out += "<text transform=\"translate(" + Number(op.rect.left) + " " + Number(baseline) + ")" +
         (fixed ? "" : " scale(" + Number(kProportionalWidth) + " 1)") + "\" font-family=\"" +
         (fixed ? kFixedFaces : kProportionalFaces) + "\" font-size=\"" + Number(em) + "px\" fill=\"" +
         Colour(op.colour) + "\"";
  if (op.font.lfWeight >= FW_BOLD) out += " font-weight=\"bold\"";
  if (op.font.lfItalic) out += " font-style=\"italic\"";
  if (op.font.lfUnderline) out += " text-decoration=\"underline\"";
  out += " xml:space=\"preserve\">" + Escaped(op.text) + "</text>";
  return out;
}

// The icon's pixels, each row as runs of one colour; a placeholder when the
// platform has none of its pixels.
std::string Icon(const gdi::DrawOp& op) {
  const gdi::IconPixels image = gdi::IconImage(op.icon);
  if (image.argb.empty()) return Rect(op.rect, "fill=\"#d8e4f0\" stroke=\"#4a6a8a\" rx=\"3\"");
  const double sx = static_cast<double>(op.rect.right - op.rect.left) / image.width;
  const double sy = static_cast<double>(op.rect.bottom - op.rect.top) / image.height;
  std::string out = "<g transform=\"translate(" + Number(op.rect.left) + " " + Number(op.rect.top) +
                    ") scale(" + Number(sx) + " " + Number(sy) + ")\" shape-rendering=\"crispEdges\">";
  for (LONG y = 0; y < image.height; ++y) {
    for (LONG x = 0; x < image.width;) {
      const DWORD pixel = image.argb[static_cast<std::size_t>(y * image.width + x)];
      LONG end = x + 1;
      while (end < image.width && image.argb[static_cast<std::size_t>(y * image.width + end)] == pixel) ++end;
      const DWORD alpha = pixel >> 24;
      if (alpha != 0) {
        char fill[8];
        std::snprintf(fill, sizeof fill, "#%06x", static_cast<unsigned>(pixel & 0xFFFFFF));
        out += Rect(RECT{x, y, end, y + 1}, std::string("fill=\"") + fill + "\"" +
                                                (alpha == 0xFF ? "" : " fill-opacity=\"" + Number(alpha / 255.0) + "\""));
      }
      x = end;
    }
  }
  return out + "</g>";
}

std::string Drawing(const gdi::DrawOp& op) {
  switch (op.kind) {
    case gdi::DrawOp::Kind::kFill: return Rect(op.rect, "fill=\"" + Colour(op.colour) + "\"");
    case gdi::DrawOp::Kind::kFrame: {
      const RECT inner{op.rect.left, op.rect.top, op.rect.right - 1, op.rect.bottom - 1};
      return "<g transform=\"translate(0.5 0.5)\">" +
             Rect(inner, "fill=\"none\" stroke=\"" + Colour(op.colour) + "\"") + "</g>";
    }
    case gdi::DrawOp::Kind::kEdge: return Edge(op.rect, op.edge, op.flags);
    case gdi::DrawOp::Kind::kFocusRect: {
      const RECT inner{op.rect.left, op.rect.top, op.rect.right - 1, op.rect.bottom - 1};
      return "<g transform=\"translate(0.5 0.5)\">" +
             Rect(inner, "fill=\"none\" stroke=\"#000000\" stroke-dasharray=\"1 1\"") + "</g>";
    }
    case gdi::DrawOp::Kind::kText: return Text(op);
    case gdi::DrawOp::Kind::kIcon: return Icon(op);
    case gdi::DrawOp::Kind::kFrameControl: return FrameControl(op);
  }
  return {};
}

}  // namespace

std::string RecordingSvg(const gdi::Recording& drawn, LONG width, LONG height,
                         std::string_view title) {
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                    Number(width) + "\" height=\"" + Number(height) + "\" viewBox=\"0 0 " +
                    Number(width) + " " + Number(height) + "\">\n<title>" +
                    Escaped(title) + "</title>\n";
  for (const gdi::DrawOp& op : drawn) {
    const RECT clip = op.visible();
    if (clip.right <= clip.left || clip.bottom <= clip.top) continue;
    // Each drawing in a viewport of its clip rectangle, which cuts it there.
    svg += "<svg x=\"" + Number(op.clip.left) + "\" y=\"" + Number(op.clip.top) + "\" width=\"" +
           Number(op.clip.right - op.clip.left) + "\" height=\"" +
           Number(op.clip.bottom - op.clip.top) + "\" viewBox=\"" + Number(op.clip.left) + " " +
           Number(op.clip.top) + " " + Number(op.clip.right - op.clip.left) + " " +
           Number(op.clip.bottom - op.clip.top) + "\" overflow=\"hidden\">" + Drawing(op) +
           "</svg>\n";
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace vantry::cli
