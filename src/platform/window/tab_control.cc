// The tab control "SysTabControl32" (commctrl.h describes it).
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/draw.h"
#include "platform/gdi/rect.h"
#include "platform/window/commctrl.h"
#include "platform/window/common_controls.h"
#include "platform/window/control_support.h"
#include "platform/window/focus.h"
#include "platform/window/paint.h"
#include "platform/window/window_geometry.h"

namespace vantry::window::detail {
namespace {

constexpr int kTabPadding = 6;  // on each side of a tab's text
constexpr int kTabExtraHeight = 6;
constexpr int kMargin = 2;      // around the row of tabs and the display area

class TabControl {
 public:
  TabControl(HWND hwnd, const CREATESTRUCTA&) : hwnd_(hwnd) {}

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (font_.Handle(hwnd_, message, wParam, lParam, &result)) return result;
    const int count = static_cast<int>(items_.size());
    const int index = static_cast<int>(wParam);
    switch (message) {
      case TCM_GETITEMCOUNT:
        return count;
      case TCM_INSERTITEMA: {
        const auto* item = reinterpret_cast<const TCITEMA*>(lParam);
        if (item == nullptr || index < 0) return -1;
        const int at = std::min(index, count);
        Item added;
        if ((item->mask & TCIF_TEXT) != 0 && item->pszText != nullptr) added.text = item->pszText;
        if ((item->mask & TCIF_PARAM) != 0) added.param = item->lParam;
        items_.insert(items_.begin() + at, std::move(added));
        if (selection_ < 0) {
          selection_ = 0;
        } else if (selection_ >= at) {
          ++selection_;
        }
        InvalidateRect(hwnd_, nullptr, TRUE);
        return at;
      }
      case TCM_SETITEMA:
      case TCM_GETITEMA: {
        auto* item = reinterpret_cast<TCITEMA*>(lParam);
        if (item == nullptr || index < 0 || index >= count) return FALSE;
        Item& own = items_[static_cast<std::size_t>(index)];
        if (message == TCM_SETITEMA) {
          if ((item->mask & TCIF_TEXT) != 0) own.text = item->pszText == nullptr ? "" : item->pszText;
          if ((item->mask & TCIF_PARAM) != 0) own.param = item->lParam;
          InvalidateRect(hwnd_, nullptr, TRUE);
          return TRUE;
        }
        if ((item->mask & TCIF_TEXT) != 0 && item->pszText != nullptr && item->cchTextMax > 0) {
          const std::size_t copied =
              std::min<std::size_t>(own.text.size(), static_cast<std::size_t>(item->cchTextMax - 1));
          std::memcpy(item->pszText, own.text.data(), copied);
          item->pszText[copied] = '\0';
        }
        if ((item->mask & TCIF_PARAM) != 0) item->lParam = own.param;
        return TRUE;
      }
      case TCM_DELETEITEM:
        if (index < 0 || index >= count) return FALSE;
        items_.erase(items_.begin() + index);
        if (selection_ == index) {
          selection_ = items_.empty() ? -1 : std::min(index, static_cast<int>(items_.size()) - 1);
        } else if (selection_ > index) {
          --selection_;
        }
        InvalidateRect(hwnd_, nullptr, TRUE);
        return TRUE;
      case TCM_DELETEALLITEMS:
        items_.clear();
        selection_ = -1;
        InvalidateRect(hwnd_, nullptr, TRUE);
        return TRUE;
      case TCM_GETCURSEL:
        return selection_;
      case TCM_SETCURSEL: {
        if (index < 0 || index >= count) return -1;
        const int previous = std::exchange(selection_, index);
        InvalidateRect(hwnd_, nullptr, TRUE);
        return previous;
      }
      case TCM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (rect == nullptr || index < 0 || index >= count) return FALSE;
        *rect = TabRect(index);
        return TRUE;
      }
      case TCM_ADJUSTRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (rect == nullptr) return 0;
        const LONG header = HeaderHeight();
        if (wParam != 0) {  // display area to window
          rect->top -= header + kMargin;
          InflateRect(rect, kMargin, 0);
          rect->bottom += kMargin;
        } else {
          rect->top += header + kMargin;
          InflateRect(rect, -kMargin, 0);
          rect->bottom -= kMargin;
        }
        return 0;
      }
      case WM_LBUTTONDOWN: {
        SetFocus(hwnd_);
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        for (int i = 0; i < count; ++i) {
          const RECT tab = TabRect(i);
          if (PtInRect(&tab, at)) {
            Change(i);
            break;
          }
        }
        return 0;
      }
      case WM_KEYDOWN:
        if (wParam == VK_LEFT && selection_ > 0) Change(selection_ - 1);
        if (wParam == VK_RIGHT && selection_ + 1 < count) Change(selection_ + 1);
        return 0;
      case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
      case WM_NCHITTEST: {
        POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ScreenToClient(hwnd_, &at);
        for (int i = 0; i < count; ++i) {
          const RECT tab = TabRect(i);
          if (PtInRect(&tab, at)) return HTCLIENT;
        }
        return HTTRANSPARENT;
      }
      case WM_SETFOCUS:
      case WM_KILLFOCUS:
        InvalidateRect(hwnd_, nullptr, TRUE);
        return 0;
      case WM_PAINT:
        Paint();
        return 0;
      default:
        return DefWindowProcA(hwnd_, message, wParam, lParam);
    }
  }

 private:
  struct Item {
    std::string text;
    LPARAM param = 0;
  };

  [[nodiscard]] LONG HeaderHeight() const { return FontMetrics(font_.get()).tmHeight + kTabExtraHeight; }

  [[nodiscard]] RECT TabRect(int index) const {
    LONG left = kMargin;
    for (int i = 0; i < index; ++i) left += TabWidth(i);
    return RECT{left, kMargin, left + TabWidth(index), kMargin + HeaderHeight()};
  }

  [[nodiscard]] LONG TabWidth(int index) const {
    std::string shown;
    for (char c : items_[static_cast<std::size_t>(index)].text) {
      if (c != '&') shown += c;
    }
    return FontTextWidth(font_.get(), shown) + 2 * kTabPadding;
  }

  void Change(int index) {
    if (index == selection_) return;
    NMHDR header{};
    if (NotifyParentHeader(hwnd_, &header, TCN_SELCHANGING) != 0) return;
    selection_ = index;
    InvalidateRect(hwnd_, nullptr, TRUE);
    NotifyParentHeader(hwnd_, &header, TCN_SELCHANGE);
  }

  void Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd_, &paint);
    const RECT client = ClientArea(hwnd_);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    RECT body{client.left, kMargin + HeaderHeight(), client.right, client.bottom};
    DrawEdge(dc, &body, EDGE_RAISED, BF_RECT);
    HGDIOBJ old = SelectObject(dc, font_.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, LabelColour(hwnd_));
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
      RECT tab = TabRect(i);
      if (i == selection_) InflateRect(&tab, kMargin, 0);
      DrawEdge(dc, &tab, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
      DrawTextA(dc, items_[static_cast<std::size_t>(i)].text.c_str(), -1, &tab,
                DT_SINGLELINE | DT_VCENTER | DT_CENTER);
      if (i == selection_) {
        // The selected tab is open to the page below it.
        RECT joint{tab.left + 1, body.top, tab.right - 1, body.top + 2};
        FillRect(dc, &joint, GetSysColorBrush(COLOR_BTNFACE));
      }
      if (i == selection_ && GetFocus() == hwnd_) {
        RECT focus = tab;
        InflateRect(&focus, -3, -3);
        DrawFocusRect(dc, &focus);
      }
    }
    SelectObject(dc, old);
    EndPaint(hwnd_, &paint);
  }

  HWND hwnd_;
  ControlFont font_;
  std::vector<Item> items_;
  int selection_ = -1;
};

}  // namespace

bool RegisterTabClass() { return RegisterControlClass<TabControl>(WC_TABCONTROLA); }

}  // namespace vantry::window::detail
