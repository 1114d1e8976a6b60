// outlook_event_sink.h: OutlookEventSink, an event sink for one of Outlook's
// event dispinterfaces that lives inside the object it reports to.
//
// It answers QueryInterface for IUnknown, IDispatch and the event interface;
// AddRef and Release answer 1 (the enclosing object's lifetime rules, and it
// disconnects the sink before it goes). GetTypeInfoCount, GetTypeInfo and
// GetIDsOfNames answer E_NOTIMPL; Invoke hands every event to the handler
// and answers S_OK, whatever the handler raised. The cookie names the connection while there is one and
// is 0 otherwise.
//
//   OutlookEventSink<ExplorersEvents> explorers_sink_{[this](DISPID id, DISPPARAMS* params) {
//     if (id == DISPID_ExplorersEvents_NewExplorer) ...
//   }};
//   ThrowIfFailed(explorers_sink_.Connect(explorers.Get()));
//   explorers_sink_.Disconnect(explorers.Get());
#pragma once

#include <functional>
#include <utility>

#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/hresult_error.h"

namespace vantry::module {

template <typename Events>
class OutlookEventSink final : public UncountedComObject<Events> {
 public:
  // Called for every event; what it raises is dropped, as an event
  // handler's errors are.
  using Handler = std::function<void(DISPID id, DISPPARAMS* params)>;

  explicit OutlookEventSink(Handler handler) : handler_(std::move(handler)) {}
  OutlookEventSink(const OutlookEventSink&) = delete;
  OutlookEventSink& operator=(const OutlookEventSink&) = delete;

  // The first failing HRESULT of finding the source's connection point and
  // advising it.
  HRESULT Connect(IUnknown* source) {
    return ConnectSink(source, UuidOf<Events>(), static_cast<Events*>(this), &cookie_);
  }
  // S_FALSE when not connected; the cookie is 0 afterwards, whatever the
  // outcome.
  HRESULT Disconnect(IUnknown* source) { return DisconnectSink(source, UuidOf<Events>(), &cookie_); }
  [[nodiscard]] bool connected() const { return cookie_ != 0; }
  [[nodiscard]] DWORD cookie() const { return cookie_; }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID dispIdMember, REFIID, LCID, WORD, DISPPARAMS* pDispParams,
                                   VARIANT*, EXCEPINFO*, UINT*) override {
    SilentBoundary([&] { handler_(dispIdMember, pDispParams); });
    return S_OK;
  }

 private:
  Handler handler_;
  DWORD cookie_ = 0;
};

// The object in an event's only argument (the new explorer, the page
// collection), queried for `I`; null when the event has no such argument or
// the object does not answer `I`.
template <typename I>
ComPtr<I> EventObject(const DISPPARAMS* params) {
  ComPtr<I> object;
  if (params == nullptr || params->cArgs < 1 || params->rgvarg == nullptr) return object;
  const VARIANT& argument = params->rgvarg[params->cArgs - 1];
  IUnknown* unknown = nullptr;
  if (argument.vt == VT_DISPATCH || argument.vt == VT_UNKNOWN) {
    unknown = argument.punkVal;
  } else if (argument.vt == (VT_BYREF | VT_DISPATCH) && argument.ppdispVal != nullptr) {
    unknown = *argument.ppdispVal;
  }
  if (unknown != nullptr) {
    unknown->QueryInterface(UuidOf<I>(), reinterpret_cast<void**>(object.GetAddressOf()));
  }
  return object;
}

}  // namespace vantry::module
