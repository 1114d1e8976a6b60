// hook_stub.h: HookStub, a hook procedure bound to one object.
//
// SetWindowsHookEx calls a plain function and passes it nothing of the
// caller's, so an object that installs a hook needs a procedure of its own
// that finds it. A HookStub hands out one of a fixed set of such procedures
// while it lives, each calling the HookTarget it was bound to.
//
//   class ShortcutHook : public HookTarget {
//     LRESULT HookProcedure(int code, WPARAM key, LPARAM flags) override;
//     HookStub stub_{this};
//   };
//   SetWindowsHookExA(WH_KEYBOARD, stub_.procedure(), nullptr, GetCurrentThreadId());
#pragma once

#include "platform/window/winuser.h"

namespace vantry::addin {

class HookTarget {
 public:
  virtual LRESULT HookProcedure(int code, WPARAM wParam, LPARAM lParam) = 0;

 protected:
  ~HookTarget() = default;
};

class HookStub {
 public:
  // How many stubs can be bound at once (one per add-in object; Outlook
  // makes one).
  static constexpr int kStubCount = 16;

  // Binds a free procedure to `target`; procedure() is null when all are in
  // use.
  explicit HookStub(HookTarget* target);
  HookStub(const HookStub&) = delete;
  HookStub& operator=(const HookStub&) = delete;
  // Frees the procedure: the hook that used it must be removed by then.
  ~HookStub();

  [[nodiscard]] HOOKPROC procedure() const;

 private:
  int slot_ = -1;
};

}  // namespace vantry::addin
