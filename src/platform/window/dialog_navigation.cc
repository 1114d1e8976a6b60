// The keyboard in dialogs: IsDialogMessageA, the tab order and groups.
#include <cctype>
#include <vector>

#include "platform/window/beep.h"
#include "platform/window/dialog_info.h"
#include "platform/window/focus.h"
#include "platform/window/keyboard.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "platform/window/window_proc.h"

namespace vantry::window::detail {
namespace {

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }

// A control takes the focus when it has WS_VISIBLE and is enabled (its
// dialog may still be hidden, as it is during WM_INITDIALOG).
bool Usable(HWND hwnd) { return (StyleOf(hwnd) & WS_VISIBLE) != 0 && IsWindowEnabled(hwnd); }

// Every control of the dialog in tab order: children in creation order, the
// children of a WS_EX_CONTROLPARENT child in its place.
void ControlsInOrder(HWND parent, std::vector<HWND>* out) {
  for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    if ((GetWindowLongA(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) != 0 && Usable(child)) {
      ControlsInOrder(child, out);
    } else {
      out->push_back(child);
    }
  }
}

LRESULT DialogCode(HWND control, MSG* message) {
  return control == nullptr ? 0
                            : SendMessageA(control, WM_GETDLGCODE,
                                           message == nullptr ? 0 : message->wParam,
                                           reinterpret_cast<LPARAM>(message));
}

// The control whose text holds "&" and the letter.
bool HasMnemonic(HWND control, char letter) {
  char text[256] = {};
  GetWindowTextA(control, text, sizeof(text));
  for (const char* at = text; *at != '\0'; ++at) {
    if (*at != '&') continue;
    if (at[1] == '&') {
      ++at;
      continue;
    }
    return std::tolower(static_cast<unsigned char>(at[1])) ==
           std::tolower(static_cast<unsigned char>(letter));
  }
  return false;
}

// Alt+letter: clicks the button that carries the mnemonic, or moves to the
// control after the label that does.
bool Mnemonic(HWND dialog, char letter) {
  std::vector<HWND> controls;
  ControlsInOrder(dialog, &controls);
  for (std::size_t i = 0; i < controls.size(); ++i) {
    HWND control = controls[i];
    if (!Usable(control) || !HasMnemonic(control, letter)) continue;
    const LRESULT code = DialogCode(control, nullptr);
    if ((code & DLGC_STATIC) != 0) {
      if ((StyleOf(control) & SS_NOPREFIX) != 0 && (code & DLGC_BUTTON) == 0) continue;
      FocusControl(GetNextDlgTabItem(dialog, control, FALSE));
      return true;
    }
    if ((code & DLGC_BUTTON) != 0) {
      if ((code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) == 0) SetFocus(control);
      SendMessageA(control, BM_CLICK, 0, 0);
      return true;
    }
    FocusControl(control);
    return true;
  }
  return false;
}

void Enter(HWND dialog) {
  HWND focus = GetFocus();
  if (focus != nullptr && IsChild(dialog, focus) &&
      (DialogCode(focus, nullptr) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0) {
    SendMessageA(focus, BM_CLICK, 0, 0);
    return;
  }
  const auto defid = static_cast<DWORD>(SendMessageA(dialog, DM_GETDEFID, 0, 0));
  const int id = HIWORD(defid) == DC_HASDEFID ? LOWORD(defid) : IDOK;
  HWND button = GetDlgItem(dialog, id);
  if (button != nullptr && !IsWindowEnabled(button)) {
    MessageBeep(MB_OK);
    return;
  }
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
               reinterpret_cast<LPARAM>(button));
}

void Escape(HWND dialog) {
  HWND cancel = GetDlgItem(dialog, IDCANCEL);
  if (cancel != nullptr && !IsWindowEnabled(cancel)) return;
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
               reinterpret_cast<LPARAM>(cancel));
}

