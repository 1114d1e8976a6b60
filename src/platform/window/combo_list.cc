// "ComboLBox": the list a combo box drops down, a pop-up window below it
// that shows the items from a first visible one on and picks the one
// clicked.
#include <algorithm>

#include "platform/gdi/draw.h"
#include "platform/window/combo_box.h"
#include "platform/window/paint.h"
#include "platform/window/standard_controls.h"

namespace vantry::window::detail {
namespace {

class ComboList {
 public:
  ComboList(HWND hwnd, const CREATESTRUCTA& create)
      : hwnd_(hwnd), combo_(static_cast<ComboBox*>(create.lpCreateParams)) {
    // The selection shows: the list starts at it unless it is among the
    // rows that fit from the top.
    if (combo_ != nullptr && combo_->selection() >= VisibleRowsFrom(0)) top_ = combo_->selection();
  }

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_LBUTTONUP: {
        const int row = RowAt(GET_Y_LPARAM(lParam));
        if (combo_ != nullptr && row >= 0) combo_->PickFromList(row);  // destroys this list
        return 0;
      }
      case WM_VSCROLL: {
        const int count = combo_ == nullptr ? 0 : static_cast<int>(combo_->items().size());
        switch (LOWORD(wParam)) {
          case SB_LINEUP: top_ = std::max(top_ - 1, 0); break;
          case SB_LINEDOWN: top_ = std::min(top_ + 1, std::max(count - 1, 0)); break;
          case SB_THUMBPOSITION:
            top_ = std::clamp(static_cast<int>(HIWORD(wParam)), 0, std::max(count - 1, 0));
            break;
          default: break;
        }
        InvalidateRect(hwnd_, nullptr, TRUE);
        return 0;
      }
      case WM_PAINT:
        Paint();
        return 0;
      default:
        return DefWindowProcA(hwnd_, message, wParam, lParam);
    }
  }

 private:
  // How many rows fit when the list starts at `first`.
  [[nodiscard]] int VisibleRowsFrom(int first) const {
    const RECT client = ClientArea(hwnd_);
    const int count = static_cast<int>(combo_->items().size());
    int y = 0;
    int rows = 0;
    for (int i = first; i < count; ++i) {
      y += static_cast<int>(combo_->ItemHeight(i));
      if (y > client.bottom) break;
      ++rows;
    }
    return rows;
  }

  [[nodiscard]] int RowAt(int y) const {
    if (combo_ == nullptr || y < 0) return -1;
    const int count = static_cast<int>(combo_->items().size());
    int bottom = 0;
    for (int i = top_; i < count; ++i) {
      bottom += static_cast<int>(combo_->ItemHeight(i));
      if (y < bottom) return i;
    }
    return -1;
  }

  void Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd_, &paint);
    const RECT client = ClientArea(hwnd_);
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    if (combo_ != nullptr) {
      const int count = static_cast<int>(combo_->items().size());
      LONG y = 0;
      for (int i = top_; i < count && y < client.bottom; ++i) {
        const LONG height = static_cast<LONG>(combo_->ItemHeight(i));
        const UINT state = i == combo_->selection() ? (ODS_SELECTED | ODS_FOCUS) : 0;
        combo_->DrawItem(dc, i, RECT{0, y, client.right, y + height}, state, false);
        y += height;
      }
    }
    EndPaint(hwnd_, &paint);
  }

  HWND hwnd_;
  ComboBox* combo_;
  int top_ = 0;  // the first row shown
};

}  // namespace

bool RegisterComboListClass() { return RegisterControlClass<ComboList>(kComboListClass); }

}  // namespace vantry::window::detail
