// The "Button" class: push buttons, check boxes, radio buttons, group boxes.
#include <string>
#include <vector>

#include "platform/gdi/draw.h"
#include "platform/gdi/rect.h"
#include "platform/window/control_support.h"
#include "platform/window/focus.h"
#include "platform/window/keyboard.h"
#include "platform/window/paint.h"
#include "platform/window/standard_controls.h"

namespace vantry::window::detail {
namespace {

// The box of a check box or radio button, and the gap to its label.
constexpr int kBoxSize = 13;
constexpr int kLabelGap = 4;

class ButtonControl {
 public:
  ButtonControl(HWND hwnd, const CREATESTRUCTA&) : hwnd_(hwnd) {}

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (font_.Handle(hwnd_, message, wParam, lParam, &result)) return result;
    switch (message) {
      case BM_GETCHECK:
        return IsCheckable() ? check_ : BST_UNCHECKED;
      case BM_SETCHECK:
        if (IsCheckable()) {
          check_ = static_cast<UINT>(wParam) & (BST_CHECKED | BST_INDETERMINATE);
          if (Type() == BS_RADIOBUTTON || Type() == BS_AUTORADIOBUTTON) check_ &= BST_CHECKED;
          InvalidateRect(hwnd_, nullptr, TRUE);
        }
        return 0;
      case BM_GETSTATE:
        return check_ | (pushed_ ? BST_PUSHED : 0) | (GetFocus() == hwnd_ ? BST_FOCUS : 0);
      case BM_SETSTATE:
        pushed_ = wParam != 0;
        InvalidateRect(hwnd_, nullptr, TRUE);
        return 0;
      case BM_SETSTYLE: {
        const DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd_, GWL_STYLE));
        SetWindowLongA(hwnd_, GWL_STYLE,
                       static_cast<LONG>((style & ~0xFFFFu) | (static_cast<DWORD>(wParam) & 0xFFFF)));
        if (LOWORD(static_cast<DWORD_PTR>(lParam)) != 0) InvalidateRect(hwnd_, nullptr, TRUE);
        return 0;
      }
      case BM_CLICK:
        if (IsWindowEnabled(hwnd_)) Clicked();
        return 0;
      case WM_LBUTTONDOWN:
        if (Type() != BS_GROUPBOX) {
          SetFocus(hwnd_);
          pushed_ = true;
          InvalidateRect(hwnd_, nullptr, TRUE);
        }
        return 0;
      case WM_LBUTTONUP:
        if (pushed_) {
          pushed_ = false;
          InvalidateRect(hwnd_, nullptr, TRUE);
          const RECT client = ClientArea(hwnd_);
          if (PtInRect(&client, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})) Clicked();
        }
        return 0;
      case WM_KEYDOWN:
        if (wParam == VK_SPACE && Type() != BS_GROUPBOX) pushed_ = true;
        return 0;
      case WM_KEYUP:
        if (wParam == VK_SPACE && pushed_) {
          pushed_ = false;
          Clicked();
        }
        return 0;
      case WM_CHAR:
        return 0;
      case WM_KILLFOCUS:
        pushed_ = false;
        InvalidateRect(hwnd_, nullptr, TRUE);
        return 0;
      case WM_SETFOCUS:
      case WM_ENABLE:
      case WM_SETTEXT:
        InvalidateRect(hwnd_, nullptr, TRUE);
        break;
      case WM_NCHITTEST:
        return Type() == BS_GROUPBOX ? HTTRANSPARENT : HTCLIENT;
      case WM_GETDLGCODE:
        switch (Type()) {
          case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
          case BS_PUSHBUTTON:
          case BS_OWNERDRAW: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
          case BS_RADIOBUTTON:
          case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
          case BS_GROUPBOX: return DLGC_STATIC;
          default: return DLGC_BUTTON;
        }
      case WM_PAINT:
        Paint();
        return 0;
      default:
        break;
    }
    return DefWindowProcA(hwnd_, message, wParam, lParam);
  }

 private:
  [[nodiscard]] DWORD Type() const {
    return static_cast<DWORD>(GetWindowLongA(hwnd_, GWL_STYLE)) & BS_TYPEMASK;
  }
  [[nodiscard]] bool IsCheckable() const {
    const DWORD type = Type();
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
           type == BS_AUTORADIOBUTTON || type == BS_3STATE || type == BS_AUTO3STATE;
  }

  // The automatic kinds change their own state, then every kind tells its
  // parent.
  void Clicked() {
    switch (Type()) {
      case BS_GROUPBOX:
        return;
      case BS_AUTOCHECKBOX:
        check_ = check_ == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        InvalidateRect(hwnd_, nullptr, TRUE);
        break;
      case BS_AUTO3STATE:
        check_ = check_ == BST_UNCHECKED ? BST_CHECKED
                 : check_ == BST_CHECKED ? BST_INDETERMINATE
                                         : BST_UNCHECKED;
        InvalidateRect(hwnd_, nullptr, TRUE);
        break;
      case BS_AUTORADIOBUTTON:
        for (HWND other : RadioGroup()) {
          if (other != hwnd_) SendMessageA(other, BM_SETCHECK, BST_UNCHECKED, 0);
        }
        check_ = BST_CHECKED;
        InvalidateRect(hwnd_, nullptr, TRUE);
        break;
      default:
        break;
    }
    NotifyParent(hwnd_, BN_CLICKED);
  }

  // The automatic radio buttons of this one's group: its siblings from the
  // last one before it with WS_GROUP (or the first) up to the next with
  // WS_GROUP.
  [[nodiscard]] std::vector<HWND> RadioGroup() const {
    HWND start = hwnd_;
    while ((GetWindowLongA(start, GWL_STYLE) & WS_GROUP) == 0) {
      HWND previous = GetWindow(start, GW_HWNDPREV);
      if (previous == nullptr) break;
      start = previous;
    }
    std::vector<HWND> group;
    for (HWND at = start; at != nullptr; at = GetWindow(at, GW_HWNDNEXT)) {
      if (at != start && (GetWindowLongA(at, GWL_STYLE) & WS_GROUP) != 0) break;
      if ((GetWindowLongA(at, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON &&
          SendMessageA(at, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
        group.push_back(at);
      }
    }
    return group;
  }

  void Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd_, &paint);
    RECT client = ClientArea(hwnd_);
    char text[512] = {};
    GetWindowTextA(hwnd_, text, sizeof(text));
    HGDIOBJ old = SelectObject(dc, font_.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, LabelColour(hwnd_));
    const TEXTMETRICA metrics = FontMetrics(font_.get());
    switch (Type()) {
      case BS_GROUPBOX: {
        RECT frame = client;
        frame.top += metrics.tmHeight / 2;
        DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
        RECT label{client.left + 8, client.top, client.right - 8, client.top + metrics.tmHeight};
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        DrawTextA(dc, text, -1, &label, DT_SINGLELINE | DT_LEFT | DT_TOP);
        break;
      }
      case BS_CHECKBOX:
      case BS_AUTOCHECKBOX:
      case BS_3STATE:
      case BS_AUTO3STATE:
      case BS_RADIOBUTTON:
      case BS_AUTORADIOBUTTON: {
        const LONG top = (client.bottom - kBoxSize) / 2;
        RECT box{client.left, top, client.left + kBoxSize, top + kBoxSize};
        const bool radio = Type() == BS_RADIOBUTTON || Type() == BS_AUTORADIOBUTTON;
        // An indeterminate check box shows its mark greyed, as a disabled one.
        DrawFrameControl(dc, &box, DFC_BUTTON,
                         (radio ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK) |
                             (check_ != BST_UNCHECKED ? DFCS_CHECKED : 0) |
                             (!IsWindowEnabled(hwnd_) || check_ == BST_INDETERMINATE ? DFCS_INACTIVE : 0));
        RECT label{box.right + kLabelGap, client.top, client.right, client.bottom};
        DrawTextA(dc, text, -1, &label, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        if (GetFocus() == hwnd_) DrawFocusRect(dc, &label);
        break;
      }
      default: {
        FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
        if (Type() == BS_DEFPUSHBUTTON) {
          FrameRect(dc, &client, GetSysColorBrush(COLOR_WINDOWFRAME));
          InflateRect(&client, -1, -1);
        }
        DrawEdge(dc, &client, pushed_ ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        DrawTextA(dc, text, -1, &client, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        if (GetFocus() == hwnd_) {
          RECT focus = client;
          InflateRect(&focus, -3, -3);
          DrawFocusRect(dc, &focus);
        }
        break;
      }
    }
    SelectObject(dc, old);
    EndPaint(hwnd_, &paint);
  }

  HWND hwnd_;
  ControlFont font_;
  UINT check_ = BST_UNCHECKED;
  bool pushed_ = false;
};

}  // namespace

bool RegisterButtonClass() { return RegisterControlClass<ButtonControl>(kButtonClass); }

}  // namespace vantry::window::detail
