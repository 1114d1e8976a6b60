// options_window.cc: the Options dialog's window: its tabs, its buttons and
// the pages put in place in it (options_dialog.h).
#include <algorithm>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/text/string_convert.h"
#include "platform/window/commctrl.h"
#include "platform/window/focus.h"
#include "platform/window/window.h"
#include "platform/window/window_class.h"
#include "platform/window/window_geometry.h"
#include "platform/window/window_proc.h"
#include "platform/outlook/options_dialog.h"

namespace vantry::outlook {
namespace {

constexpr char kOptionsClass[] = "VantryOptionsDialog";
constexpr char kOptionsTitle[] = "Options";
constexpr int kTabsId = 0x3020;
constexpr int kMargin = 7;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
// The page area when no page says how large it is.
constexpr SIZE kDefaultPageSize{413, 268};
constexpr LONG kHimetricPerInch = 2540;

// The first page's size in pixels, from its extent.
SIZE PageSize(const std::vector<OptionsDialog::Tab>& tabs) {
  for (const OptionsDialog::Tab& tab : tabs) {
    ComPtr<IOleObject> object;
    SIZEL extent{};
    if (tab.page && SUCCEEDED(tab.page.As(&object)) &&
        SUCCEEDED(object->GetExtent(DVASPECT_CONTENT, &extent)) && extent.cx > 0 && extent.cy > 0) {
      return SIZE{MulDiv(extent.cx, gdi::kLogPixels, kHimetricPerInch),
                  MulDiv(extent.cy, gdi::kLogPixels, kHimetricPerInch)};
    }
  }
  return kDefaultPageSize;
}

}  // namespace

class OptionsDialog::Window {
 public:
  static bool Register() {
    static const bool registered = [] {
      WNDCLASSA wc = {};
      wc.lpfnWndProc = &Proc;
      wc.lpszClassName = kOptionsClass;
      wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_BTNFACE + 1));
      return RegisterClassA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    return registered;
  }

  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto** where = reinterpret_cast<OptionsDialog**>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    OptionsDialog* dialog = where == nullptr ? nullptr : *where;
    if (dialog != nullptr) {
      switch (message) {
        case WM_COMMAND:
          if (HIWORD(wParam) != BN_CLICKED) break;
          if (LOWORD(wParam) == IDOK) {
            dialog->Apply();
            dialog->Close();
            return 0;
          }
          if (LOWORD(wParam) == IDCANCEL) {
            dialog->Close();
            return 0;
          }
          if (LOWORD(wParam) == kApplyButtonId) {
            dialog->Apply();
            return 0;
          }
          break;
        case WM_NOTIFY: {
          const auto* header = reinterpret_cast<const NMHDR*>(lParam);
          if (header->idFrom == kTabsId && header->code == TCN_SELCHANGE) {
            const LRESULT selected = SendMessageA(header->hwndFrom, TCM_GETCURSEL, 0, 0);
            if (selected >= 0) dialog->SelectTab(static_cast<std::size_t>(selected));
          }
          return 0;
        }
        case WM_ACTIVATE:
          // As a dialog does: the focus comes back where it was.
          if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus != nullptr && IsChild(hwnd, focus)) dialog->saved_focus_ = focus;
          } else if (dialog->saved_focus_ != nullptr && IsWindow(dialog->saved_focus_) &&
                     IsChild(hwnd, dialog->saved_focus_)) {
            SetFocus(dialog->saved_focus_);
          }
          return 0;
        case WM_CLOSE:
          dialog->Close();
          return 0;
        default:
          break;
      }
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
  }
};

OptionsDialog::OptionsDialog(std::vector<Tab> tabs)
    : tabs_(std::move(tabs)), self_(std::make_unique<OptionsDialog*>(this)) {
  Open();
}

OptionsDialog::OptionsDialog(OptionsDialog&& other) noexcept
    : tabs_(std::move(other.tabs_)),
      window_(std::exchange(other.window_, nullptr)),
      saved_focus_(std::exchange(other.saved_focus_, nullptr)),
      self_(std::move(other.self_)) {
  if (self_) *self_ = this;
}

OptionsDialog& OptionsDialog::operator=(OptionsDialog&& other) noexcept {
  if (this == &other) return *this;
  Close();
  tabs_ = std::move(other.tabs_);
  window_ = std::exchange(other.window_, nullptr);
  saved_focus_ = std::exchange(other.saved_focus_, nullptr);
  self_ = std::move(other.self_);
  if (self_) *self_ = this;
  return *this;
}

