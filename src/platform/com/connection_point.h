// connection_point.h: the event-source side helper ConnectionPoint and the
// sink-side helpers ConnectSink / DisconnectSink, over the interfaces of
// connection_interfaces.h. A project helper in both builds.
//
// An event source embeds one ConnectionPoint per outgoing interface and
// answers FindConnectionPoint with it (FindConnectionPointIn does the
// search). The connection point's AddRef and Release are the container's, so
// it lives as long as its source.
//
//   class Source : public ComObject<IConnectionPointContainer> {
//     ConnectionPoint events_{this, kEventsIid};
//     HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** pp) override {
//       return FindConnectionPointIn({&events_}, riid, pp);
//     }
//     void RaiseClose() { events_.InvokeEach(0xF008, nullptr); }
//   };
//
// Cookies are never 0 and never reused by one connection point. Firing walks a
// snapshot of the connections and skips any that were unadvised meanwhile, so
// a sink may unadvise itself or others during the call; sinks advised during
// the call are not called until the next event.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/com/connection_interfaces.h"
#include "platform/com/dispatch.h"

class ConnectionPoint : public IConnectionPoint {
 public:
  ConnectionPoint(IConnectionPointContainer* container, REFIID iid)
      : container_(container), iid_(iid) {}
  ConnectionPoint(const ConnectionPoint&) = delete;
  ConnectionPoint& operator=(const ConnectionPoint&) = delete;
  ~ConnectionPoint() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return container_->AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return container_->Release(); }

  HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* pIID) override;
  HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** ppCPC) override;
  // Queries the sink for the outgoing interface and keeps that reference;
  // CONNECT_E_CANNOTCONNECT when the sink does not answer it.
  HRESULT STDMETHODCALLTYPE Advise(IUnknown* pUnkSink, DWORD* pdwCookie) override;
  // CONNECT_E_NOCONNECTION for a cookie that names no connection.
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD dwCookie) override;
  HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** ppEnum) override {
    if (ppEnum != nullptr) *ppEnum = nullptr;
    return E_NOTIMPL;
  }

  [[nodiscard]] REFIID iid() const { return iid_; }
  [[nodiscard]] std::size_t ConnectionCount() const { return sinks_.size(); }

  // Calls `fire` with each connected sink (as the outgoing interface, held
  // for the call). Each sink is called at most once per walk.
  // Allocates nothing, so that an event still reaches every sink when
  // memory has run out (a window's Close while the host shuts down): the
  // sinks connected when it starts are those whose cookie is at most the
  // newest one then, each found again by cookie.
  template <typename Fire>
  void ForEachSink(Fire&& fire) {
    const DWORD newest = next_cookie_ - 1;
    for (DWORD last = 0;;) {
      const Connection* next = nullptr;
      for (const Connection& c : sinks_) {
        if (c.cookie > last && c.cookie <= newest && (next == nullptr || c.cookie < next->cookie)) {
          next = &c;
        }
      }
      if (next == nullptr) return;
      last = next->cookie;
      const ComPtr<IUnknown> sink = next->sink;  // kept alive if it unadvises
      fire(sink.Get());
    }
  }
  // For a dispinterface: Invoke(id, DISPATCH_METHOD, params) on every sink;
  // sink failures are ignored. `params` null means no arguments.
  void InvokeEach(DISPID id, DISPPARAMS* params);
  // Drops every connection (a source that closes).
  void UnadviseAll();

 private:
  struct Connection {
    DWORD cookie;
    ComPtr<IUnknown> sink;
  };
  IConnectionPointContainer* container_;
  IID iid_;
  std::vector<Connection> sinks_;
  DWORD next_cookie_ = 1;
};

// FindConnectionPoint over embedded connection points: E_POINTER for a null
// out pointer, CONNECT_E_NOCONNECTION when none serves `riid`.
HRESULT FindConnectionPointIn(std::initializer_list<ConnectionPoint*> points, REFIID riid,
                              IConnectionPoint** ppCP);

// Connects `sink` to `source`'s connection point for `iid` and stores the
// cookie; returns the first failing HRESULT (the source's
// IConnectionPointContainer, FindConnectionPoint, Advise). A source that
// answers success with no container gives E_NOINTERFACE, one with no
// connection point CONNECT_E_NOCONNECTION.
HRESULT ConnectSink(IUnknown* source, REFIID iid, IUnknown* sink, DWORD* cookie);
// Unadvises *cookie on `source`'s connection point for `iid`; the cookie is
// reset to 0 whatever the outcome. S_FALSE (and nothing done) for cookie 0.
HRESULT DisconnectSink(IUnknown* source, REFIID iid, DWORD* cookie);