void Arrow(HWND dialog, HWND from, bool previous) {
  HWND next = GetNextDlgGroupItem(dialog, from, previous ? TRUE : FALSE);
  if (next == nullptr || next == from) return;
  if ((DialogCode(next, nullptr) & DLGC_RADIOBUTTON) != 0) {
    SetFocus(next);
    if ((StyleOf(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON &&
        SendMessageA(next, BM_GETCHECK, 0, 0) != BST_CHECKED) {
      SendMessageA(next, BM_CLICK, 0, 0);
    }
    return;
  }
  FocusControl(next);
}

}  // namespace
}  // namespace vantry::window::detail

using namespace vantry::window::detail;

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> controls;
  ControlsInOrder(dialog, &controls);
  const auto stop = [](HWND hwnd) { return Usable(hwnd) && (StyleOf(hwnd) & WS_TABSTOP) != 0; };
  const std::size_t count = controls.size();
  if (count == 0) return nullptr;
  std::size_t start = previous ? count - 1 : 0;
  bool found_control = false;
  for (std::size_t i = 0; control != nullptr && i < count; ++i) {
    if (controls[i] == control) {
      start = previous ? (i + count - 1) % count : (i + 1) % count;
      found_control = true;
      break;
    }
  }
  const std::size_t steps = found_control ? count - 1 : count;
  for (std::size_t step = 0; step < steps; ++step) {
    const std::size_t i = previous ? (start + count - step) % count : (start + step) % count;
    if (stop(controls[i])) return controls[i];
  }
  return control;
}

HWND GetNextDlgGroupItem(HWND, HWND control, BOOL previous) {
  if (control == nullptr) return nullptr;
  HWND start = control;
  while ((StyleOf(start) & WS_GROUP) == 0) {
    HWND before = GetWindow(start, GW_HWNDPREV);
    if (before == nullptr) break;
    start = before;
  }
  std::vector<HWND> group;
  for (HWND at = start; at != nullptr; at = GetWindow(at, GW_HWNDNEXT)) {
    if (at != start && (StyleOf(at) & WS_GROUP) != 0) break;
    group.push_back(at);
  }
  const std::size_t count = group.size();
  std::size_t position = 0;
  while (position < count && group[position] != control) ++position;
  if (position == count) return control;
  for (std::size_t step = 1; step < count; ++step) {
    const std::size_t i = previous ? (position + count - step) % count : (position + step) % count;
    if (Usable(group[i])) return group[i];
  }
  return control;
}

BOOL IsDialogMessageA(HWND dialog, MSG* message) {
  if (message == nullptr || dialog == nullptr) return FALSE;
  if (message->hwnd != dialog && !IsChild(dialog, message->hwnd)) return FALSE;
  switch (message->message) {
    case WM_KEYDOWN: {
      const LRESULT code = DialogCode(message->hwnd, message);
      if ((code & DLGC_WANTMESSAGE) != 0) break;
      switch (message->wParam) {
        case VK_TAB:
          if ((code & DLGC_WANTTAB) != 0) break;
          FocusControl(GetNextDlgTabItem(dialog, GetFocus(), GetKeyState(VK_SHIFT) < 0));
          return TRUE;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
          if ((code & DLGC_WANTARROWS) != 0) break;
          Arrow(dialog, message->hwnd, message->wParam == VK_LEFT || message->wParam == VK_UP);
          return TRUE;
        case VK_RETURN:
          Enter(dialog);
          return TRUE;
        case VK_ESCAPE:
          Escape(dialog);
          return TRUE;
        default:
          break;
      }
      break;
    }
    case WM_CHAR: {
      const LRESULT code = DialogCode(message->hwnd, message);
      if ((code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)) != 0) break;
      const char typed = static_cast<char>(message->wParam);
      if (typed == '\t' || typed == '\r' || typed == 0x1B) return TRUE;
      if (Mnemonic(dialog, typed)) return TRUE;
      break;
    }
    case WM_SYSCHAR:
      if (Mnemonic(dialog, static_cast<char>(message->wParam))) return TRUE;
      break;
    default:
      break;
  }
  TranslateMessage(message);
  DispatchMessageA(message);
  return TRUE;
}
