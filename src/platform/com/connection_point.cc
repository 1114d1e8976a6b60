// connection_point.cc: the embedded connection point and the sink helpers.
#include "platform/com/connection_point.h"

#include <algorithm>
#include <new>

HRESULT STDMETHODCALLTYPE ConnectionPoint::QueryInterface(REFIID riid, void** ppvObject) {
  if (ppvObject == nullptr) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IConnectionPoint)) {
    *ppvObject = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
  }
  *ppvObject = nullptr;
  return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE ConnectionPoint::GetConnectionInterface(IID* pIID) {
  if (pIID == nullptr) return E_POINTER;
  *pIID = iid_;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** ppCPC) {
  if (ppCPC == nullptr) return E_POINTER;
  *ppCPC = container_;
  container_->AddRef();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE ConnectionPoint::Advise(IUnknown* pUnkSink, DWORD* pdwCookie) {
  if (pdwCookie == nullptr) return E_POINTER;
  *pdwCookie = 0;
  if (pUnkSink == nullptr) return E_POINTER;
  ComPtr<IUnknown> sink;
  if (FAILED(pUnkSink->QueryInterface(iid_, reinterpret_cast<void**>(sink.ReleaseAndGetAddressOf())))) {
    return CONNECT_E_CANNOTCONNECT;
  }
  if (next_cookie_ == 0) return CONNECT_E_ADVISELIMIT;  // every cookie used once
  try {
    sinks_.push_back({next_cookie_, std::move(sink)});
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  *pdwCookie = next_cookie_++;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE ConnectionPoint::Unadvise(DWORD dwCookie) {
  auto it = std::find_if(sinks_.begin(), sinks_.end(),
                         [dwCookie](const Connection& c) { return c.cookie == dwCookie; });
  if (dwCookie == 0 || it == sinks_.end()) return CONNECT_E_NOCONNECTION;
  ComPtr<IUnknown> released = std::move(it->sink);  // after the table is consistent
  sinks_.erase(it);
  return S_OK;
}

void ConnectionPoint::InvokeEach(DISPID id, DISPPARAMS* params) {
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  ForEachSink([&](IUnknown* sink) {
    // The outgoing interface of a dispinterface is an IDispatch.
    auto* dispatch = static_cast<IDispatch*>(sink);
    dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD,
                     params != nullptr ? params : &none, nullptr, nullptr, nullptr);
  });
}

void ConnectionPoint::UnadviseAll() {
  std::vector<Connection> dropped;
  dropped.swap(sinks_);
}

HRESULT FindConnectionPointIn(std::initializer_list<ConnectionPoint*> points, REFIID riid,
                              IConnectionPoint** ppCP) {
  if (ppCP == nullptr) return E_POINTER;
  *ppCP = nullptr;
  for (ConnectionPoint* point : points) {
    if (IsEqualIID(point->iid(), riid)) {
      point->AddRef();
      *ppCP = point;
      return S_OK;
    }
  }
  return CONNECT_E_NOCONNECTION;
}

namespace {

// A source that answers success with nothing (no container, no point)
// breaks COM's rules; it is taken for one without the point.
HRESULT FindPoint(IUnknown* source, REFIID iid, ComPtr<IConnectionPoint>* point) {
  if (source == nullptr) return E_POINTER;
  ComPtr<IConnectionPointContainer> container;
  HRESULT hr = source->QueryInterface(IID_PPV_ARGS(container.ReleaseAndGetAddressOf()));
  if (FAILED(hr)) return hr;
  if (!container) return E_NOINTERFACE;
  hr = container->FindConnectionPoint(iid, point->ReleaseAndGetAddressOf());
  return SUCCEEDED(hr) && !*point ? CONNECT_E_NOCONNECTION : hr;
}

}  // namespace

HRESULT ConnectSink(IUnknown* source, REFIID iid, IUnknown* sink, DWORD* cookie) {
  if (cookie == nullptr) return E_POINTER;
  *cookie = 0;
  ComPtr<IConnectionPoint> point;
  HRESULT hr = FindPoint(source, iid, &point);
  if (FAILED(hr)) return hr;
  return point->Advise(sink, cookie);
}

HRESULT DisconnectSink(IUnknown* source, REFIID iid, DWORD* cookie) {
  if (cookie == nullptr) return E_POINTER;
  DWORD held = *cookie;
  *cookie = 0;
  if (held == 0) return S_FALSE;
  ComPtr<IConnectionPoint> point;
  HRESULT hr = FindPoint(source, iid, &point);
  if (FAILED(hr)) return hr;
  return point->Unadvise(held);
}
