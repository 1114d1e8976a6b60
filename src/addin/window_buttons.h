// window_buttons.h: WindowButtons, the hooked built-in buttons of one
// Outlook window (an explorer or an inspector) and the window's Close, which
// lets them go.
//
// Connect listens to the window's Close, then finds its New (1757), Reply
// (354), Reply to All (355) and Forward (356) in its command bars, in that
// order, each watched by a BuiltInButtonSink bound to the owner's click
// handler. A button the window lacks (an inspector has no New, a message
// being written has no Reply) leaves its sink without a button. When the
// window closes, its sinks disconnect and let their buttons go, so that no
// click or shortcut reaches a closed window's buttons; the set then counts as
// closed, for its owner to drop.
//
//   WindowButtons buttons(handlers);
//   buttons.Connect(explorer);
//   if (BuiltInButtonSink* reply = buttons.Find(HookedButton::Reply)) reply->button()->Execute();
#pragma once

#include "addin/builtin_button_sink.h"
#include "module/outlook_event_sink.h"
#include "platform/outlook/msoutl.h"

namespace vantry::addin {

enum class HookedButton { New, Reply, ReplyAll, Forward };

// The owner's click handler for each hooked button.
struct ClickHandlers {
  BuiltInButtonSink::ClickHandler new_mail;
  BuiltInButtonSink::ClickHandler reply;
  BuiltInButtonSink::ClickHandler reply_all;
  BuiltInButtonSink::ClickHandler forward;
};

class WindowButtons {
 public:
  explicit WindowButtons(const ClickHandlers& handlers);
  WindowButtons(const WindowButtons&) = delete;
  WindowButtons& operator=(const WindowButtons&) = delete;
  // Release.
  ~WindowButtons();

  // `window` is an _Explorer or an _Inspector: E_NOINTERFACE for anything
  // else. The first failure of connecting to its Close or of a sink's
  // Connect is returned; the caller then lets the set go (Release), and the
  // window keeps Outlook's own buttons.
  HRESULT Connect(IUnknown* window);
  // Every sink leaves its button (New, Reply, Reply to All, Forward), then
  // the Close connection goes; the first failure, once all were tried. The
  // buttons stay held.
  HRESULT Disconnect();
  // Disconnect with its failures ignored; the buttons and the window let go,
  // Forward first.
  void Release();

  // The sink of that button, when the window has the button and the set is
  // connected; else null.
  [[nodiscard]] BuiltInButtonSink* Find(HookedButton which);
  // Whether `hwnd` is the window's frame or a window below it.
  [[nodiscard]] bool Holds(HWND hwnd) const;
  // Whether `window` is this set's window (COM identity).
  [[nodiscard]] bool Shows(IUnknown* window) const;
  [[nodiscard]] bool closed() const { return closed_; }

 private:
  void OnWindowEvent(DISPID id);

  BuiltInButtonSink new_sink_;
  BuiltInButtonSink reply_sink_;
  BuiltInButtonSink reply_all_sink_;
  BuiltInButtonSink forward_sink_;
  module::OutlookEventSink<ExplorerEvents> explorer_events_;
  module::OutlookEventSink<InspectorEvents> inspector_events_;
  ComPtr<IUnknown> window_;  // the window's identity
  HWND frame_ = nullptr;
  bool closed_ = false;
};

}  // namespace vantry::addin
