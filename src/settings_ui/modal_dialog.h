// modal_dialog.h: ModalDialog, the base of the module's dialogs: runs one of
// the module's dialog templates modally and hands its messages to the
// derived class.
//
// The dialog procedure routes WM_INITDIALOG, WM_COMMAND and WM_NOTIFY to the
// virtual handlers and reflects WM_DRAWITEM and WM_MEASUREITEM to the control
// that caused them (OCM_DRAWITEM, OCM_MEASUREITEM), as a control framework
// does, so that an owner-drawn list draws itself. What a handler leaves
// unhandled goes to the dialog manager's default. An error raised inside a
// handler (HResultError, std::bad_alloc) ends that handler only: it is
// dropped, and the dialog carries on.
//
//   class HeaderFormatDialog : public ModalDialog { ... };
//   HeaderFormatDialog dialog(settings);
//   if (dialog.Run(GetActiveWindow()) == IDOK) ...
#pragma once

#include "platform/window/winuser.h"

namespace vantry::settings {

class ModalDialog {
 public:
  explicit ModalDialog(WORD template_id) : template_id_(template_id) {}
  ModalDialog(const ModalDialog&) = delete;
  ModalDialog& operator=(const ModalDialog&) = delete;
  virtual ~ModalDialog() = default;

  // Runs the dialog owned by `owner`: its result (IDOK, IDCANCEL), or -1
  // when the dialog could not be made.
  INT_PTR Run(HWND owner);

 protected:
  [[nodiscard]] HWND hwnd() const { return hwnd_; }
  [[nodiscard]] HWND Item(int id) const;
  void End(INT_PTR result);

  // The dialog's controls exist; TRUE lets the dialog set the default focus.
  virtual BOOL OnInitDialog() = 0;
  // A command from a control; true when handled.
  virtual bool OnCommand(int id, WORD code, HWND control);
  // A WM_NOTIFY; true when handled, with the answer in *result.
  virtual bool OnNotify(const NMHDR& header, LRESULT* result);

 private:
  static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);

  WORD template_id_;
  HWND hwnd_ = nullptr;
};

}  // namespace vantry::settings
