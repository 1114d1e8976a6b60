#include "cli/outlook/click_watch.h"

#include "platform/com/connection_point.h"

namespace vantry::cli {

ComPtr<ClickWatch> ClickWatch::Connect(IUnknown* button) {
  ComPtr<ClickWatch> watch = MakeComObject<ClickWatch>();
  if (button == nullptr ||
      FAILED(ConnectSink(button, DIID__CommandBarButtonEvents,
                         static_cast<_CommandBarButtonEvents*>(watch.Get()), &watch->cookie_))) {
    return nullptr;
  }
  return watch;
}

HRESULT STDMETHODCALLTYPE ClickWatch::GetTypeInfoCount(UINT*) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE ClickWatch::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE ClickWatch::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE ClickWatch::Invoke(DISPID dispIdMember, REFIID, LCID, WORD,
                                             DISPPARAMS* pDispParams, VARIANT*, EXCEPINFO*,
                                             UINT*) {
  if (dispIdMember != DISPID_CommandBarButtonEvents_Click) return S_OK;
  if (pDispParams == nullptr || pDispParams->cArgs != 2 || pDispParams->rgvarg == nullptr) {
    return DISP_E_BADPARAMCOUNT;
  }
  // Arguments stand last first: CancelDefault, then Ctrl.
  const VARIANT& cancel = pDispParams->rgvarg[0];
  if (cancel.vt != (VT_BYREF | VT_BOOL) || cancel.pboolVal == nullptr) return DISP_E_TYPEMISMATCH;
  ++clicks_;
  cancelled_ = *cancel.pboolVal != VARIANT_FALSE;
  return S_OK;
}

}  // namespace vantry::cli
