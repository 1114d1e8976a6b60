// click_watch.h: a listener on one of Outlook's buttons, connected after the
// add-in's, that sees each Click as the add-in left it: whether it set
// CancelDefault (it composed the response itself) or not (Outlook's own
// action runs). The add-in passes over its own failures quietly, as Outlook
// expects of it; this is how the commands can still tell a person.
//
//   ComPtr<ClickWatch> watch = ClickWatch::Connect(button);
//   button->Execute();
//   if (watch->clicks() > 0 && !watch->cancelled()) { ... Outlook's own action ran ... }
#pragma once

#include "platform/com/com_object.h"
#include "platform/outlook/mso.h"

namespace vantry::cli {

class ClickWatch final : public ComObject<_CommandBarButtonEvents> {
 public:
  // Connected to `button`'s events until the button goes (it holds the
  // watch, not the other way round); null when it cannot be connected.
  static ComPtr<ClickWatch> Connect(IUnknown* button);

  [[nodiscard]] int clicks() const { return clicks_; }
  // Whether the last Click came back with CancelDefault set.
  [[nodiscard]] bool cancelled() const { return cancelled_; }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames,
                                          LCID lcid, DISPID* rgDispId) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                                   DISPPARAMS* pDispParams, VARIANT* pVarResult,
                                   EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

 private:
  DWORD cookie_ = 0;
  int clicks_ = 0;
  bool cancelled_ = false;
};

}  // namespace vantry::cli
