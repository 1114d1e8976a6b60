// office_ribbon.h: the Office interfaces of ribbon extensibility (Office 2007
// and later): IRibbonExtensibility, which an add-in answers to customise a
// ribbon, and IRibbonControl, the control a callback is called for. Both are
// dual interfaces in the slot order of Office's type library.
//
// The host asks each connected add-in for IRibbonExtensibility and calls
// GetCustomUI once for each ribbon it shows (RibbonID "Microsoft.Outlook.
// Explorer", "Microsoft.Outlook.Mail.Read", ...); the add-in answers its
// customUI XML, or an empty string for a ribbon it leaves alone. The
// callbacks that markup names are called late-bound on the add-in's
// IDispatch, by name. A repurposed command's onAction is
// OnAction(control, cancelDefault): DISPPARAMS holds the arguments last to
// first, so rgvarg[1] is the control (VT_DISPATCH) and rgvarg[0] a VT_BYREF |
// VT_BOOL that the add-in sets to VARIANT_TRUE to keep Office's own action
// from running.
//
//   ComPtr<IRibbonExtensibility> ribbon;
//   addin->QueryInterface(IID_IRibbonExtensibility, ...);
//   BSTR xml = nullptr;
//   ribbon->GetCustomUI(bstr(u"Microsoft.Outlook.Explorer"), &xml);
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/guid_util.h"

struct IRibbonExtensibility : IDispatch {
  static constexpr IID kIid =
      MakeGuid(0x000C0396, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46});
  using BaseInterface = IDispatch;

  // DISPID 1.
  virtual HRESULT STDMETHODCALLTYPE GetCustomUI(BSTR RibbonID, BSTR* RibbonXml) = 0;

 protected:
  ~IRibbonExtensibility() = default;
};

struct IRibbonControl : IDispatch {
  static constexpr IID kIid =
      MakeGuid(0x000C0395, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46});
  using BaseInterface = IDispatch;

  // DISPID 1: the control's id (for a built-in command, its idMso).
  virtual HRESULT STDMETHODCALLTYPE get_Id(BSTR* Id) = 0;
  // DISPID 2: the window or selection the control was used in: in Outlook an
  // Explorer or Inspector for a ribbon, a Selection for an item's context
  // menu; it may be null.
  virtual HRESULT STDMETHODCALLTYPE get_Context(IDispatch** Context) = 0;
  // DISPID 3: the control's tag (empty for a built-in one).
  virtual HRESULT STDMETHODCALLTYPE get_Tag(BSTR* Tag) = 0;

 protected:
  ~IRibbonControl() = default;
};

inline constexpr IID IID_IRibbonExtensibility = IRibbonExtensibility::kIid;
inline constexpr IID IID_IRibbonControl = IRibbonControl::kIid;

inline constexpr DISPID DISPID_IRibbonExtensibility_GetCustomUI = 1;
inline constexpr DISPID DISPID_IRibbonControl_Id = 1;
inline constexpr DISPID DISPID_IRibbonControl_Context = 2;
inline constexpr DISPID DISPID_IRibbonControl_Tag = 3;
