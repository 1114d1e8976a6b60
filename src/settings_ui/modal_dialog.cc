#include "settings_ui/modal_dialog.h"

#include "platform/base/libloaderapi.h"
#include "platform/com/hresult_error.h"
#include "platform/com/olectl.h"
#include "platform/richedit/richedit.h"
#include "platform/window/commctrl.h"
#include "platform/window/dialog.h"
#include "platform/window/window.h"
#include "platform/window/window_proc.h"
#include "resources/module_instance.h"

namespace vantry::settings {

namespace {

// The templates use the common controls and the rich edit control, whose
// classes exist once their libraries are loaded; the rich edit library
// stays loaded for the process.
void LoadControlClasses() {
  static const bool loaded = [] {
    INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_UPDOWN_CLASS | ICC_TAB_CLASSES};
    InitCommonControlsEx(&init);
    return LoadLibraryA("riched20.dll") != nullptr;
  }();
  (void)loaded;
}

}  // namespace

INT_PTR ModalDialog::Run(HWND owner) {
  LoadControlClasses();
  return DialogBoxParamA(resources::ModuleInstance(), MAKEINTRESOURCEA(template_id_), owner,
                         &DialogProc, reinterpret_cast<LPARAM>(this));
}

HWND ModalDialog::Item(int id) const { return GetDlgItem(hwnd_, id); }

void ModalDialog::End(INT_PTR result) { EndDialog(hwnd_, result); }

bool ModalDialog::OnCommand(int, WORD, HWND) { return false; }

bool ModalDialog::OnNotify(const NMHDR&, LRESULT*) { return false; }

INT_PTR CALLBACK ModalDialog::DialogProc(HWND dialog, UINT message, WPARAM wParam,
                                         LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* self = reinterpret_cast<ModalDialog*>(lParam);
    SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    self->hwnd_ = dialog;
  }
  auto* self = reinterpret_cast<ModalDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
  if (self == nullptr) return FALSE;
  // An event handler drops its error: the dialog stays as it is.
  return SilentBoundary([&] { return self->Handle(message, wParam, lParam); }, INT_PTR{TRUE});
}

INT_PTR ModalDialog::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog();
    case WM_COMMAND:
      return OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)) ? TRUE
                                                                                       : FALSE;
    case WM_NOTIFY: {
      LRESULT result = 0;
      if (!OnNotify(*reinterpret_cast<const NMHDR*>(lParam), &result)) return FALSE;
      SetWindowLongPtrA(hwnd_, DWLP_MSGRESULT, result);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      SetWindowLongPtrA(hwnd_, DWLP_MSGRESULT,
                        SendMessageA(draw->hwndItem, OCM_DRAWITEM, wParam, lParam));
      return TRUE;
    }
    case WM_MEASUREITEM: {
      const auto* measure = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
      HWND control = GetDlgItem(hwnd_, static_cast<int>(measure->CtlID));
      if (control == nullptr) return FALSE;
      SetWindowLongPtrA(hwnd_, DWLP_MSGRESULT, SendMessageA(control, OCM_MEASUREITEM, wParam, lParam));
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace vantry::settings
