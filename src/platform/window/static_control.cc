// The "Static" class: text, icons and etched lines.
#include <cstring>
#include <utility>
#include <string>

#include "platform/base/libloaderapi.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/icon.h"
#include "platform/window/control_support.h"
#include "platform/window/paint.h"
#include "platform/window/standard_controls.h"
#include "platform/window/window_geometry.h"

namespace vantry::window::detail {
namespace {

// A window name that names a resource by number: 0xFF, then the number's
// low and high bytes (as the dialog manager passes an ordinal title).
bool ResourceOrdinal(LPCSTR name, WORD* id) {
  if (name == nullptr || static_cast<unsigned char>(name[0]) != 0xFF) return false;
  *id = static_cast<WORD>(static_cast<unsigned char>(name[1]) |
                          (static_cast<unsigned char>(name[2]) << 8));
  return true;
}

class StaticControl {
 public:
  StaticControl(HWND hwnd, const CREATESTRUCTA& create) : hwnd_(hwnd) {
    WORD id = 0;
    if (Type() == SS_ICON && ResourceOrdinal(create.lpszName, &id)) {
      const UINT size_flags = (GetWindowLongA(hwnd, GWL_STYLE) & SS_REALSIZEIMAGE) != 0
                                  ? 0
                                  : LR_DEFAULTSIZE;
      icon_ = static_cast<HICON>(LoadImageA(create.hInstance, MAKEINTRESOURCEA(id), IMAGE_ICON, 0,
                                            0, size_flags | LR_SHARED));
    }
  }

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (font_.Handle(hwnd_, message, wParam, lParam, &result)) return result;
    switch (message) {
      case WM_NCCREATE:
        if (Type() == SS_ICON) return TRUE;  // the name named the icon
        break;
      case WM_CREATE:
        FitToIcon();
        return 0;
      case STM_SETICON: {
        HICON previous = std::exchange(icon_, reinterpret_cast<HICON>(wParam));
        FitToIcon();
        InvalidateRect(hwnd_, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(previous);
      }
      case STM_GETICON:
        return reinterpret_cast<LRESULT>(icon_);
      case WM_SETTEXT:
      case WM_ENABLE:
        InvalidateRect(hwnd_, nullptr, TRUE);
        break;
      case WM_NCHITTEST:
        // Only a static that notifies its parent takes clicks.
        return (GetWindowLongA(hwnd_, GWL_STYLE) & SS_NOTIFY) != 0 ? HTCLIENT : HTTRANSPARENT;
      case WM_GETDLGCODE:
        return DLGC_STATIC;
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
    return static_cast<DWORD>(GetWindowLongA(hwnd_, GWL_STYLE)) & SS_TYPEMASK;
  }

  // An icon static takes the icon's size, keeping its position.
  void FitToIcon() {
    if (Type() != SS_ICON || icon_ == nullptr) return;
    const SIZE size = gdi::IconSize(icon_);
    SetWindowPos(hwnd_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
  }

  void Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd_, &paint);
    RECT client = ClientArea(hwnd_);
    const DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd_, GWL_STYLE));
    switch (Type()) {
      case SS_ICON:
        if (icon_ != nullptr) DrawIconEx(dc, 0, 0, icon_, 0, 0, 0, nullptr, DI_NORMAL);
        break;
      case SS_ETCHEDHORZ:
        DrawEdge(dc, &client, EDGE_ETCHED, BF_TOP | BF_BOTTOM);
        break;
      case SS_ETCHEDVERT:
        DrawEdge(dc, &client, EDGE_ETCHED, BF_LEFT | BF_RIGHT);
        break;
      case SS_ETCHEDFRAME:
        DrawEdge(dc, &client, EDGE_ETCHED, BF_RECT);
        break;
      default: {
        char text[1024] = {};
        GetWindowTextA(hwnd_, text, sizeof(text));
        UINT format = DT_EXPANDTABS;
        if (Type() == SS_CENTER) format |= DT_CENTER;
        if (Type() == SS_RIGHT) format |= DT_RIGHT;
        format |= Type() == SS_LEFTNOWORDWRAP ? DT_SINGLELINE : DT_WORDBREAK;
        if ((style & SS_NOPREFIX) != 0) format |= DT_NOPREFIX;
        HGDIOBJ old = SelectObject(dc, font_.get());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, LabelColour(hwnd_));
        DrawTextA(dc, text, -1, &client, format);
        SelectObject(dc, old);
        break;
      }
    }
    EndPaint(hwnd_, &paint);
  }

  HWND hwnd_;
  ControlFont font_;
  HICON icon_ = nullptr;
};

}  // namespace

bool RegisterStaticClass() { return RegisterControlClass<StaticControl>(kStaticClass); }

}  // namespace vantry::window::detail
