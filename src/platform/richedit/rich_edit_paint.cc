#include "platform/richedit/rich_edit_paint.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/gdi/draw.h"
#include "platform/gdi/gdi.h"
#include "platform/text/string_convert.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "platform/window/window_geometry.h"

namespace vantry::richedit {
namespace {

constexpr int kMargin = 1;
constexpr int kTwipsPerInch = 1440;

LOGFONTA FontOf(const CharFormat& format) {
  LOGFONTA font{};
  font.lfHeight = -MulDiv(format.twips, gdi::kLogPixels, kTwipsPerInch);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  const std::string face = text::Utf16ToAnsi(format.face);
  std::strncpy(font.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  return font;
}

}  // namespace

void PaintRichEdit(HWND hwnd, RichEditCore& core) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd, &paint);
  RECT client{};
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, GetSysColorBrush(core.read_only() ? COLOR_BTNFACE : COLOR_WINDOW));
  SetBkMode(dc, TRANSPARENT);
  const TextStory& story = core.story();
  LONG y = kMargin;
  for (std::size_t p = 0; p < story.paragraph_count() && y < client.bottom; ++p) {
    const LONG start = story.ParagraphStart(p);
    const LONG end = story.ParagraphEnd(p) - 1;  // without the paragraph mark
    LONG x = kMargin;
    LONG line_height = 0;
    for (LONG run_start = start; run_start <= end;) {
      const CharFormat& format = story.FormatAt(run_start);
      LONG run_end = run_start + 1;
      while (run_end < end && story.FormatAt(run_end) == format) ++run_end;
      const LOGFONTA log = FontOf(format);
      HFONT font = CreateFontIndirectA(&log);
      HGDIOBJ old = SelectObject(dc, font);
      TEXTMETRICA metrics{};
      GetTextMetricsA(dc, &metrics);
      line_height = std::max(line_height, metrics.tmHeight);
      if (run_end > run_start && run_start < end) {
        const std::string text = text::Utf16ToAnsi(story.Text(run_start, std::min(run_end, end)));
        SetTextColor(dc, format.color == kAutoColor ? GetSysColor(COLOR_WINDOWTEXT)
                                                    : static_cast<COLORREF>(format.color));
        TextOutA(dc, x, y, text.c_str(), static_cast<int>(text.size()));
        SIZE size{};
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
        x += size.cx;
      }
      SelectObject(dc, old);
      DeleteObject(font);
      run_start = std::max(run_end, run_start + 1);
      if (run_start >= end) break;
    }
    y += line_height;
  }
  EndPaint(hwnd, &paint);
}

LRESULT RichEditDialogCode(HWND hwnd, const MSG* message) {
  LRESULT code = DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
  const auto style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
  if ((style & ES_MULTILINE) != 0 && (style & ES_WANTRETURN) != 0 && message != nullptr &&
      message->message == WM_KEYDOWN && message->wParam == VK_RETURN) {
    code |= DLGC_WANTMESSAGE;
  }
  return code;
}

}  // namespace vantry::richedit
