// Device contexts of windows, the update rectangle and captures.
#include "platform/window/paint.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/gdi/draw.h"
#include "platform/gdi/gdi.h"
#include "platform/window/window.h"
#include "platform/window/window_geometry.h"
#include "platform/window/window_proc.h"
#include "platform/window/window_table.h"

using namespace vantry::window::detail;

namespace {

struct Capture {
  HWND root = nullptr;
  vantry::gdi::Recording* recording = nullptr;
};

Capture*& ActiveCapture() {
  thread_local Capture* capture = nullptr;
  return capture;
}

RECT Intersect(const RECT& a, const RECT& b) {
  RECT cut{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
  if (cut.left >= cut.right || cut.top >= cut.bottom) return RECT{0, 0, 0, 0};
  return cut;
}

RECT Shift(RECT rect, POINT by) {
  rect.left -= by.x;
  rect.right -= by.x;
  rect.top -= by.y;
  rect.bottom -= by.y;
  return rect;
}

bool InCapture(HWND hwnd, const Capture& capture) {
  return hwnd == capture.root || IsChild(capture.root, hwnd);
}

// The window's client area on the screen, cut to its ancestors' up to root.
RECT VisibleClient(HWND hwnd, HWND root) {
  RECT visible = vantry::window::ClientRectOnScreen(hwnd);
  for (HWND at = hwnd; at != nullptr && at != root;) {
    const WindowObject* window = FindWindowObject(at);
    if (window == nullptr || (window->style & WS_CHILD) == 0) break;
    at = window->parent;
    visible = Intersect(visible, vantry::window::ClientRectOnScreen(at));
  }
  return visible;
}

void RecordFrame(HWND hwnd, HDC dc, const RECT& window_rect) {
  const WindowObject* window = FindWindowObject(hwnd);
  if (window == nullptr) return;
  RECT frame = window_rect;
  if ((window->ex_style & WS_EX_CLIENTEDGE) != 0) {
    DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT);
  } else if ((window->style & WS_DLGFRAME) != 0 || (window->ex_style & WS_EX_DLGMODALFRAME) != 0) {
    DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT);
  } else if ((window->style & WS_BORDER) != 0) {
    FrameRect(dc, &frame, reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_WINDOWFRAME + 1)));
  }
}

void PaintTree(HWND hwnd, const Capture& capture) {
  const WindowObject* window = FindWindowObject(hwnd);
  if (window == nullptr || (window->style & WS_VISIBLE) == 0) return;
  if (hwnd != capture.root) {
    // The frame, drawn by the window manager around the client area.
    const RECT root_client = vantry::window::ClientRectOnScreen(capture.root);
    const POINT root_origin{root_client.left, root_client.top};
    RECT window_rect{};
    GetWindowRect(hwnd, &window_rect);
    HDC dc = vantry::gdi::CreateRecordingDC(
        hwnd, POINT{0, 0}, Shift(VisibleClient(GetParent(hwnd), capture.root), root_origin),
        capture.recording);
    RecordFrame(hwnd, dc, Shift(window_rect, root_origin));
    vantry::gdi::DeleteRecordingDC(dc);
  }
  InvalidateRect(hwnd, nullptr, TRUE);
  SendMessageA(hwnd, WM_PAINT, 0, 0);
  window = FindWindowObject(hwnd);
  if (window == nullptr) return;
  const std::vector<HWND> children = window->children;
  for (HWND child : children) PaintTree(child, capture);
}

void Invalidate(WindowObject& window, const RECT* rect, bool erase) {
  RECT client{};
  GetClientRect(window.handle, &client);
  const RECT area = rect == nullptr ? client : Intersect(*rect, client);
  if (window.invalid) {
    window.update = RECT{std::min(window.update.left, area.left), std::min(window.update.top, area.top),
                         std::max(window.update.right, area.right),
                         std::max(window.update.bottom, area.bottom)};
  } else {
    window.update = area;
  }
  window.invalid = true;
  window.erase = window.erase || erase;
}

}  // namespace