OptionsDialog::~OptionsDialog() { Close(); }

void OptionsDialog::Open() {
  if (!Window::Register()) return;
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  const DWORD ex_style = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
  window_ = CreateWindowExA(ex_style, kOptionsClass, kOptionsTitle, style, 80, 60, 0, 0, nullptr,
                            nullptr, nullptr, nullptr);
  if (window_ == nullptr) return;
  SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self_.get()));
  INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_TAB_CLASSES};
  InitCommonControlsEx(&init);
  HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);

  // The tab control around the page area, the buttons below it at the right.
  HWND tabs = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, kMargin,
                              kMargin, 0, 0, window_,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kTabsId)), nullptr,
                              nullptr);
  SendMessageA(tabs, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  const SIZE page = PageSize(tabs_);
  RECT outer{0, 0, page.cx, page.cy};
  SendMessageA(tabs, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&outer));
  const LONG tabs_width = outer.right - outer.left;
  const LONG tabs_height = outer.bottom - outer.top;
  MoveWindow(tabs, kMargin, kMargin, tabs_width, tabs_height, FALSE);
  for (std::size_t i = 0; i < tabs_.size(); ++i) {
    std::string title = text::Utf16ToAnsi(tabs_[i].title);
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = title.data();
    SendMessageA(tabs, TCM_INSERTITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  }
  const LONG client_width = tabs_width + 2 * kMargin;
  const LONG buttons_top = kMargin + tabs_height + kMargin;
  LONG left = client_width - kMargin - 3 * kButtonWidth - 2 * kButtonGap;
  for (const auto& [id, text] : {std::pair{IDOK, "OK"}, std::pair{IDCANCEL, "Cancel"},
                                 std::pair{kApplyButtonId, "&Apply"}}) {
    HWND button = CreateWindowExA(
        0, "Button", text,
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | (id == IDOK ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), left,
        buttons_top, kButtonWidth, kButtonHeight, window_,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    left += kButtonWidth + kButtonGap;
  }
  RECT frame{0, 0, client_width, buttons_top + kButtonHeight + kMargin};
  AdjustWindowRectEx(&frame, style, FALSE, ex_style);
  MoveWindow(window_, 80, 60, frame.right - frame.left, frame.bottom - frame.top, FALSE);
  UpdateApplyButton();
  ShowWindow(window_, SW_SHOWNORMAL);
  SetActiveWindow(window_);
  if (!tabs_.empty()) SelectTab(0);
}

void OptionsDialog::SelectTab(std::size_t index) {
  if (window_ == nullptr || index >= tabs_.size()) return;
  HWND tabs = GetDlgItem(window_, kTabsId);
  SendMessageA(tabs, TCM_SETCURSEL, index, 0);
  for (std::size_t i = 0; i < tabs_.size(); ++i) {
    ComPtr<IOleObject> object;
    if (i == index || !tabs_[i].shown || FAILED(tabs_[i].page.As(&object))) continue;
    object->DoVerb(OLEIVERB_HIDE, nullptr, tabs_[i].site.Get(), 0, window_, nullptr);
  }
  Tab& tab = tabs_[index];
  ComPtr<IOleObject> object;
  if (!tab.page || FAILED(tab.page.As(&object))) return;
  // The page area: the tab control's display area, in the dialog's client
  // coordinates.
  RECT area{};
  GetWindowRect(tabs, &area);
  MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&area), 2);
  SendMessageA(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  if (!tab.shown) {
    OptionsDialog** where = self_.get();
    tab.site->Place(window_, area, [where] {
      if (*where != nullptr) (*where)->UpdateApplyButton();
    });
    object->SetClientSite(tab.site.Get());
  }
  if (SUCCEEDED(object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, tab.site.Get(), 0, window_,
                               &area))) {
    tab.shown = true;
  }
}

void OptionsDialog::UpdateApplyButton() const {
  if (window_ == nullptr) return;
  EnableWindow(GetDlgItem(window_, kApplyButtonId), apply_enabled() ? TRUE : FALSE);
}

void OptionsDialog::Close() {
  for (Tab& tab : tabs_) {
    if (!tab.shown) continue;
    tab.shown = false;
    ComPtr<IOleObject> object;
    if (SUCCEEDED(tab.page.As(&object))) {
      object->Close(OLECLOSE_NOSAVE);
      object->SetClientSite(nullptr);
    }
  }
  if (window_ != nullptr) {
    HWND window = std::exchange(window_, nullptr);
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    if (IsWindow(window)) DestroyWindow(window);
  }
}

}  // namespace vantry::outlook
