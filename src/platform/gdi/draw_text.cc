// DrawTextA: line breaking, mnemonic prefixes, ellipses and placement.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/draw.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text_model.h"

using namespace vantry::gdi::detail;

namespace {

constexpr char kEllipsis[] = "...";

// The text without its mnemonic ampersands.
std::string WithoutPrefixes(const std::string& text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&') {
        shown += '&';
        ++i;
      }
      continue;
    }
    shown += text[i];
  }
  return shown;
}

// The text's lines at its line breaks (CR LF, CR, LF).
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

// Breaks a line between words so that each piece fits `width` where it can;
// a word wider than that stands alone on its line.
void WrapLine(const LOGFONTA& font, const std::string& line, LONG width,
              std::vector<std::string>* out) {
  std::string current;
  std::size_t at = 0;
  while (at < line.size()) {
    std::size_t word_end = line.find(' ', at);
    if (word_end == std::string::npos) word_end = line.size();
    std::string candidate = current.empty() ? line.substr(at, word_end - at)
                                            : current + " " + line.substr(at, word_end - at);
    if (!current.empty() && TextWidth(font, candidate) > width) {
      out->push_back(current);
      current = line.substr(at, word_end - at);
    } else {
      current = std::move(candidate);
    }
    at = word_end;
    while (at < line.size() && line[at] == ' ') ++at;
  }
  out->push_back(current);
}

// The line cut so that it and an ellipsis fit `width`.
std::string WithEllipsis(const LOGFONTA& font, std::string line, LONG width) {
  if (TextWidth(font, line) <= width) return line;
  while (!line.empty() && TextWidth(font, line + kEllipsis) > width) line.pop_back();
  return line + kEllipsis;
}

}  // namespace

int DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format) {
  if (rect == nullptr || (text == nullptr && count != 0)) return 0;
  std::string source;
  if (text != nullptr) {
    source = count < 0 ? std::string(text) : std::string(text, static_cast<std::size_t>(count));
  }
  if ((format & DT_NOPREFIX) == 0) source = WithoutPrefixes(source);

  std::lock_guard lock(TableMutex());
  DeviceContext* context = FindDC(dc);
  if (context == nullptr) return 0;
  const LOGFONTA font = SelectedFont(*context);
  const LONG line_height = MetricsOf(font).tmHeight;
  const LONG width = rect->right - rect->left;

  std::vector<std::string> lines;
  if ((format & DT_SINGLELINE) != 0) {
    lines.push_back(source);
  } else {
    for (const std::string& line : SplitLines(source)) {
      if ((format & DT_WORDBREAK) != 0) {
        WrapLine(font, line, width, &lines);
      } else {
        lines.push_back(line);
      }
    }
  }
  if ((format & DT_END_ELLIPSIS) != 0 && (format & DT_CALCRECT) == 0) {
    for (std::string& line : lines) line = WithEllipsis(font, line, width);
  }

  const LONG total_height = line_height * static_cast<LONG>(lines.size());
  if ((format & DT_CALCRECT) != 0) {
    LONG widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, TextWidth(font, line));
    rect->right = rect->left + widest;
    rect->bottom = rect->top + total_height;
    return static_cast<int>(total_height);
  }

  LONG top = rect->top;
  if ((format & DT_SINGLELINE) != 0) {
    if ((format & DT_VCENTER) != 0) {
      top = rect->top + (rect->bottom - rect->top - line_height) / 2;
    } else if ((format & DT_BOTTOM) != 0) {
      top = rect->bottom - line_height;
    }
  }
  for (const std::string& line : lines) {
    const LONG line_width = TextWidth(font, line);
    LONG left = rect->left;
    if ((format & DT_CENTER) != 0) {
      left = rect->left + (width - line_width) / 2;
    } else if ((format & DT_RIGHT) != 0) {
      left = rect->right - line_width;
    }
    vantry::gdi::DrawOp op;
    op.kind = vantry::gdi::DrawOp::Kind::kText;
    op.text = line;
    op.font = font;
    op.flags = format;
    op.rect = RECT{left, top, left + line_width, top + line_height};
    op.ascent = MetricsOf(font).tmAscent;
    op.colour = context->text_colour;
    op.background = context->background;
    op.opaque = context->background_mode == OPAQUE;
    Record(*context, std::move(op));
    if ((format & DT_NOCLIP) == 0 && context->recording != nullptr) {
      // DrawTextA also clips to its own rectangle.
      RECT& clip = context->recording->back().clip;
      clip = RECT{std::max(clip.left, rect->left + context->origin.x),
                  std::max(clip.top, rect->top + context->origin.y),
                  std::min(clip.right, rect->right + context->origin.x),
                  std::min(clip.bottom, rect->bottom + context->origin.y)};
    }
    top += line_height;
  }
  if ((format & DT_SINGLELINE) != 0 && (format & (DT_VCENTER | DT_BOTTOM)) != 0) {
    return static_cast<int>(top - rect->top);
  }
  return static_cast<int>(total_height);
}