HDC GetDC(HWND hwnd) {
  if (hwnd == nullptr) {
    return vantry::gdi::CreateRecordingDC(
        nullptr, POINT{0, 0}, RECT{0, 0, vantry::gdi::kScreenWidth, vantry::gdi::kScreenHeight},
        nullptr);
  }
  if (CheckWindow(hwnd) == nullptr) return nullptr;
  const Capture* capture = ActiveCapture();
  const RECT client = vantry::window::ClientRectOnScreen(hwnd);
  if (capture == nullptr || !InCapture(hwnd, *capture)) {
    return vantry::gdi::CreateRecordingDC(hwnd, POINT{0, 0},
                                          RECT{0, 0, client.right - client.left,
                                               client.bottom - client.top},
                                          nullptr);
  }
  const RECT root = vantry::window::ClientRectOnScreen(capture->root);
  const POINT root_origin{root.left, root.top};
  return vantry::gdi::CreateRecordingDC(
      hwnd, POINT{client.left - root.left, client.top - root.top},
      Shift(VisibleClient(hwnd, capture->root), root_origin), capture->recording);
}

int ReleaseDC(HWND, HDC dc) { return vantry::gdi::DeleteRecordingDC(dc) ? 1 : 0; }

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
  WindowObject* window = CheckWindow(hwnd);
  if (window == nullptr || paint == nullptr) return nullptr;
  *paint = PAINTSTRUCT{};
  RECT client{};
  GetClientRect(hwnd, &client);
  paint->rcPaint = window->invalid ? window->update : client;
  const bool erase = window->erase;
  window->invalid = false;
  window->erase = false;
  paint->hdc = GetDC(hwnd);
  if (erase) {
    paint->fErase =
        SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0) == 0 ? TRUE
                                                                                        : FALSE;
  }
  return paint->hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  if (paint == nullptr) return FALSE;
  ReleaseDC(hwnd, paint->hdc);
  return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (hwnd == nullptr) return TRUE;
  WindowObject* window = CheckWindow(hwnd);
  if (window == nullptr) return FALSE;
  Invalidate(*window, rect, erase != FALSE);
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT*) {
  WindowObject* window = CheckWindow(hwnd);
  if (window == nullptr) return FALSE;
  window->invalid = false;
  window->erase = false;
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
  WindowObject* window = CheckWindow(hwnd);
  if (window == nullptr) return FALSE;
  if (rect != nullptr) *rect = window->invalid ? window->update : RECT{0, 0, 0, 0};
  return window->invalid ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND hwnd) {
  WindowObject* window = CheckWindow(hwnd);
  if (window == nullptr) return FALSE;
  if (window->invalid) SendMessageA(hwnd, WM_PAINT, 0, 0);
  return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
  if (region != nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  WindowObject* window = CheckWindow(hwnd);
  if (window == nullptr) return FALSE;
  if ((flags & RDW_INVALIDATE) != 0) InvalidateRect(hwnd, rect, (flags & RDW_ERASE) != 0);
  if ((flags & RDW_VALIDATE) != 0) ValidateRect(hwnd, rect);
  if ((flags & RDW_UPDATENOW) != 0) UpdateWindow(hwnd);
  if ((flags & RDW_ALLCHILDREN) != 0) {
    window = FindWindowObject(hwnd);
    if (window == nullptr) return TRUE;
    const std::vector<HWND> children = window->children;
    for (HWND child : children) {
      RedrawWindow(child, nullptr, nullptr, flags & (RDW_INVALIDATE | RDW_ERASE | RDW_VALIDATE |
                                                     RDW_UPDATENOW | RDW_ALLCHILDREN));
    }
  }
  return TRUE;
}

namespace vantry::window {

gdi::Recording CaptureWindow(HWND hwnd) {
  gdi::Recording recording;
  if (CheckWindow(hwnd) == nullptr) return recording;
  Capture capture{hwnd, &recording};
  Capture* outer = std::exchange(ActiveCapture(), &capture);
  PaintTree(hwnd, capture);
  ActiveCapture() = outer;
  return recording;
}

}  // namespace vantry::window
