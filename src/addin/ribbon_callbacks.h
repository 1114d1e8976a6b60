// ribbon_callbacks.h: the callbacks the add-in's customUI names
// (custom_ui.h), which Office calls late-bound on the add-in object's
// IDispatch: the name through GetIDsOfNames, then Invoke with the two
// arguments of a repurposed command's onAction, OnAction(control,
// cancelDefault), which DISPPARAMS holds last to first.
//
//   std::optional<RibbonCallback> callback = RibbonCallbackNamed(u"OnReply");
//   IDispatch* control = nullptr;
//   VARIANT_BOOL* cancel_default = nullptr;
//   HRESULT hr = ReadOnActionArguments(params, &control, &cancel_default);
#pragma once

#include <optional>
#include <string_view>

#include "platform/com/dispatch.h"

namespace vantry::addin {

enum class RibbonCallback { Reply, ReplyAll, Forward, New };

// "OnReply", "OnReplyAll", "OnForward", "OnNew".
std::u16string_view RibbonCallbackName(RibbonCallback callback);
// The callback of a name, compared without regard to case as GetIDsOfNames
// compares; nothing for another name.
std::optional<RibbonCallback> RibbonCallbackNamed(const char16_t* name);

// The DISPIDs the add-in object answers for them, clear of the type
// library's members.
DISPID RibbonCallbackId(RibbonCallback callback);
std::optional<RibbonCallback> RibbonCallbackOfId(DISPID id);

// The control (VT_DISPATCH, may be null) and the cancelDefault flag (a
// VT_BYREF | VT_BOOL) of an OnAction call: DISP_E_BADPARAMCOUNT unless two
// positional arguments, DISP_E_TYPEMISMATCH unless of those types.
HRESULT ReadOnActionArguments(const DISPPARAMS* params, IDispatch** control,
                              VARIANT_BOOL** cancel_default);

}  // namespace vantry::addin
