#include "settings/font_combo_box.h"

#include <algorithm>
#include <cstring>

#include "platform/com/hresult_error.h"
#include "platform/com/olectl.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/font_enumeration.h"
#include "platform/gdi/gdi.h"
#include "platform/window/paint.h"

namespace vantry::settings {

void FontComboBox::Fill() {
  fonts_.clear();
  metrics_.clear();
  SendMessageA(hwnd(), CB_RESETCONTENT, 0, 0);
  HDC dc = GetDC(hwnd());
  TEXTMETRICA own{};
  GetTextMetricsA(dc, &own);
  height_ = own.tmHeight;
  LOGFONTA all{};
  all.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExA(dc, &all, &AddFont, reinterpret_cast<LPARAM>(this), 0);
  ReleaseDC(hwnd(), dc);
  for (std::size_t i = 0; i < fonts_.size(); ++i) {
    const LRESULT at = SendMessageA(hwnd(), CB_ADDSTRING, 0,
                                    reinterpret_cast<LPARAM>(fonts_[i].lfFaceName));
    if (at >= 0) SendMessageA(hwnd(), CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(i));
  }
}

int CALLBACK FontComboBox::AddFont(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD,
                                   LPARAM self) {
  auto* list = reinterpret_cast<FontComboBox*>(self);
  for (const LOGFONTA& listed : list->fonts_) {
    if (std::strncmp(listed.lfFaceName, font->lfFaceName, LF_FACESIZE) == 0) return 1;
  }
  LOGFONTA kept = *font;
  kept.lfHeight = list->height_;
  kept.lfWidth = 0;
  // The list ends where memory does: 0 stops the enumeration.
  return SilentBoundary(
      [&] {
        list->fonts_.push_back(kept);
        list->metrics_.push_back(*metrics);
        return 1;
      },
      0);
}

LRESULT FontComboBox::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case OCM_DRAWITEM:
      DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case OCM_MEASUREITEM:
      MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
      return TRUE;
    default:
      return CallPrevious(message, wParam, lParam);
  }
}

void FontComboBox::MeasureItem(MEASUREITEMSTRUCT* item) const {
  if (metrics_.empty() || item->itemID == static_cast<UINT>(-1)) return;
  const std::size_t designated = item->itemData < metrics_.size() ? item->itemData : 0;
  item->itemHeight = static_cast<UINT>(std::max(height_, metrics_[designated].tmHeight) + 1);
}

void FontComboBox::DrawItem(const DRAWITEMSTRUCT& item) const {
  if (item.itemID == static_cast<UINT>(-1)) return;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  const bool in_field = (item.itemState & ODS_COMBOBOXEDIT) != 0;
  const bool enabled = (item.itemState & ODS_DISABLED) == 0;
  RECT area = item.rcItem;
  FillRect(item.hDC, &area, GetSysColorBrush(selected && !in_field ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  area.left += 3;
  area.right -= 3;
  SetTextColor(item.hDC, GetSysColor(!enabled                  ? COLOR_GRAYTEXT
                                     : selected && !in_field ? COLOR_HIGHLIGHTTEXT
                                                             : COLOR_WINDOWTEXT));
  SetBkMode(item.hDC, TRANSPARENT);
  if (item.itemData >= fonts_.size()) return;
  const LOGFONTA& log = fonts_[item.itemData];
  HFONT font = nullptr;
  HGDIOBJ previous = nullptr;
  if ((display_flags_ & kDrawInOwnFont) != 0) {
    font = CreateFontIndirectA(&log);
    previous = SelectObject(item.hDC, font);
  } else {
    previous = SelectObject(item.hDC, reinterpret_cast<HGDIOBJ>(SendMessageA(hwnd(), WM_GETFONT, 0, 0)));
  }
  DrawTextA(item.hDC, log.lfFaceName, -1, &area,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  if (previous != nullptr) SelectObject(item.hDC, previous);
  if (font != nullptr) DeleteObject(font);
}

}  // namespace vantry::settings
