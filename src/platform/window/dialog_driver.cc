#include "platform/window/dialog_driver.h"

#include <map>

#include "platform/window/commctrl.h"
#include "platform/window/dialog.h"
#include "platform/window/keyboard.h"
#include "platform/window/message_queue.h"
#include "platform/window/mouse.h"
#include "platform/window/window.h"
#include "platform/window/window_proc.h"

namespace vantry::window {
namespace {

std::map<HWND, ModalSteps*>& Owners() {
  thread_local std::map<HWND, ModalSteps*> owners;
  return owners;
}

}  // namespace

void Settle(HWND dialog) {
  MSG message;
  for (int n = 0; n < kSettleBudget && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); ++n) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    if (!IsWindow(dialog) || !IsDialogMessageA(dialog, &message)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
}

HWND FindControl(HWND parent, int id) {
  for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    if (GetDlgCtrlID(child) == id) return child;
    if (HWND below = FindControl(child, id)) return below;
  }
  return nullptr;
}

bool ClickControl(HWND dialog, HWND control) {
  if (control == nullptr || !Click(control)) return false;
  Settle(dialog);
  return true;
}

bool ClickControlAt(HWND dialog, HWND control, POINT client) {
  if (control == nullptr || !Click(control, client)) return false;
  Settle(dialog);
  return true;
}

bool PickComboEntry(HWND dialog, HWND combo, int index) {
  if (combo == nullptr || index < 0 || index >= SendMessageA(combo, CB_GETCOUNT, 0, 0)) {
    return false;
  }
  if (!SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) && !ClickControl(dialog, combo)) return false;
  HWND list = FindWindowExA(nullptr, nullptr, "ComboLBox", nullptr);
  if (list == nullptr) return false;
  SendMessageA(list, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(index)), 0);
  const auto height =
      static_cast<LONG>(SendMessageA(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(index), 0));
  return ClickControlAt(dialog, list, POINT{4, height / 2});
}

int FindComboData(HWND combo, ULONG_PTR data) {
  const auto count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    if (static_cast<ULONG_PTR>(SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) ==
        data) {
      return i;
    }
  }
  return -1;
}

bool ClickTab(HWND dialog, HWND tabs, int index) {
  RECT rect{};
  if (tabs == nullptr || !SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index),
                                       reinterpret_cast<LPARAM>(&rect))) {
    return false;
  }
  return ClickControlAt(dialog, tabs, POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
}

ModalSteps::ModalSteps(HWND owner) : owner_(owner) {
  Owners()[owner] = this;
  previous_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OwnerProc)));
}

ModalSteps::~ModalSteps() {
  if (IsWindow(owner_) &&
      GetWindowLongPtrA(owner_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(OwnerProc)) {
    SetWindowLongPtrA(owner_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
  }
  Owners().erase(owner_);
}

ModalSteps& ModalSteps::Then(Step step) {
  steps_.push_back(std::move(step));
  return *this;
}

LRESULT CALLBACK ModalSteps::OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto found = Owners().find(hwnd);
  if (found == Owners().end()) return DefWindowProcA(hwnd, message, wParam, lParam);
  ModalSteps* steps = found->second;
  if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX && !steps->steps_.empty()) {
    Step step = std::move(steps->steps_.front());
    steps->steps_.pop_front();
    step(reinterpret_cast<HWND>(lParam));
    return 0;
  }
  return CallWindowProcA(steps->previous_, hwnd, message, wParam, lParam);
}

}  // namespace vantry::window
