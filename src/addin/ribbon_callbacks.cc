#include "addin/ribbon_callbacks.h"

#include <array>

#include "addin/type_info_dispatch.h"

namespace vantry::addin {
namespace {

struct Entry {
  RibbonCallback callback;
  std::u16string_view name;
};

constexpr std::array kCallbacks{
    Entry{RibbonCallback::Reply, u"OnReply"},
    Entry{RibbonCallback::ReplyAll, u"OnReplyAll"},
    Entry{RibbonCallback::Forward, u"OnForward"},
    Entry{RibbonCallback::New, u"OnNew"},
};

// Above every DISPID the type library gives (its own start at 1).
constexpr DISPID kFirstCallbackId = 0x7A000001;

}  // namespace

std::u16string_view RibbonCallbackName(RibbonCallback callback) {
  return kCallbacks[static_cast<std::size_t>(callback)].name;
}

std::optional<RibbonCallback> RibbonCallbackNamed(const char16_t* name) {
  if (name == nullptr) return std::nullopt;
  for (const Entry& entry : kCallbacks) {
    if (SameMemberName(entry.name, name)) return entry.callback;
  }
  return std::nullopt;
}

DISPID RibbonCallbackId(RibbonCallback callback) {
  return kFirstCallbackId + static_cast<DISPID>(callback);
}

std::optional<RibbonCallback> RibbonCallbackOfId(DISPID id) {
  for (const Entry& entry : kCallbacks) {
    if (RibbonCallbackId(entry.callback) == id) return entry.callback;
  }
  return std::nullopt;
}

HRESULT ReadOnActionArguments(const DISPPARAMS* params, IDispatch** control,
                              VARIANT_BOOL** cancel_default) {
  *control = nullptr;
  *cancel_default = nullptr;
  if (params == nullptr || params->cArgs != 2 || params->cNamedArgs != 0 ||
      params->rgvarg == nullptr) {
    return DISP_E_BADPARAMCOUNT;
  }
  // Last to first: cancelDefault, then the control.
  const VARIANT& cancel = params->rgvarg[0];
  const VARIANT& ribbon_control = params->rgvarg[1];
  if (cancel.vt != (VT_BYREF | VT_BOOL) || cancel.pboolVal == nullptr) return DISP_E_TYPEMISMATCH;
  if (ribbon_control.vt == VT_DISPATCH) {
    *control = ribbon_control.pdispVal;
  } else if (ribbon_control.vt == (VT_BYREF | VT_DISPATCH) && ribbon_control.ppdispVal != nullptr) {
    *control = *ribbon_control.ppdispVal;
  } else {
    return DISP_E_TYPEMISMATCH;
  }
  *cancel_default = cancel.pboolVal;
  return S_OK;
}

}  // namespace vantry::addin
