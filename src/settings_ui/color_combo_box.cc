#include "settings_ui/color_combo_box.h"

#include "platform/com/olectl.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/rect.h"
#include "platform/window/window_proc.h"
#include "settings_ui/color_table.h"

namespace vantry::settings {

void ColorComboBox::AddColorTable() {
  for (std::size_t i = 0; i < ColorTable.size(); ++i) {
    const auto at = static_cast<WPARAM>(i);
    SendMessageA(hwnd(), CB_INSERTSTRING, at, reinterpret_cast<LPARAM>(""));
    SendMessageA(hwnd(), CB_SETITEMDATA, at, static_cast<LPARAM>(ColorTable[i]));
  }
}

void ColorComboBox::SelectColor(COLORREF colour) {
  const auto count = static_cast<int>(SendMessageA(hwnd(), CB_GETCOUNT, 0, 0));
  int found = -1;
  for (int i = 0; i < count && found < 0; ++i) {
    const auto data =
        static_cast<ULONG_PTR>(SendMessageA(hwnd(), CB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    if (ColorOfItemData(data) == colour) found = i;
  }
  if (found < 0) {
    found = static_cast<int>(
        SendMessageA(hwnd(), CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("")));
    if (found < 0) return;
    SendMessageA(hwnd(), CB_SETITEMDATA, static_cast<WPARAM>(found), static_cast<LPARAM>(colour));
  }
  SendMessageA(hwnd(), CB_SETCURSEL, static_cast<WPARAM>(found), 0);
}

bool ColorComboBox::SelectedColor(COLORREF* colour) const {
  const LRESULT selected = SendMessageA(hwnd(), CB_GETCURSEL, 0, 0);
  if (selected < 0) return false;
  *colour = ColorOfItemData(
      static_cast<ULONG_PTR>(SendMessageA(hwnd(), CB_GETITEMDATA, static_cast<WPARAM>(selected), 0)));
  return true;
}

LRESULT ColorComboBox::OnWindowMessage(module::WindowSubclass& from, HWND list, UINT message,
                                       WPARAM wParam, LPARAM lParam) {
  if (message == OCM_DRAWITEM) {
    DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  return from.CallPrevious(list, message, wParam, lParam);
}

void ColorComboBox::DrawItem(const DRAWITEMSTRUCT& item) {
  if (item.itemID == static_cast<UINT>(-1)) return;
  RECT area = item.rcItem;
  FillRect(item.hDC, &area,
           GetSysColorBrush((item.itemState & ODS_SELECTED) != 0 ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  InflateRect(&area, -2, -1);
  FillRect(item.hDC, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  InflateRect(&area, -1, -1);
  HBRUSH swatch = CreateSolidBrush(ColorOfItemData(item.itemData));
  FillRect(item.hDC, &area, swatch);
  DeleteObject(swatch);
}

}  // namespace vantry::settings
