// cancel_arguments.h: CancelArguments, the two arguments of the cancellable
// calls the host makes into add-ins (an item's Reply(Response, Cancel), a
// repurposed command's OnAction(control, cancelDefault)), as DISPPARAMS
// holds them: last to first, so rgvarg[1] is the object (VT_DISPATCH) and
// rgvarg[0] the flag, by reference (VT_BYREF | VT_BOOL), which starts
// VARIANT_FALSE and which the callee sets to cancel.
//
//   CancelArguments arguments(response);
//   sink->Invoke(DISPID_ItemEvents_Reply, ..., arguments.params(), ...);
//   if (arguments.cancelled()) ...
#pragma once

#include "platform/com/dispatch.h"

namespace vantry::outlook {

class CancelArguments {
 public:
  // `object` stays the caller's; it must outlive the calls.
  explicit CancelArguments(IDispatch* object) {
    VariantInit(&arguments_[0]);
    VariantInit(&arguments_[1]);
    V_VT(&arguments_[0]) = VT_BYREF | VT_BOOL;
    arguments_[0].pboolVal = &cancel_;
    V_VT(&arguments_[1]) = VT_DISPATCH;
    V_DISPATCH(&arguments_[1]) = object;
  }
  CancelArguments(const CancelArguments&) = delete;
  CancelArguments& operator=(const CancelArguments&) = delete;

  [[nodiscard]] DISPPARAMS* params() { return &params_; }
  [[nodiscard]] bool cancelled() const { return cancel_ != VARIANT_FALSE; }

 private:
  VARIANT_BOOL cancel_ = VARIANT_FALSE;
  VARIANT arguments_[2];
  DISPPARAMS params_{arguments_, nullptr, 2, 0};
};

}  // namespace vantry::outlook
