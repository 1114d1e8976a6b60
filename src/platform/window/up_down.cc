// The up-down control "msctls_updown32" (commctrl.h describes it).
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "platform/gdi/draw.h"
#include "platform/window/commctrl.h"
#include "platform/window/common_controls.h"
#include "platform/window/control_support.h"
#include "platform/window/paint.h"
#include "platform/window/window_geometry.h"

namespace vantry::window::detail {
namespace {

constexpr int kDefaultMinimum = 100;
constexpr int kDefaultMaximum = 0;

class UpDown;

// Buddies subclassed for the arrow keys, with the procedure each had.
struct BuddyHook {
  HWND up_down;
  WNDPROC previous;
};

std::map<HWND, BuddyHook>& BuddyHooks() {
  thread_local std::map<HWND, BuddyHook> hooks;
  return hooks;
}

LRESULT BuddyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The buddy's text as a number, commas allowed; false when it is not one.
bool ParsePosition(const std::string& text, int* value) {
  std::string digits;
  for (char c : text) {
    if (c != ',') digits += c;
  }
  if (digits.empty()) return false;
  char* end = nullptr;
  const long parsed = std::strtol(digits.c_str(), &end, 10);
  if (end == digits.c_str() || *end != '\0') return false;
  *value = static_cast<int>(std::clamp<long>(parsed, -0x7FFFFFFF, 0x7FFFFFFF));
  return true;
}

std::string FormatPosition(int position, bool thousands) {
  const std::string digits = std::to_string(position < 0 ? -static_cast<long>(position) : position);
  std::string text = position < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (thousands && i > 0 && (digits.size() - i) % 3 == 0) text.push_back(',');
    text.push_back(digits[i]);
  }
  return text;
}

class UpDown {
 public:
  UpDown(HWND hwnd, const CREATESTRUCTA&) : hwnd_(hwnd) {}

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_CREATE:
        if ((Style() & UDS_AUTOBUDDY) != 0) SetBuddy(GetWindow(hwnd_, GW_HWNDPREV));
        return 0;
      case WM_DESTROY:
        SetBuddy(nullptr);
        return 0;
      case UDM_SETRANGE:
        maximum_ = static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam)));
        minimum_ = static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam)));
        return 0;
      case UDM_GETRANGE:
        return static_cast<LRESULT>(
            MAKELONG(static_cast<WORD>(maximum_), static_cast<WORD>(minimum_)));
      case UDM_SETRANGE32:
        minimum_ = static_cast<int>(wParam);
        maximum_ = static_cast<int>(lParam);
        return 0;
      case UDM_GETRANGE32:
        if (wParam != 0) *reinterpret_cast<int*>(wParam) = minimum_;
        if (lParam != 0) *reinterpret_cast<int*>(lParam) = maximum_;
        return 0;
      case UDM_SETPOS:
        return SetPosition(static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam))));
      case UDM_SETPOS32:
        return SetPosition(static_cast<int>(lParam));
      case UDM_GETPOS: {
        const bool valid = ReadBuddy();
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(position_), valid ? 0 : 1));
      }
      case UDM_GETPOS32: {
        const bool valid = ReadBuddy();
        if (lParam != 0) *reinterpret_cast<BOOL*>(lParam) = valid ? FALSE : TRUE;
        return position_;
      }
      case UDM_SETBUDDY: {
        HWND previous = buddy_;
        SetBuddy(reinterpret_cast<HWND>(wParam));
        return reinterpret_cast<LRESULT>(previous);
      }
      case UDM_GETBUDDY:
        return reinterpret_cast<LRESULT>(buddy_);
      case WM_LBUTTONDOWN: {
        const RECT client = ClientArea(hwnd_);
        Step(GET_Y_LPARAM(lParam) < client.bottom / 2);
        return 0;
      }
      case WM_PAINT:
        Paint();
        return 0;
      default:
        return DefWindowProcA(hwnd_, message, wParam, lParam);
    }
  }

  // One step toward the maximum (up) or the minimum.
  void Step(bool up) {
    ReadBuddy();
    const int low = std::min(minimum_, maximum_);
    const int high = std::max(minimum_, maximum_);
    const int direction = (maximum_ >= minimum_) == up ? 1 : -1;
    int next = position_ + direction;
    if (next < low || next > high) {
      if ((Style() & UDS_WRAP) == 0) {
        SetPosition(position_);  // at the end: the buddy shows the end
        return;
      }
      next = next < low ? high : low;
    }
    NMUPDOWN change{};
    change.iPos = position_;
    change.iDelta = next - position_;
    if (NotifyParentHeader(hwnd_, &change.hdr, UDN_DELTAPOS) != 0) return;
    SetPosition(next);
    if (HWND parent = GetParent(hwnd_)) {
      SendMessageA(parent, WM_VSCROLL,
                   MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(position_)),
                   reinterpret_cast<LPARAM>(hwnd_));
      SendMessageA(parent, WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0),
                   reinterpret_cast<LPARAM>(hwnd_));
    }
  }

 private:
  [[nodiscard]] DWORD Style() const { return static_cast<DWORD>(GetWindowLongA(hwnd_, GWL_STYLE)); }

  // Answers the previous position.
  int SetPosition(int position) {
    const int previous = position_;
    position_ = std::clamp(position, std::min(minimum_, maximum_), std::max(minimum_, maximum_));
    if ((Style() & UDS_SETBUDDYINT) != 0 && IsWindow(buddy_)) {
      SetWindowTextA(buddy_,
                     FormatPosition(position_, (Style() & UDS_NOTHOUSANDS) == 0).c_str());
    }
    return previous;
  }

  // Takes the position from the buddy's text (UDS_SETBUDDYINT); false when
  // that text is not a number in the range.
  bool ReadBuddy() {
    if ((Style() & UDS_SETBUDDYINT) == 0 || !IsWindow(buddy_)) return true;
    char text[64] = {};
    GetWindowTextA(buddy_, text, sizeof(text));
    int value = 0;
    if (!ParsePosition(text, &value)) return false;
    const int low = std::min(minimum_, maximum_);
    const int high = std::max(minimum_, maximum_);
    position_ = std::clamp(value, low, high);
    return value >= low && value <= high;
  }

  void SetBuddy(HWND buddy) {
    if (buddy_ != nullptr) {
      auto hook = BuddyHooks().find(buddy_);
      if (hook != BuddyHooks().end() && hook->second.up_down == hwnd_) {
        // Our procedure stays in the chain when someone subclassed after us.
        if (IsWindow(buddy_) &&
            GetWindowLongPtrA(buddy_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(BuddyProc)) {
          SetWindowLongPtrA(buddy_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hook->second.previous));
          BuddyHooks().erase(hook);
        } else {
          hook->second.up_down = nullptr;
        }
      }
    }
    buddy_ = IsWindow(buddy) ? buddy : nullptr;
    if (buddy_ == nullptr) return;
    if ((Style() & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) != 0) Align();
    if ((Style() & UDS_ARROWKEYS) != 0 && BuddyHooks().count(buddy_) == 0) {
      const auto previous = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrA(buddy_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BuddyProc)));
      BuddyHooks()[buddy_] = BuddyHook{hwnd_, previous};
    }
  }

  // Stands at the buddy's edge, as high as the buddy, which gives up the room.
  void Align() {
    HWND parent = GetParent(hwnd_);
    RECT buddy{};
    RECT own{};
    GetWindowRect(buddy_, &buddy);
    GetWindowRect(hwnd_, &own);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&buddy), 2);
    const LONG width = own.right - own.left;
    const LONG height = buddy.bottom - buddy.top;
    const LONG buddy_width = std::max<LONG>(buddy.right - buddy.left - width, 0);
    if ((Style() & UDS_ALIGNRIGHT) != 0) {
      MoveWindow(buddy_, buddy.left, buddy.top, buddy_width, height, TRUE);
      MoveWindow(hwnd_, buddy.left + buddy_width, buddy.top, width, height, TRUE);
    } else {
      MoveWindow(hwnd_, buddy.left, buddy.top, width, height, TRUE);
      MoveWindow(buddy_, buddy.left + width, buddy.top, buddy_width, height, TRUE);
    }
  }

  void Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd_, &paint);
    const RECT client = ClientArea(hwnd_);
    RECT upper{client.left, client.top, client.right, client.bottom / 2};
    RECT lower{client.left, client.bottom / 2, client.right, client.bottom};
    const UINT enabled = IsWindowEnabled(hwnd_) ? 0 : DFCS_INACTIVE;
    DrawFrameControl(dc, &upper, DFC_SCROLL, DFCS_SCROLLUP | enabled);
    DrawFrameControl(dc, &lower, DFC_SCROLL, DFCS_SCROLLDOWN | enabled);
    EndPaint(hwnd_, &paint);
  }

  HWND hwnd_;
  HWND buddy_ = nullptr;
  int minimum_ = kDefaultMinimum;
  int maximum_ = kDefaultMaximum;
  int position_ = 0;
};

LRESULT BuddyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto hook = BuddyHooks().find(hwnd);
  if (hook == BuddyHooks().end()) return DefWindowProcA(hwnd, message, wParam, lParam);
  const BuddyHook current = hook->second;
  if (message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN) && IsWindow(current.up_down)) {
    if (auto* up_down = reinterpret_cast<UpDown*>(GetWindowLongPtrA(current.up_down, 0))) {
      up_down->Step(wParam == VK_UP);
      return 0;
    }
  }
  if (message == WM_GETDLGCODE && IsWindow(current.up_down)) {
    return CallWindowProcA(current.previous, hwnd, message, wParam, lParam) | DLGC_WANTARROWS;
  }
  if (message == WM_NCDESTROY) BuddyHooks().erase(hwnd);
  return CallWindowProcA(current.previous, hwnd, message, wParam, lParam);
}

}  // namespace

bool RegisterUpDownClass() { return RegisterControlClass<UpDown>(UPDOWN_CLASSA); }

}  // namespace vantry::window::detail
