#include "settings_ui/font_combo_box.h"

#include <algorithm>
#include <cstring>

#include "platform/com/hresult_error.h"
#include "platform/com/olectl.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/font_enumeration.h"
#include "platform/gdi/gdi.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "platform/window/window_proc.h"
#include "platform/window/window_geometry.h"

namespace vantry::settings {
namespace {

// The border of the dropped-down list, above and below its entries.
constexpr int kListBorder = 2;

}  // namespace

void FontComboBox::Fill() {
  fonts_.clear();
  metrics_.clear();
  SendMessageA(hwnd(), CB_RESETCONTENT, 0, 0);
  const auto own = reinterpret_cast<HFONT>(SendMessageA(hwnd(), WM_GETFONT, 0, 0));
  list_font_ = LOGFONTA{};
  if (own == nullptr || GetObjectA(own, sizeof list_font_, &list_font_) == 0) {
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof list_font_, &list_font_);
  }
  HDC dc = GetDC(hwnd());
  const HGDIOBJ previous = own != nullptr ? SelectObject(dc, own) : nullptr;
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  line_height_ = metrics.tmHeight;
  LOGFONTA all{};
  all.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExA(dc, &all, &AddFont, reinterpret_cast<LPARAM>(this), 0);
  if (previous != nullptr) SelectObject(dc, previous);
  ReleaseDC(hwnd(), dc);
  installed_ = fonts_.size();
  for (std::size_t i = 0; i < fonts_.size(); ++i) {
    const LRESULT at = SendMessageA(hwnd(), CB_ADDSTRING, 0,
                                    reinterpret_cast<LPARAM>(fonts_[i].lfFaceName));
    if (at >= 0) SendMessageA(hwnd(), CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(i));
  }
  FitVisibleEntries();
}

void FontComboBox::SelectFace(const std::string& name) {
  LRESULT at = name.empty() ? CB_ERR
                            : SendMessageA(hwnd(), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(name.c_str()));
  if (at == CB_ERR && !name.empty()) {
    // A font that is not installed here: the list names it all the same.
    LOGFONTA added = list_font_;
    std::strncpy(added.lfFaceName, name.c_str(), LF_FACESIZE - 1);
    added.lfFaceName[LF_FACESIZE - 1] = '\0';
    fonts_.push_back(added);
    metrics_.push_back(TEXTMETRICA{});
    at = SendMessageA(hwnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    if (at >= 0) {
      SendMessageA(hwnd(), CB_SETITEMDATA, static_cast<WPARAM>(at),
                   static_cast<LPARAM>(fonts_.size() - 1));
    }
  }
  SendMessageA(hwnd(), CB_SETCURSEL, static_cast<WPARAM>(at), 0);
}

int CALLBACK FontComboBox::AddFont(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD,
                                   LPARAM self) {
  auto* list = reinterpret_cast<FontComboBox*>(self);
  for (const LOGFONTA& listed : list->fonts_) {
    if (std::strncmp(listed.lfFaceName, font->lfFaceName, LF_FACESIZE) == 0) return 1;
  }
  LOGFONTA kept = *font;
  kept.lfHeight = list->list_font_.lfHeight;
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

LRESULT FontComboBox::OnWindowMessage(module::WindowSubclass& from, HWND list, UINT message,
                                      WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case OCM_DRAWITEM:
      DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case OCM_MEASUREITEM:
      MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
      return TRUE;
    default:
      return from.CallPrevious(list, message, wParam, lParam);
  }
}

// Every entry is one line of the list's font high, whatever its face: the
// faces are drawn at the list's size.
void FontComboBox::MeasureItem(MEASUREITEMSTRUCT* item) const {
  if (line_height_ <= 0 || item->itemID == static_cast<UINT>(-1)) return;
  item->itemHeight = static_cast<UINT>(line_height_ + 1);
}

void FontComboBox::FitVisibleEntries() {
  HWND parent = GetParent(hwnd());
  RECT place{};
  GetWindowRect(hwnd(), &place);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
  const auto field = static_cast<int>(SendMessageA(hwnd(), CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
  const auto entry = static_cast<int>(SendMessageA(hwnd(), CB_GETITEMHEIGHT, 0, 0));
  if (field <= 0 || entry <= 0) return;
  const int frame = place.bottom - place.top - field;  // the closed field's frame
  // The control's height is the height it takes with its list dropped down.
  MoveWindow(hwnd(), place.left, place.top, place.right - place.left,
             field + std::max(frame, 0) + kVisibleEntries * entry + 2 * kListBorder, TRUE);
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
  const LRESULT length = SendMessageA(hwnd(), CB_GETLBTEXTLEN, item.itemID, 0);
  if (length < 0) return;
  std::string name(static_cast<std::size_t>(length) + 1, '\0');
  SendMessageA(hwnd(), CB_GETLBTEXT, item.itemID, reinterpret_cast<LPARAM>(name.data()));
  name.resize(static_cast<std::size_t>(length));
  const bool own_face = (display_flags_ & kDrawInOwnFont) != 0 && item.itemData < installed_ &&
                        log.lfCharSet != SYMBOL_CHARSET;
  HFONT font = nullptr;
  HGDIOBJ previous = nullptr;
  if (own_face) {
    font = CreateFontIndirectA(&log);
    previous = SelectObject(item.hDC, font);
  } else {
    previous = SelectObject(item.hDC, reinterpret_cast<HGDIOBJ>(SendMessageA(hwnd(), WM_GETFONT, 0, 0)));
  }
  DrawTextA(item.hDC, name.c_str(), static_cast<int>(name.size()), &area,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  if (previous != nullptr) SelectObject(item.hDC, previous);
  if (font != nullptr) DeleteObject(font);
}

}  // namespace vantry::settings
