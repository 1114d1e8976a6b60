// The "ComboBox" class: drop-down lists, sorted or in insertion order, with
// strings or owner-drawn.
#include "platform/window/combo_box.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

#include "platform/gdi/draw.h"
#include "platform/gdi/rect.h"
#include "platform/window/focus.h"
#include "platform/window/keyboard.h"
#include "platform/window/paint.h"
#include "platform/window/standard_controls.h"
#include "platform/window/window_geometry.h"

namespace vantry::window::detail {
namespace {

// The selection field's frame and its drop button.
constexpr int kFrame = 3;
constexpr int kButtonWidth = 16;

int CompareIgnoringCase(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int ca = std::tolower(static_cast<unsigned char>(a[i]));
    const int cb = std::tolower(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && CompareIgnoringCase(text.substr(0, prefix.size()), prefix) == 0;
}

// The font a new combo box measures with: its parent's (a dialog answers
// WM_GETFONT before its controls exist), else the system font.
HFONT CreationFont(HWND parent) {
  HFONT font = parent == nullptr
                   ? nullptr
                   : reinterpret_cast<HFONT>(SendMessageA(parent, WM_GETFONT, 0, 0));
  return font != nullptr ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

HWND TopLevelOf(HWND hwnd) {
  HWND top = hwnd;
  while ((GetWindowLongA(top, GWL_STYLE) & WS_CHILD) != 0 && GetParent(top) != nullptr) {
    top = GetParent(top);
  }
  return top;
}

}  // namespace

ComboBox::ComboBox(HWND hwnd, const CREATESTRUCTA& create) : hwnd_(hwnd) {
  dropped_height_ = create.cy;
  const LONG height = FontMetrics(CreationFont(create.hwndParent)).tmHeight;
  field_height_ = static_cast<UINT>(height + 2);
  item_height_ = static_cast<UINT>(height);
}

DWORD ComboBox::Style() const { return static_cast<DWORD>(GetWindowLongA(hwnd_, GWL_STYLE)); }

bool ComboBox::IsOwnerDrawn() const {
  return (Style() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
}

bool ComboBox::HasStrings() const { return !IsOwnerDrawn() || (Style() & CBS_HASSTRINGS) != 0; }

UINT ComboBox::ItemHeight(int index) const {
  if ((Style() & CBS_OWNERDRAWVARIABLE) != 0 && index >= 0 &&
      index < static_cast<int>(items_.size())) {
    return items_[static_cast<std::size_t>(index)].height;
  }
  return item_height_;
}

LRESULT ComboBox::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (font_.Handle(hwnd_, message, wParam, lParam, &result)) {
    if (message == WM_SETFONT && !IsOwnerDrawn()) {
      const LONG height = FontMetrics(font_.get()).tmHeight;
      field_height_ = static_cast<UINT>(height + 2);
      item_height_ = static_cast<UINT>(height);
      FitField();
    }
    return result;
  }
  const int count = static_cast<int>(items_.size());
  const int index = static_cast<int>(wParam);
  switch (message) {
    case WM_CREATE:
      if (IsOwnerDrawn()) {
        Measure(-1);
        if ((Style() & CBS_OWNERDRAWFIXED) != 0) Measure(0);
      }
      FitField();
      return 0;
    case WM_DESTROY:
      ShowList(false);
      return 0;
    case WM_WINDOWPOSCHANGED: {
      // A height given to the control is the height it takes with its list
      // dropped down, as on Windows; the control keeps its field's height.
      const auto* position = reinterpret_cast<const WINDOWPOS*>(lParam);
      if ((position->flags & SWP_NOSIZE) == 0 &&
          position->cy != static_cast<int>(field_height_) + 2 * kFrame) {
        dropped_height_ = position->cy;
        FitField();
      }
      return DefWindowProcA(hwnd_, message, wParam, lParam);
    }
    case CB_ADDSTRING:
      return Insert(-1, lParam, (Style() & CBS_SORT) != 0 && HasStrings());
    case CB_INSERTSTRING:
      return Insert(index, lParam, false);
    case CB_DELETESTRING:
      if (index < 0 || index >= count) return CB_ERR;
      items_.erase(items_.begin() + index);
      if (selection_ == index) {
        selection_ = -1;
      } else if (selection_ > index) {
        --selection_;
      }
      InvalidateRect(hwnd_, nullptr, TRUE);
      return static_cast<LRESULT>(items_.size());
    case CB_RESETCONTENT:
      items_.clear();
      selection_ = -1;
      InvalidateRect(hwnd_, nullptr, TRUE);
      return CB_OKAY;
    case CB_GETCOUNT:
      return count;
    case CB_GETCURSEL:
      return selection_;
    case CB_SETCURSEL:
      Select(index >= 0 && index < count ? index : -1, false);
      return index >= 0 && index < count ? index : CB_ERR;
    case CB_GETLBTEXT: {
      if (index < 0 || index >= count || lParam == 0) return CB_ERR;
      const Item& item = items_[static_cast<std::size_t>(index)];
      if (!HasStrings()) {
        std::memcpy(reinterpret_cast<void*>(lParam), &item.data, sizeof(item.data));
        return static_cast<LRESULT>(sizeof(item.data));
      }
      std::memcpy(reinterpret_cast<char*>(lParam), item.text.c_str(), item.text.size() + 1);
      return static_cast<LRESULT>(item.text.size());
    }
    case CB_GETLBTEXTLEN:
      if (index < 0 || index >= count) return CB_ERR;
      return HasStrings() ? static_cast<LRESULT>(items_[static_cast<std::size_t>(index)].text.size())
                          : static_cast<LRESULT>(sizeof(ULONG_PTR));
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
      return Find(index, lParam, message == CB_FINDSTRINGEXACT);
    case CB_SELECTSTRING: {
      const int found = Find(index, lParam, false);
      if (found != CB_ERR) Select(found, false);
      return found;
    }
    case CB_GETITEMDATA:
      if (index < 0 || index >= count) return CB_ERR;
      return static_cast<LRESULT>(items_[static_cast<std::size_t>(index)].data);
    case CB_SETITEMDATA:
      if (index < 0 || index >= count) return CB_ERR;
      items_[static_cast<std::size_t>(index)].data = static_cast<ULONG_PTR>(lParam);
      return CB_OKAY;
    case CB_SETITEMHEIGHT:
      if (index == -1) {
        field_height_ = static_cast<UINT>(lParam);
        FitField();
      } else if ((Style() & CBS_OWNERDRAWVARIABLE) != 0) {
        if (index < 0 || index >= count) return CB_ERR;
        items_[static_cast<std::size_t>(index)].height = static_cast<UINT>(lParam);
      } else {
        item_height_ = static_cast<UINT>(lParam);
      }
      return CB_OKAY;
    case CB_GETITEMHEIGHT:
      if (index == -1) return static_cast<LRESULT>(field_height_);
      if ((Style() & CBS_OWNERDRAWVARIABLE) != 0 && (index < 0 || index >= count)) return CB_ERR;
      return static_cast<LRESULT>(ItemHeight(index));
    case CB_SHOWDROPDOWN:
      ShowList(wParam != 0);
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return list_ != nullptr ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT: {
      RECT* rect = reinterpret_cast<RECT*>(lParam);
      if (rect == nullptr) return CB_ERR;
      GetWindowRect(hwnd_, rect);
      rect->bottom = rect->top + dropped_height_;
      return CB_OKAY;
    }
    case WM_GETTEXT: {
      char* buffer = reinterpret_cast<char*>(lParam);
      if (buffer == nullptr || wParam == 0) return 0;
      const std::string text =
          selection_ >= 0 && HasStrings() ? items_[static_cast<std::size_t>(selection_)].text : "";
      const std::size_t copied = std::min<std::size_t>(text.size(), wParam - 1);
      std::memcpy(buffer, text.data(), copied);
      buffer[copied] = '\0';
      return static_cast<LRESULT>(copied);
    }
    case WM_GETTEXTLENGTH:
      return selection_ >= 0 && HasStrings()
                 ? static_cast<LRESULT>(items_[static_cast<std::size_t>(selection_)].text.size())
                 : 0;
    case WM_LBUTTONDOWN:
      SetFocus(hwnd_);
      ShowList(list_ == nullptr);
      return 0;
    case WM_KEYDOWN:
      Key(static_cast<BYTE>(wParam));
      return 0;
    case WM_SYSKEYDOWN:
      if (wParam == VK_DOWN || wParam == VK_UP) {
        ShowList(list_ == nullptr);
        return 0;
      }
      break;
    case WM_CHAR: {
      const char typed = static_cast<char>(wParam);
      if (static_cast<unsigned char>(typed) < 0x20 || !HasStrings()) return 0;
      const int found = Find(selection_, reinterpret_cast<LPARAM>(std::string(1, typed).c_str()),
                             false);
      if (found != CB_ERR && found != selection_) Select(found, true);
      return 0;
    }
    case WM_SETFOCUS:
      InvalidateRect(hwnd_, nullptr, TRUE);
      NotifyParent(hwnd_, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      ShowList(false);
      InvalidateRect(hwnd_, nullptr, TRUE);
      NotifyParent(hwnd_, CBN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
      InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS | (list_ != nullptr ? DLGC_WANTMESSAGE : 0);
    case WM_PAINT:
      Paint();
      return 0;
    default:
      break;
  }
  return DefWindowProcA(hwnd_, message, wParam, lParam);
}

LRESULT ComboBox::Insert(int at, LPARAM lParam, bool sorted) {
  Item item;
  if (HasStrings()) {
    item.text = lParam == 0 ? "" : reinterpret_cast<const char*>(lParam);
  } else {
    item.data = static_cast<ULONG_PTR>(lParam);  // the caller's value stands for the item
  }
  int position = static_cast<int>(items_.size());
  if (sorted) {
    position = static_cast<int>(
        std::upper_bound(items_.begin(), items_.end(), item,
                         [](const Item& a, const Item& b) { return CompareIgnoringCase(a.text, b.text) < 0; }) -
        items_.begin());
  } else if (at >= 0) {
    if (at > static_cast<int>(items_.size())) return CB_ERR;
    position = at;
  }
  items_.insert(items_.begin() + position, std::move(item));
  if (selection_ >= position) ++selection_;
  if ((Style() & CBS_OWNERDRAWVARIABLE) != 0) Measure(position);
  InvalidateRect(hwnd_, nullptr, TRUE);
  return position;
}

// WM_MEASUREITEM to the parent for the selection field (-1) or an item.
void ComboBox::Measure(int index) {
  MEASUREITEMSTRUCT measure{};
  measure.CtlType = ODT_COMBOBOX;
  measure.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd_));
  measure.itemID = static_cast<UINT>(index);
  measure.itemHeight = index == -1 ? field_height_ : item_height_;
  if (index >= 0 && index < static_cast<int>(items_.size())) {
    // A list with strings has no item data yet; one without has the value.
    measure.itemData = items_[static_cast<std::size_t>(index)].data;
  }
  if (HWND parent = GetParent(hwnd_)) {
    SendMessageA(parent, WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
  }
  if (index == -1) {
    field_height_ = measure.itemHeight;
  } else if ((Style() & CBS_OWNERDRAWVARIABLE) != 0 && index < static_cast<int>(items_.size())) {
    items_[static_cast<std::size_t>(index)].height = measure.itemHeight;
  } else {
    item_height_ = measure.itemHeight;
  }
}

// The first item after `after` (-1: from the start), wrapping around, whose
// text begins with (or, exact, equals) the string; items without strings
// compare their data with lParam.
int ComboBox::Find(int after, LPARAM lParam, bool exact) const {
  const int count = static_cast<int>(items_.size());
  if (count == 0) return CB_ERR;
  const std::string wanted = HasStrings() && lParam != 0 ? reinterpret_cast<const char*>(lParam) : "";
  const int start = after < 0 || after >= count ? 0 : after + 1;
  for (int step = 0; step < count; ++step) {
    const int i = (start + step) % count;
    const Item& item = items_[static_cast<std::size_t>(i)];
    if (!HasStrings()) {
      if (item.data == static_cast<ULONG_PTR>(lParam)) return i;
    } else if (exact ? CompareIgnoringCase(item.text, wanted) == 0
                     : StartsWithIgnoringCase(item.text, wanted)) {
      return i;
    }
  }
  return CB_ERR;
}

void ComboBox::Select(int index, bool notify) {
  if (index == selection_) return;
  selection_ = index;
  InvalidateRect(hwnd_, nullptr, TRUE);
  if (list_ != nullptr) InvalidateRect(list_, nullptr, TRUE);
  if (notify) NotifyParent(hwnd_, CBN_SELCHANGE);
}

void ComboBox::PickFromList(int index) {
  const bool changed = index != selection_;
  if (changed) {
    selection_ = index;
    InvalidateRect(hwnd_, nullptr, TRUE);
  }
  NotifyParent(hwnd_, CBN_SELENDOK);
  ShowList(false);
  if (changed) NotifyParent(hwnd_, CBN_SELCHANGE);
}

// The control keeps the height of its selection field; its list shows below.
void ComboBox::FitField() {
  RECT rect{};
  GetWindowRect(hwnd_, &rect);
  SetWindowPos(hwnd_, nullptr, 0, 0, rect.right - rect.left,
               static_cast<int>(field_height_) + 2 * kFrame, SWP_NOMOVE | SWP_NOZORDER);
}

void ComboBox::ShowList(bool show) {
  if (show == (list_ != nullptr)) return;
  if (!show) {
    HWND list = std::exchange(list_, nullptr);
    DestroyWindow(list);
    NotifyParent(hwnd_, CBN_CLOSEUP);
    return;
  }
  NotifyParent(hwnd_, CBN_DROPDOWN);
  RECT rect{};
  GetWindowRect(hwnd_, &rect);
  const int list_height = std::max<int>(dropped_height_ - (rect.bottom - rect.top), 0);
  HWND top = TopLevelOf(hwnd_);
  list_ = CreateWindowExA(0, kComboListClass, "", WS_POPUP | WS_BORDER | WS_VISIBLE, rect.left,
                          rect.bottom, rect.right - rect.left, list_height, top, nullptr, nullptr,
                          this);
}

void ComboBox::Key(BYTE key) {
  const int count = static_cast<int>(items_.size());
  if (count == 0) return;
  if (key == VK_F4) {
    ShowList(list_ == nullptr);
    return;
  }
  if (list_ != nullptr && (key == VK_RETURN || key == VK_ESCAPE)) {
    if (key == VK_RETURN) NotifyParent(hwnd_, CBN_SELENDOK);
    if (key == VK_ESCAPE) NotifyParent(hwnd_, CBN_SELENDCANCEL);
    ShowList(false);
    return;
  }
  int to = selection_;
  switch (key) {
    case VK_UP: to = selection_ <= 0 ? 0 : selection_ - 1; break;
    case VK_DOWN: to = selection_ < 0 ? 0 : std::min(selection_ + 1, count - 1); break;
    case VK_HOME: to = 0; break;
    case VK_END: to = count - 1; break;
    default: return;
  }
  Select(to, true);
}

void ComboBox::DrawItem(HDC dc, int index, RECT rect, UINT state, bool in_field) {
  if (IsOwnerDrawn()) {
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_COMBOBOX;
    draw.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd_));
    draw.itemID = static_cast<UINT>(index);
    draw.itemAction = ODA_DRAWENTIRE;
    draw.itemState = state | (in_field ? ODS_COMBOBOXEDIT : 0) |
                     (IsWindowEnabled(hwnd_) ? 0 : ODS_DISABLED);
    draw.hwndItem = hwnd_;
    draw.hDC = dc;
    draw.rcItem = rect;
    if (index >= 0 && index < static_cast<int>(items_.size())) {
      draw.itemData = items_[static_cast<std::size_t>(index)].data;
    }
    if (HWND parent = GetParent(hwnd_)) {
      SendMessageA(parent, WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
    }
    return;
  }
  const bool selected = (state & ODS_SELECTED) != 0;
  FillRect(dc, &rect, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  HGDIOBJ old = SelectObject(dc, font_.get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(!IsWindowEnabled(hwnd_) ? COLOR_GRAYTEXT
                               : selected            ? COLOR_HIGHLIGHTTEXT
                                                     : COLOR_WINDOWTEXT));
  RECT text = rect;
  text.left += 2;
  DrawTextA(dc, items_[static_cast<std::size_t>(index)].text.c_str(), -1, &text,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  SelectObject(dc, old);
}

void ComboBox::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd_, &paint);
  RECT client = ClientArea(hwnd_);
  FillRect(dc, &client, GetSysColorBrush(IsWindowEnabled(hwnd_) ? COLOR_WINDOW : COLOR_BTNFACE));
  DrawEdge(dc, &client, EDGE_SUNKEN, BF_RECT);
  RECT button{client.right - kFrame + 1 - kButtonWidth, client.top + 2, client.right - 2,
              client.bottom - 2};
  DrawFrameControl(dc, &button, DFC_SCROLL,
                   DFCS_SCROLLCOMBOBOX | (IsWindowEnabled(hwnd_) ? 0 : DFCS_INACTIVE) |
                       (list_ != nullptr ? DFCS_PUSHED : 0));
  RECT field{client.left + kFrame, client.top + kFrame, button.left - 1, client.bottom - kFrame};
  const bool focused = GetFocus() == hwnd_ && list_ == nullptr;
  DrawItem(dc, selection_, field, focused ? (ODS_SELECTED | ODS_FOCUS) : 0, true);
  EndPaint(hwnd_, &paint);
}

bool RegisterComboBoxClasses() {
  return RegisterControlClass<ComboBox>(kComboBoxClass) && RegisterComboListClass();
}

}  // namespace vantry::window::detail
