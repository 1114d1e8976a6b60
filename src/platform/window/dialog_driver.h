// dialog_driver.h: a dialog used as a person uses it, the part that the
// `vantry options` command (cli/outlook/dialog_hand.h) and the dialog tests
// (tests/support/person.h) share: input is made as a person makes it
// (clicks, keys), then processed as the dialog's own loop would process it,
// and modal dialogs are acted in from their owner's idle time.
//
// Settle processes the queued input (IsDialogMessageA, else translated and
// dispatched) until the queue is empty, at most kSettleBudget messages, so
// that a dialog that keeps posting cannot hold its caller forever; the
// next action then sees the effect of the last. Each action below clicks
// and settles; false says that it could not be made (no such entry, a click
// that lands nowhere), and the caller reports that its own way.
//
// ModalSteps runs steps in the modal dialogs of an owner window: each time a
// modal dialog of that owner is idle (WM_ENTERIDLE), the next step runs with
// that dialog. A step ends its dialog (OK, Cancel); a dialog idle with no
// step left is given up by the dialog manager (DialogBox answers -1).
//
//   ModalSteps steps(owner);
//   steps.Then([](HWND dialog) { ClickControl(dialog, IDOK); });
//   DialogBoxParamA(module, MAKEINTRESOURCEA(112), owner, proc, 0);   // the step acts
//   steps.done();                                                     // true
#pragma once

#include <deque>
#include <functional>

#include "platform/window/winuser.h"

namespace vantry::window {

inline constexpr int kSettleBudget = 100000;

void Settle(HWND dialog);

// The control with the ID among the window's descendants, or null.
HWND FindControl(HWND parent, int id);

// Clicks at the centre of the control, or at a point of it, and settles.
bool ClickControl(HWND dialog, HWND control);
bool ClickControlAt(HWND dialog, HWND control, POINT client);

// Drops the combo box's list down (a click on it unless it is open),
// scrolls the entry to the top of the list and clicks it.
bool PickComboEntry(HWND dialog, HWND combo, int index);
// The entry with that item data, or -1.
int FindComboData(HWND combo, ULONG_PTR data);

// Clicks the tab's header.
bool ClickTab(HWND dialog, HWND tabs, int index);

class ModalSteps {
 public:
  using Step = std::function<void(HWND dialog)>;

  explicit ModalSteps(HWND owner);
  ModalSteps(const ModalSteps&) = delete;
  ModalSteps& operator=(const ModalSteps&) = delete;
  ~ModalSteps();

  ModalSteps& Then(Step step);
  [[nodiscard]] bool done() const { return steps_.empty(); }

 private:
  static LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  HWND owner_;
  WNDPROC previous_ = nullptr;
  std::deque<Step> steps_;
};

// ModalSteps whose steps take a Hand made from the dialog, the caller's own
// way to act in it (a class with a constructor from HWND).
template <typename Hand>
class ModalStepsWith {
 public:
  using Step = std::function<void(Hand&)>;

  explicit ModalStepsWith(HWND owner) : steps_(owner) {}

  ModalStepsWith& Then(Step step) {
    steps_.Then([step = std::move(step)](HWND dialog) {
      Hand hand(dialog);
      step(hand);
    });
    return *this;
  }
  [[nodiscard]] bool done() const { return steps_.done(); }

 private:
  ModalSteps steps_;
};

}  // namespace vantry::window
