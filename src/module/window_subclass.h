// window_subclass.h: WindowSubclass, a window subclassed by an object of the
// module, whose messages the object sees before the window's own procedure.
//
// Attach puts the module's window procedure in place of the window's and
// keeps the one it replaced; from then on every message for the window goes
// to the handler's OnWindowMessage first, with the subclass it came through
// (its map number tells one subclass of an object from another), and the
// handler passes on what it does not keep with CallPrevious. Detach puts the
// replaced procedure back. The module's procedure finds the subclass from
// the window handle in one module-wide table, which stands in for a
// per-object procedure stub.
//
// A subclass without a handler passes every message on: a dialog's control
// that the module holds subclassed without handling its messages.
//
// A window has at most one subclass of the module: Attach refuses a second
// (IsSubclassed tells beforehand). When another procedure has been put over
// the module's since Attach, taking the module's out would cut that one off:
// Detach then leaves the module's procedure in place, passing every message
// on to the replaced one, until the window is destroyed; such a window counts
// in the module's count (module_lock.h) until then, since it still runs the
// module's code. A window destroyed while subclassed detaches its subclass
// itself, after WM_NCDESTROY has gone on to the replaced procedure.
//
//   class Watcher : private WindowMessageHandler {
//     WindowSubclass frame_{this, 0};
//     LRESULT OnWindowMessage(WindowSubclass& from, HWND hwnd, UINT message, WPARAM wParam,
//                             LPARAM lParam) override {
//       if (message == WM_TIMER) { ...; return 0; }
//       return from.CallPrevious(hwnd, message, wParam, lParam);
//     }
//   };
//   frame_.Attach(frame);
#pragma once

#include "platform/window/winuser.h"

namespace vantry::module {

class WindowSubclass;

class WindowMessageHandler {
 public:
  virtual LRESULT OnWindowMessage(WindowSubclass& from, HWND hwnd, UINT message, WPARAM wParam,
                                  LPARAM lParam) = 0;

 protected:
  ~WindowMessageHandler() = default;
};

class WindowSubclass {
 public:
  // `handler` may be null (every message passes on).
  WindowSubclass(WindowMessageHandler* handler, int map) : handler_(handler), map_(map) {}
  ~WindowSubclass() { Detach(); }
  WindowSubclass(const WindowSubclass&) = delete;
  WindowSubclass& operator=(const WindowSubclass&) = delete;

  // False, with nothing changed, when the window is null, is subclassed by
  // the module already, or cannot be subclassed (or memory runs out).
  bool Attach(HWND window);
  // Nothing for a subclass that is not attached.
  void Detach();

  // The subclassed window; null when not attached.
  [[nodiscard]] HWND hwnd() const { return hwnd_; }
  [[nodiscard]] int map() const { return map_; }

  // The replaced procedure's answer to the message. Still valid in a handler
  // that detached the subclass while it handled the message.
  LRESULT CallPrevious(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const;

 private:
  friend LRESULT CALLBACK ModuleWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  WindowMessageHandler* handler_;
  int map_;
  HWND hwnd_ = nullptr;
  WNDPROC previous_ = nullptr;
};

// Whether the module's window procedure runs for the window.
bool IsSubclassed(HWND window);

}  // namespace vantry::module
