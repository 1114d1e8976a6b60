// subclassed_window.h: SubclassedWindow, a control window whose procedure is
// replaced so that an object of the module sees its messages first (the
// reflected owner-draw messages of its dialog, for one).
//
// The object keeps the procedure it replaced and passes on whatever it does
// not handle; the window's GWLP_USERDATA names the object. Destroying the
// object puts the old procedure back when the window still has ours, and
// WM_NCDESTROY forgets the window.
//
//   class ColourList : public SubclassedWindow {
//     LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override { ... }
//   };
//   list.Subclass(GetDlgItem(dialog, 210));
#pragma once

#include "platform/window/window.h"
#include "platform/window/window_proc.h"
#include "platform/window/winuser.h"

namespace vantry::settings {

class SubclassedWindow {
 public:
  SubclassedWindow() = default;
  SubclassedWindow(const SubclassedWindow&) = delete;
  SubclassedWindow& operator=(const SubclassedWindow&) = delete;
  virtual ~SubclassedWindow();

  // Takes over the window's messages; false when it is not a window.
  bool Subclass(HWND hwnd);
  [[nodiscard]] HWND hwnd() const { return hwnd_; }

 protected:
  // The message for the window; the default passes it to the old procedure.
  virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT CallPrevious(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  HWND hwnd_ = nullptr;
  WNDPROC previous_ = nullptr;
};

}  // namespace vantry::settings
