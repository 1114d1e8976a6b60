// builtin_button_sink.h: BuiltInButtonSink, which listens to one of Outlook's
// own command-bar buttons (New, Reply, Reply to All, Forward) and passes each
// click to the click handler its owner bound to it.
//
// The sink lives inside the add-in object and counts no references (AddRef
// and Release answer 1). It answers QueryInterface for IUnknown, IDispatch
// and _CommandBarButtonEvents; GetTypeInfoCount, GetTypeInfo and
// GetIDsOfNames answer E_NOTIMPL; Invoke handles DISPID 1, Click(Ctrl,
// CancelDefault), and answers S_OK to every other DISPID doing nothing.
//
// Connect finds the first button with its control ID in a window's command
// bars, holds it and connects to its events; a button that is not there
// leaves the sink without a button. Disconnect leaves the button's events;
// the button stays held until ReleaseButton.
//
//   BuiltInButtonSink reply([this](IDispatch* ctrl, VARIANT_BOOL* cancel) { OnReplyClick(ctrl, cancel); });
//   reply.Connect(explorer_bars, kReplyButtonId);
//   if (reply.button()) reply.button()->Execute();     // Click reaches the handler
#pragma once

#include <functional>

#include "platform/com/com_object.h"
#include "platform/outlook/mso.h"

namespace vantry::addin {

// Outlook's control IDs of the hooked buttons.
inline constexpr INT kNewButtonId = 1757;
inline constexpr INT kReplyButtonId = 354;
inline constexpr INT kReplyAllButtonId = 355;
inline constexpr INT kForwardButtonId = 356;

class BuiltInButtonSink final : public UncountedComObject<_CommandBarButtonEvents> {
 public:
  // The owner's click handler, bound to the owner: (Ctrl, CancelDefault)
  // exactly as Outlook passes them.
  using ClickHandler = std::function<void(IDispatch* Ctrl, VARIANT_BOOL* CancelDefault)>;

  explicit BuiltInButtonSink(ClickHandler handler) : handler_(std::move(handler)) {}
  BuiltInButtonSink(const BuiltInButtonSink&) = delete;
  BuiltInButtonSink& operator=(const BuiltInButtonSink&) = delete;
  // Disconnects (failure ignored) and releases the button.
  ~BuiltInButtonSink() override { ReleaseButton(); }

  // FindControls(1, id) on `bars`; with no match the sink stays without a
  // button (S_OK). Errors of FindControls, Count, Item and the query for
  // _CommandBarButton are returned; the outcome of the connection itself is
  // not examined.
  HRESULT Connect(_CommandBars* bars, INT control_id);
  // Leaves the button's events; S_OK for a sink without a button or
  // connection. The cookie is invalid afterwards.
  HRESULT Disconnect();
  // Disconnect with its failure ignored, then the button is let go (the add-in
  // object's final release).
  void ReleaseButton();

  [[nodiscard]] _CommandBarButton* button() const { return button_.Get(); }
  [[nodiscard]] bool connected() const { return cookie_ != 0; }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                                          DISPID* rgDispId) override;
  // Click: DISP_E_BADPARAMCOUNT unless two arguments are passed,
  // DISP_E_TYPEMISMATCH unless they are VT_DISPATCH (Ctrl) and
  // VT_BYREF | VT_BOOL (CancelDefault).
  HRESULT STDMETHODCALLTYPE Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                                   DISPPARAMS* pDispParams, VARIANT* pVarResult,
                                   EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

 private:
  DWORD cookie_ = 0;
  ClickHandler handler_;
  ComPtr<_CommandBarButton> button_;
};

}  // namespace vantry::addin
