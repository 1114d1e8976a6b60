// event_sink.h: EventSink<Events>, what explorer wrappers and inspector hooks
// are: self-owned watchers of one Outlook window, each the sink of one event
// dispinterface of that window's, handing each event's DISPID to OnEvent.
//
// The sink is the watching object itself and counts references: the object
// holds one on itself from Own (once it is attached) to Disown (its Close),
// the event source holds one while the sink is connected and for each call
// it makes, so an object that lets go of itself on Close lives until the
// source's call has returned. Each one counts in the module's count
// (module_lock.h) while it lives. Events carry no arguments that the module
// reads: Invoke passes only the DISPID on, and answers S_OK.
//
// A window has at most one watcher of a kind: AttachNew finds the one
// attached (from Own to Disown) to the same window and hands it the settings
// given instead of making a second, so that an add-in loaded again neither
// doubles the watchers of the windows open before nor leaves them with the
// settings of its earlier load.
//
//   class ExplorerWrapper final : public EventSink<ExplorerEvents> {
//     void OnEvent(DISPID id) override { if (id == DISPID_ExplorerEvents_Close) Detach(); }
//     void UseSettings(std::shared_ptr<settings::QuoteSettings> settings);
//   };
//   return AttachNew<ExplorerWrapper>(explorer, settings);
#pragma once

#include <utility>
#include <vector>

#include "module/module_lock.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/hresult_error.h"
#include "platform/com/ole_window.h"
#include "platform/com/typeless_dispatch.h"

namespace vantry::module {

template <typename Events>
class EventSink : public TypelessDispatch<ComObject<Events>> {
 public:
  HRESULT STDMETHODCALLTYPE Invoke(DISPID dispIdMember, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*,
                                   EXCEPINFO*, UINT*) override {
    ComPtr<EventSink> keep(this);
    SilentBoundary([&] { OnEvent(dispIdMember); });
    return S_OK;
  }

  // The watcher of this kind attached to `window`; null when there is none.
  static EventSink* AttachedTo(IUnknown* window) {
    const ComPtr<IUnknown> identity = IdentityOf(window);
    for (EventSink* watcher : Attached()) {
      if (identity != nullptr && watcher->window_ == identity) return watcher;
    }
    return nullptr;
  }

 protected:
  // Event handlers drop their failures: whatever OnEvent raises stops here.
  virtual void OnEvent(DISPID id) = 0;

  // The sink to the source's connection point for Events.
  HRESULT Connect(IUnknown* source) {
    return ConnectSink(source, UuidOf<Events>(), static_cast<Events*>(this), &cookie_);
  }
  void Disconnect(IUnknown* source) { DisconnectSink(source, UuidOf<Events>(), &cookie_); }

  // Holds itself as the watcher of `window`.
  void Own(IUnknown* window) {
    self_ = this;
    window_ = IdentityOf(window);
    Attached().push_back(this);
  }
  [[nodiscard]] bool owned() const { return static_cast<bool>(self_); }
  // Lets go of the hold on itself: the last thing a caller does, since the
  // object may be gone after it.
  void Disown() {
    std::erase(Attached(), this);
    window_.Reset();
    ComPtr<EventSink> last = std::move(self_);
  }

 private:
  // The module's attached watchers of this kind; Outlook's user-interface
  // thread alone changes it.
  static std::vector<EventSink*>& Attached() {
    static std::vector<EventSink*> attached;
    return attached;
  }

  DWORD cookie_ = 0;
  ComPtr<EventSink> self_;
  ComPtr<IUnknown> window_;
  ModuleReference module_;
};

// The window of an Outlook window object (an explorer's or an inspector's
// frame): IOleWindow::GetWindow. The failing HRESULT when it has none.
inline HRESULT FrameWindowOf(IUnknown* object, HWND* frame) {
  *frame = nullptr;
  ComPtr<IOleWindow> window;
  HRESULT hr =
      object->QueryInterface(UuidOf<IOleWindow>(), reinterpret_cast<void**>(window.GetAddressOf()));
  if (SUCCEEDED(hr) && !window) hr = E_NOINTERFACE;
  if (SUCCEEDED(hr)) hr = window->GetWindow(frame);
  return hr;
}

// Makes a Watcher for the window and the settings and attaches it
// (Watcher::Attach); unless that owns it, it goes again here. A window that
// has its watcher already keeps it, with these settings from now on
// (Watcher::UseSettings): S_FALSE; so does one watched by another class of
// the same events, untouched.
template <typename Watcher, typename Window, typename Settings>
HRESULT AttachNew(Window* window, Settings settings) {
  if (window == nullptr || settings == nullptr) return E_POINTER;
  if (auto* watcher = Watcher::AttachedTo(window)) {
    // Watchers of one event interface share the list (an inspector's rich
    // edit hook and its Word hook): one of another class leaves the window
    // as it is.
    if (auto* attached = dynamic_cast<Watcher*>(watcher)) attached->UseSettings(std::move(settings));
    return S_FALSE;
  }
  return ComBoundary([&] { return MakeComObject<Watcher>(window, std::move(settings))->Attach(); });
}

}  // namespace vantry::module
