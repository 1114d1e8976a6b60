// hooked_windows.h: HookedWindows, the WindowButtons of every Outlook window
// the add-in watches: each explorer and inspector open at connection and
// each one that opens later, until it closes.
//
// Add hooks a window's buttons (once per window); a window whose buttons
// cannot be hooked keeps Outlook's own. Holding answers the window that has
// the keyboard, the one the shortcuts press the buttons of. A set whose
// window closed is dropped at a later Add, never while a click is being
// handled (ClickScope), since the click may come through one of its sinks.
//
//   HookedWindows windows(handlers);
//   windows.Add(explorer);                          // at connection, NewExplorer
//   if (WindowButtons* window = windows.Holding(GetFocus())) ...
//   windows.Clear();                                // final release
#pragma once

#include <memory>
#include <vector>

#include "addin/window_buttons.h"

namespace vantry::addin {

class HookedWindows {
 public:
  explicit HookedWindows(ClickHandlers handlers) : handlers_(std::move(handlers)) {}
  HookedWindows(const HookedWindows&) = delete;
  HookedWindows& operator=(const HookedWindows&) = delete;
  ~HookedWindows() { Clear(); }

  // Hooks the buttons of an explorer or inspector; S_FALSE for a window that
  // has its set already. On failure nothing of the window stays hooked and
  // the HRESULT says why. Raises std::bad_alloc.
  HRESULT Add(IUnknown* window);
  // Every set disconnected (WindowButtons::Disconnect); the first failure,
  // once all were tried. The sets stay, holding their buttons, until Clear.
  HRESULT Disconnect();
  // Every set let go.
  void Clear();

  // The set of the open window that holds `hwnd` (its frame or a window
  // below it); null when none does.
  [[nodiscard]] WindowButtons* Holding(HWND hwnd) const;
  // The set of `window` while it is open; null without one.
  [[nodiscard]] WindowButtons* Showing(IUnknown* window) const;

  // Marks a click being handled: no set is dropped meanwhile.
  class ClickScope {
   public:
    explicit ClickScope(HookedWindows& windows) : windows_(windows) { ++windows_.clicks_; }
    ~ClickScope() { --windows_.clicks_; }
    ClickScope(const ClickScope&) = delete;
    ClickScope& operator=(const ClickScope&) = delete;

   private:
    HookedWindows& windows_;
  };

 private:
  ClickHandlers handlers_;
  std::vector<std::unique_ptr<WindowButtons>> windows_;
  int clicks_ = 0;
};

}  // namespace vantry::addin
