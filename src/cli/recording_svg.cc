#include "cli/recording_svg.h"

#include <cstdio>

#include "platform/gdi/draw.h"
#include "platform/text/string_convert.h"

namespace vantry::cli {
namespace {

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

std::string Edge(const gdi::DrawOp& op) {
  const COLORREF light = GetSysColor(COLOR_3DHIGHLIGHT);
  const COLORREF face = GetSysColor(COLOR_3DLIGHT);
  const COLORREF shadow = GetSysColor(COLOR_3DSHADOW);
  const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
  RECT r = op.rect;
  std::string out;
  if (op.edge & BDR_RAISEDOUTER) out += EdgeRing(r, op.flags, face, dark);
  if (op.edge & BDR_SUNKENOUTER) out += EdgeRing(r, op.flags, shadow, light);
  if (op.edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) {
    r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  }
  if (op.edge & BDR_RAISEDINNER) out += EdgeRing(r, op.flags, light, shadow);
  if (op.edge & BDR_SUNKENINNER) out += EdgeRing(r, op.flags, dark, face);
  return out;
}

std::string Text(const gdi::DrawOp& op) {
  const LONG height = op.font.lfHeight < 0 ? -op.font.lfHeight
                      : op.font.lfHeight > 0 ? op.font.lfHeight * 4 / 5
                                             : 13;
  std::string out;
  if (op.opaque) out += Rect(op.rect, "fill=\"" + Colour(op.background) + "\"");
  out += "<text x=\"" + Number(op.rect.left) + "\" y=\"" + Number(op.rect.top) +
         "\" dominant-baseline=\"text-before-edge\" font-family=\"" +
         Escaped(op.font.lfFaceName) + ", sans-serif\" font-size=\"" + Number(height) +
         "px\" fill=\"" + Colour(op.colour) + "\"";
  // The text takes the width the platform measured for it, whatever face
  // the viewer puts in place of the font.
  const LONG width = op.rect.right - op.rect.left;
  if (width > 0 && !op.text.empty()) {
    out += " textLength=\"" + Number(width) + "\" lengthAdjust=\"spacingAndGlyphs\"";
  }
  if (op.font.lfWeight >= FW_BOLD) out += " font-weight=\"bold\"";
  if (op.font.lfItalic) out += " font-style=\"italic\"";
  if (op.font.lfUnderline) out += " text-decoration=\"underline\"";
  out += " xml:space=\"preserve\">" + Escaped(op.text) + "</text>";
  return out;
}

std::string Drawing(const gdi::DrawOp& op) {
  switch (op.kind) {
    case gdi::DrawOp::Kind::kFill: return Rect(op.rect, "fill=\"" + Colour(op.colour) + "\"");
    case gdi::DrawOp::Kind::kFrame: {
      const RECT inner{op.rect.left, op.rect.top, op.rect.right - 1, op.rect.bottom - 1};
      return "<g transform=\"translate(0.5 0.5)\">" +
             Rect(inner, "fill=\"none\" stroke=\"" + Colour(op.colour) + "\"") + "</g>";
    }
    case gdi::DrawOp::Kind::kEdge: return Edge(op);
    case gdi::DrawOp::Kind::kFocusRect: {
      const RECT inner{op.rect.left, op.rect.top, op.rect.right - 1, op.rect.bottom - 1};
      return "<g transform=\"translate(0.5 0.5)\">" +
             Rect(inner, "fill=\"none\" stroke=\"#000000\" stroke-dasharray=\"1 1\"") + "</g>";
    }
    case gdi::DrawOp::Kind::kText: return Text(op);
    case gdi::DrawOp::Kind::kIcon:
      return Rect(op.rect, "fill=\"#d8e4f0\" stroke=\"#4a6a8a\" rx=\"3\"");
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
