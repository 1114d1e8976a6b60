// The "Edit" class, single-line: typing, selection, the length limit,
// digits only, change notifications.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/gdi/draw.h"
#include "platform/window/beep.h"
#include "platform/window/control_support.h"
#include "platform/window/focus.h"
#include "platform/window/keyboard.h"
#include "platform/window/paint.h"
#include "platform/window/standard_controls.h"

namespace vantry::window::detail {
namespace {

// The limit an edit control starts with, and the one EM_LIMITTEXT 0 sets.
constexpr std::size_t kDefaultLimit = 30000;
constexpr std::size_t kLargestLimit = 0x7FFFFFFE;
// The gap between the border and the text.
constexpr int kMargin = 1;

class EditControl {
 public:
  EditControl(HWND hwnd, const CREATESTRUCTA& create) : hwnd_(hwnd) {
    if (create.lpszName != nullptr) text_ = create.lpszName;
  }

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (font_.Handle(hwnd_, message, wParam, lParam, &result)) return result;
    switch (message) {
      case WM_NCCREATE:
        return TRUE;  // the text is kept here
      case WM_SETTEXT:
        text_ = lParam == 0 ? "" : reinterpret_cast<const char*>(lParam);
        anchor_ = caret_ = 0;
        modified_ = false;
        Changed();
        return TRUE;
      case WM_GETTEXT: {
        char* buffer = reinterpret_cast<char*>(lParam);
        if (buffer == nullptr || wParam == 0) return 0;
        const std::size_t count = std::min<std::size_t>(text_.size(), wParam - 1);
        std::memcpy(buffer, text_.data(), count);
        buffer[count] = '\0';
        return static_cast<LRESULT>(count);
      }
      case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(text_.size());
      case EM_GETSEL: {
        const DWORD start = static_cast<DWORD>(SelectionStart());
        const DWORD end = static_cast<DWORD>(SelectionEnd());
        if (wParam != 0) *reinterpret_cast<DWORD*>(wParam) = start;
        if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = end;
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end)));
      }
      case EM_SETSEL:
        SetSelection(static_cast<LONG>(wParam), static_cast<LONG>(lParam));
        return 0;
      case EM_REPLACESEL:
        Replace(lParam == 0 ? "" : reinterpret_cast<const char*>(lParam));
        return 0;
      case EM_LIMITTEXT:
        limit_ = wParam == 0 ? kLargestLimit : static_cast<std::size_t>(wParam);
        return 0;
      case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(limit_);
      case EM_GETMODIFY:
        return modified_ ? TRUE : FALSE;
      case EM_SETMODIFY:
        modified_ = wParam != 0;
        return 0;
      case EM_SETREADONLY: {
        const LONG style = GetWindowLongA(hwnd_, GWL_STYLE);
        SetWindowLongA(hwnd_, GWL_STYLE, wParam != 0 ? (style | static_cast<LONG>(ES_READONLY))
                                                     : (style & ~static_cast<LONG>(ES_READONLY)));
        InvalidateRect(hwnd_, nullptr, TRUE);
        return TRUE;
      }
      case WM_CHAR:
        Typed(static_cast<char>(wParam));
        return 0;
      case WM_KEYDOWN:
        Key(static_cast<BYTE>(wParam));
        return 0;
      case WM_LBUTTONDOWN:
        SetFocus(hwnd_);
        caret_ = anchor_ = OffsetAt(GET_X_LPARAM(lParam));
        InvalidateRect(hwnd_, nullptr, TRUE);
        return 0;
      case WM_SETFOCUS:
        InvalidateRect(hwnd_, nullptr, TRUE);
        NotifyParent(hwnd_, EN_SETFOCUS);
        return 0;
      case WM_KILLFOCUS:
        InvalidateRect(hwnd_, nullptr, TRUE);
        NotifyParent(hwnd_, EN_KILLFOCUS);
        return 0;
      case WM_ENABLE:
        InvalidateRect(hwnd_, nullptr, TRUE);
        return 0;
      case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      case WM_PAINT:
        Paint();
        return 0;
      default:
        break;
    }
    return DefWindowProcA(hwnd_, message, wParam, lParam);
  }

 private:
  [[nodiscard]] DWORD Style() const { return static_cast<DWORD>(GetWindowLongA(hwnd_, GWL_STYLE)); }
  [[nodiscard]] std::size_t SelectionStart() const { return std::min(anchor_, caret_); }
  [[nodiscard]] std::size_t SelectionEnd() const { return std::max(anchor_, caret_); }

  // start -1 removes the selection (the caret stays); end -1 is the end.
  void SetSelection(LONG start, LONG end) {
    if (start == -1) {
      anchor_ = caret_;
    } else {
      const std::size_t length = text_.size();
      anchor_ = std::min<std::size_t>(static_cast<std::size_t>(std::max<LONG>(start, 0)), length);
      caret_ = end < 0 ? length : std::min<std::size_t>(static_cast<std::size_t>(end), length);
    }
    InvalidateRect(hwnd_, nullptr, TRUE);
  }

  // Replaces the selection with text, as far as the limit allows.
  void Replace(const std::string& text) {
    const std::size_t start = SelectionStart();
    const std::size_t kept = text_.size() - (SelectionEnd() - start);
    std::string inserted = text;
    const std::size_t room = limit_ > kept ? limit_ - kept : 0;
    const bool cut = inserted.size() > room;
    if (cut) inserted.resize(room);
    text_.replace(start, SelectionEnd() - start, inserted);
    anchor_ = caret_ = start + inserted.size();
    modified_ = true;
    Changed();
    if (cut) NotifyParent(hwnd_, EN_MAXTEXT);
  }

  void Typed(char c) {
    if ((Style() & ES_READONLY) != 0) return;
    if (c == '\b') {
      if (anchor_ == caret_ && caret_ > 0) anchor_ = caret_ - 1;
      if (anchor_ != caret_) Replace("");
      return;
    }
    if (static_cast<unsigned char>(c) < 0x20) return;
    if ((Style() & ES_NUMBER) != 0 && (c < '0' || c > '9')) {
      MessageBeep(MB_OK);  // the platform refuses a character that is not a digit
      return;
    }
    if (text_.size() - (SelectionEnd() - SelectionStart()) >= limit_) {
      NotifyParent(hwnd_, EN_MAXTEXT);
      return;
    }
    Replace(std::string(1, c));
  }

  void Key(BYTE key) {
    const bool extend = GetKeyState(VK_SHIFT) < 0;
    std::size_t to = caret_;
    switch (key) {
      case VK_LEFT: to = caret_ > 0 ? caret_ - 1 : 0; break;
      case VK_RIGHT: to = std::min(caret_ + 1, text_.size()); break;
      case VK_HOME: to = 0; break;
      case VK_END: to = text_.size(); break;
      case VK_DELETE:
        if ((Style() & ES_READONLY) != 0) return;
        if (anchor_ == caret_ && caret_ < text_.size()) caret_ = caret_ + 1;
        if (anchor_ != caret_) Replace("");
        return;
      default:
        return;
    }
    caret_ = to;
    if (!extend) anchor_ = caret_;
    InvalidateRect(hwnd_, nullptr, TRUE);
  }

  // The character boundary nearest to a horizontal position.
  [[nodiscard]] std::size_t OffsetAt(int x) const {
    std::size_t best = 0;
    LONG best_distance = x - kMargin;
    if (best_distance < 0) best_distance = -best_distance;
    for (std::size_t i = 1; i <= text_.size(); ++i) {
      LONG distance = kMargin + FontTextWidth(font_.get(), text_.substr(0, i)) - x;
      if (distance < 0) distance = -distance;
      if (distance < best_distance) {
        best = i;
        best_distance = distance;
      }
    }
    return best;
  }

  void Changed() {
    InvalidateRect(hwnd_, nullptr, TRUE);
    NotifyParent(hwnd_, EN_UPDATE);
    NotifyParent(hwnd_, EN_CHANGE);
  }

  void Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd_, &paint);
    RECT client = ClientArea(hwnd_);
    const bool enabled = IsWindowEnabled(hwnd_) != FALSE;
    const bool editable = enabled && (Style() & ES_READONLY) == 0;
    FillRect(dc, &client, GetSysColorBrush(editable ? COLOR_WINDOW : COLOR_BTNFACE));
    HGDIOBJ old = SelectObject(dc, font_.get());
    const bool focused = GetFocus() == hwnd_;
    if (focused && anchor_ != caret_) {
      const LONG from = kMargin + FontTextWidth(font_.get(), text_.substr(0, SelectionStart()));
      const LONG to = kMargin + FontTextWidth(font_.get(), text_.substr(0, SelectionEnd()));
      RECT selected{from, client.top + kMargin, to, client.bottom - kMargin};
      FillRect(dc, &selected, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    RECT text_area = client;
    InflateRectBy(&text_area, kMargin);
    UINT format = DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER;
    if ((Style() & ES_CENTER) != 0) format |= DT_CENTER;
    if ((Style() & ES_RIGHT) != 0) format |= DT_RIGHT;
    if (focused && anchor_ != caret_ && (format & (DT_CENTER | DT_RIGHT)) == 0) {
      // The selected text in the highlight's own text colour, the rest as it is.
      const std::size_t cuts[] = {0, SelectionStart(), SelectionEnd(), text_.size()};
      for (int piece = 0; piece < 3; ++piece) {
        const std::size_t from = cuts[piece];
        const std::size_t to = cuts[piece + 1];
        if (from == to) continue;
        RECT area = text_area;
        area.left += FontTextWidth(font_.get(), text_.substr(0, from));
        SetTextColor(dc, GetSysColor(piece == 1 ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        DrawTextA(dc, text_.c_str() + from, static_cast<int>(to - from), &area, format);
      }
    } else {
      DrawTextA(dc, text_.c_str(), static_cast<int>(text_.size()), &text_area, format);
    }
    SelectObject(dc, old);
    EndPaint(hwnd_, &paint);
  }

  static void InflateRectBy(RECT* rect, int margin) {
    rect->left += margin;
    rect->top += margin;
    rect->right -= margin;
    rect->bottom -= margin;
  }

  HWND hwnd_;
  ControlFont font_;
  std::string text_;
  std::size_t anchor_ = 0;  // where the selection starts from
  std::size_t caret_ = 0;   // where it ends, and the caret stands
  std::size_t limit_ = kDefaultLimit;
  bool modified_ = false;
};

}  // namespace

bool RegisterEditClass() { return RegisterControlClass<EditControl>(kEditClass); }

}  // namespace vantry::window::detail
