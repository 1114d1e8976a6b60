#include "addin/window_buttons.h"

#include "platform/com/ole_window.h"
#include "platform/window/window.h"

namespace vantry::addin {
namespace {

// The first failure of the two, or S_OK.
HRESULT FirstFailure(HRESULT first, HRESULT next) {
  return FAILED(first) ? first : FAILED(next) ? next : S_OK;
}

}  // namespace

WindowButtons::WindowButtons(const ClickHandlers& handlers)
    : new_sink_(handlers.new_mail),
      reply_sink_(handlers.reply),
      reply_all_sink_(handlers.reply_all),
      forward_sink_(handlers.forward),
      explorer_events_([this](DISPID id, DISPPARAMS*) { OnWindowEvent(id); }),
      inspector_events_([this](DISPID id, DISPPARAMS*) { OnWindowEvent(id); }) {}

WindowButtons::~WindowButtons() { Release(); }

HRESULT WindowButtons::Connect(IUnknown* window) {
  if (window == nullptr) return E_POINTER;
  window_ = IdentityOf(window);
  if (!window_) return E_NOINTERFACE;
  HRESULT hr = S_OK;
  ComPtr<_CommandBars> bars;
  ComPtr<_Explorer> explorer;
  ComPtr<_Inspector> inspector;
  if (SUCCEEDED(window->QueryInterface(UuidOf<_Explorer>(),
                                       reinterpret_cast<void**>(explorer.GetAddressOf())))) {
    hr = explorer_events_.Connect(window_.Get());
    if (SUCCEEDED(hr)) hr = explorer->get_CommandBars(bars.GetAddressOf());
  } else if (SUCCEEDED(window->QueryInterface(
                 UuidOf<_Inspector>(), reinterpret_cast<void**>(inspector.GetAddressOf())))) {
    hr = inspector_events_.Connect(window_.Get());
    if (SUCCEEDED(hr)) hr = inspector->get_CommandBars(bars.GetAddressOf());
  } else {
    return E_NOINTERFACE;
  }
  if (FAILED(hr)) return hr;
  if (!bars) return E_POINTER;
  // The frame tells the window that has the keyboard; a window without one
  // still has its buttons hooked for the mouse.
  ComPtr<IOleWindow> ole_window;
  if (SUCCEEDED(window->QueryInterface(UuidOf<IOleWindow>(),
                                       reinterpret_cast<void**>(ole_window.GetAddressOf()))) &&
      FAILED(ole_window->GetWindow(&frame_))) {
    frame_ = nullptr;
  }
  for (auto [sink, id] : {std::pair{&new_sink_, kNewButtonId}, {&reply_sink_, kReplyButtonId},
                          {&reply_all_sink_, kReplyAllButtonId},
                          {&forward_sink_, kForwardButtonId}}) {
    hr = sink->Connect(bars.Get(), id);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT WindowButtons::Disconnect() {
  HRESULT hr = S_OK;
  for (BuiltInButtonSink* sink : {&new_sink_, &reply_sink_, &reply_all_sink_, &forward_sink_}) {
    hr = FirstFailure(hr, sink->Disconnect());
  }
  if (window_) {
    explorer_events_.Disconnect(window_.Get());
    inspector_events_.Disconnect(window_.Get());
  }
  return hr;
}

void WindowButtons::Release() {
  Disconnect();
  for (BuiltInButtonSink* sink : {&forward_sink_, &reply_all_sink_, &reply_sink_, &new_sink_}) {
    sink->ReleaseButton();
  }
  window_.Reset();
  frame_ = nullptr;
}

BuiltInButtonSink* WindowButtons::Find(HookedButton which) {
  BuiltInButtonSink* sink = nullptr;
  switch (which) {
    case HookedButton::New:
      sink = &new_sink_;
      break;
    case HookedButton::Reply:
      sink = &reply_sink_;
      break;
    case HookedButton::ReplyAll:
      sink = &reply_all_sink_;
      break;
    case HookedButton::Forward:
      sink = &forward_sink_;
      break;
  }
  return sink->button() != nullptr && sink->connected() ? sink : nullptr;
}

bool WindowButtons::Holds(HWND hwnd) const {
  return frame_ != nullptr && hwnd != nullptr && (hwnd == frame_ || IsChild(frame_, hwnd));
}

bool WindowButtons::Shows(IUnknown* window) const { return SameObject(window, window_.Get()); }

void WindowButtons::OnWindowEvent(DISPID id) {
  // ExplorerEvents and InspectorEvents raise Close with the same DISPID.
  if (id != DISPID_ExplorerEvents_Close || closed_) return;
  closed_ = true;
  Release();
}

}  // namespace vantry::addin
