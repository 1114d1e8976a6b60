#include "addin/builtin_button_sink.h"

#include "module/late_bound.h"
#include "platform/com/connection_point.h"
#include "platform/com/hresult_error.h"

namespace vantry::addin {

using module::LongArgument;
using module::MissingArgument;

namespace {

// FindControls' Type: a button.
constexpr LONG kButtonControlType = 1;  // msoControlButton

}  // namespace

HRESULT BuiltInButtonSink::Connect(_CommandBars* bars, INT control_id) {
  if (bars == nullptr) return E_POINTER;
  ComPtr<CommandBarControls> found;
  HRESULT hr = bars->FindControls(LongArgument(kButtonControlType), LongArgument(control_id),
                                  MissingArgument(), MissingArgument(), found.GetAddressOf());
  if (FAILED(hr)) return hr;
  // Office answers no collection at all when nothing matches.
  if (!found) return S_OK;
  INT count = 0;
  hr = found->get_Count(&count);
  if (FAILED(hr)) return hr;
  if (count == 0) return S_OK;
  ComPtr<CommandBarControl> control;
  hr = found->get_Item(LongArgument(1), control.GetAddressOf());
  if (FAILED(hr)) return hr;
  if (!control) return E_POINTER;
  ComPtr<_CommandBarButton> button;
  hr = control.As(&button);
  if (FAILED(hr)) return hr;
  Disconnect();  // a connection to a button held before
  button_ = button;
  ConnectSink(button_.Get(), UuidOf<_CommandBarButtonEvents>(),
              static_cast<_CommandBarButtonEvents*>(this), &cookie_);
  return S_OK;
}

HRESULT BuiltInButtonSink::Disconnect() {
  // A sink that never found its button has nothing to leave.
  if (!button_) return S_OK;
  const HRESULT hr =
      DisconnectSink(button_.Get(), UuidOf<_CommandBarButtonEvents>(), &cookie_);
  return FAILED(hr) ? hr : S_OK;
}

void BuiltInButtonSink::ReleaseButton() {
  Disconnect();
  button_.Reset();
}

HRESULT STDMETHODCALLTYPE BuiltInButtonSink::GetTypeInfoCount(UINT*) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE BuiltInButtonSink::GetTypeInfo(UINT, LCID, ITypeInfo**) {
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE BuiltInButtonSink::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID,
                                                           DISPID*) {
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE BuiltInButtonSink::Invoke(DISPID dispIdMember, REFIID, LCID, WORD,
                                                    DISPPARAMS* pDispParams, VARIANT*, EXCEPINFO*,
                                                    UINT* puArgErr) {
  if (dispIdMember != DISPID_CommandBarButtonEvents_Click) return S_OK;
  if (pDispParams == nullptr || pDispParams->cArgs != 2 || pDispParams->rgvarg == nullptr) {
    return DISP_E_BADPARAMCOUNT;
  }
  // Arguments stand last first: CancelDefault, then Ctrl.
  VARIANT& cancel = pDispParams->rgvarg[0];
  VARIANT& ctrl = pDispParams->rgvarg[1];
  if (ctrl.vt != VT_DISPATCH || cancel.vt != (VT_BYREF | VT_BOOL)) {
    if (puArgErr != nullptr) *puArgErr = ctrl.vt != VT_DISPATCH ? 1 : 0;
    return DISP_E_TYPEMISMATCH;
  }
  SilentBoundary([&] { handler_(ctrl.pdispVal, cancel.pboolVal); });
  return S_OK;
}

}  // namespace vantry::addin
