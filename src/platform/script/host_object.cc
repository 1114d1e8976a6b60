#include "platform/script/host_object.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/com/com_variant.h"
#include "platform/com/error_info_util.h"
#include "platform/com/hresult_meaning.h"
#include "platform/script/jscript_builtins.h"
#include "platform/script/jscript_errors.h"
#include "platform/script/script_binding.h"
#include "platform/script/script_heap.h"
#include "platform/script/script_runner.h"
#include "platform/script/script_text.h"
#include "platform/script/script_value.h"

namespace vantry::script {
namespace {

// Hidden keys (scripts cannot name them; on a Proxy they reach the target).
constexpr const char* kDispatchKey = DUK_HIDDEN_SYMBOL("dispatch");
constexpr const char* kHresultKey = DUK_HIDDEN_SYMBOL("hresult");
constexpr const char* kLineKey = DUK_HIDDEN_SYMBOL("line");
constexpr const char* kTargetKey = DUK_HIDDEN_SYMBOL("target");
constexpr const char* kDispidKey = DUK_HIDDEN_SYMBOL("dispid");
constexpr const char* kIndexKey = DUK_HIDDEN_SYMBOL("index");
constexpr const char* kItemNameKey = DUK_HIDDEN_SYMBOL("name");
// Heap stash entries.
constexpr const char* kHostHandlerKey = "hostHandler";
constexpr const char* kMembersKey = "members";
constexpr const char* kItemCacheKey = "items";

const DISPPARAMS kNoArguments{nullptr, nullptr, 0, 0};

struct ExcepInfoHolder {
  EXCEPINFO info{};
  ExcepInfoHolder() = default;
  ExcepInfoHolder(const ExcepInfoHolder&) = delete;
  ExcepInfoHolder& operator=(const ExcepInfoHolder&) = delete;
  ~ExcepInfoHolder() { ClearExcepInfo(&info); }
};

struct VariantArray {
  std::vector<VARIANT> items;
  explicit VariantArray(std::size_t n) : items(n) {
    for (VARIANT& v : items) VariantInit(&v);
  }
  VariantArray(const VariantArray&) = delete;
  VariantArray& operator=(const VariantArray&) = delete;
  ~VariantArray() {
    for (VARIANT& v : items) VariantClear(&v);
  }
};

std::string Utf8Name(std::u16string_view name) { return Utf16ToCesu8(name); }

// Every call out to a host object first checks the run's time.
void CheckTime(duk_context* ctx) {
  if (ScriptHeap::Of(ctx).PastDeadline()) {
    ThrowHostError(ctx, kScriptTimedOut, DUK_ERR_RANGE_ERROR, "Script ran longer than its time limit");
  }
}

void PushStash(duk_context* ctx, const char* key) {
  duk_push_heap_stash(ctx);
  duk_get_prop_string(ctx, -1, key);
  duk_remove(ctx, -2);
}

bool IsPlainName(duk_context* ctx, duk_idx_t index) {
  return duk_is_string(ctx, index) && !duk_is_symbol(ctx, index);
}

IDispatch* TargetDispatch(duk_context* ctx, duk_idx_t target) {
  duk_get_prop_string(ctx, target, kDispatchKey);
  auto* dispatch = static_cast<IDispatch*>(duk_get_pointer(ctx, -1));
  duk_pop(ctx);
  return dispatch;
}

HRESULT LookUp(IDispatch* dispatch, const std::u16string& name, DISPID* id) {
  std::u16string copy = name;
  LPOLESTR names[] = {copy.data()};
  return dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, id);
}

[[noreturn]] void ThrowUnknownMember(duk_context* ctx) {
  ThrowHostError(ctx, kJScriptObjectDoesNotSupport, DUK_ERR_TYPE_ERROR,
                 Utf16ToCesu8(JScriptErrorText(kJScriptObjectDoesNotSupport)));
}

[[noreturn]] void ThrowInvokeFailure(duk_context* ctx, HRESULT hr, const EXCEPINFO& info,
                                     const std::u16string& name) {
  std::string message;
  if (hr == DISP_E_EXCEPTION && info.bstrDescription != nullptr) {
    message = Utf16ToCesu8({info.bstrDescription, SysStringLen(info.bstrDescription)});
  } else if (const std::u16string text = JScriptErrorText(hr); !text.empty()) {
    // A host that answers with one of JScript's own errors gets its text.
    message = Utf16ToCesu8(text);
  } else {
    message = "'" + Utf8Name(name) + "' failed with " + HResultCode(hr);
  }
  HRESULT carried = hr;
  if (hr == DISP_E_EXCEPTION && FAILED(info.scode)) carried = info.scode;
  ThrowHostError(ctx, carried, DUK_ERR_ERROR, message);
}

duk_ret_t CallMethod(duk_context* ctx);
duk_ret_t DefaultValue(duk_context* ctx);

// Pushes a function that calls member `id` of the host object whose target
// is at `target`.
void PushMethod(duk_context* ctx, duk_idx_t target, DISPID id, const std::u16string& name,
                duk_c_function function, duk_int_t magic) {
  target = duk_normalize_index(ctx, target);
  duk_push_c_function(ctx, function, DUK_VARARGS);
  duk_set_magic(ctx, -1, magic);
  duk_dup(ctx, target);
  duk_put_prop_string(ctx, -2, kTargetKey);
  duk_push_int(ctx, id);
  duk_put_prop_string(ctx, -2, kDispidKey);
  PushUtf16(ctx, name);
  duk_put_prop_string(ctx, -2, kItemNameKey);
}

// Property get of member `id`; pushes the value, or the method function for
// a member that is not a property.
void PushMemberValue(duk_context* ctx, duk_idx_t target, IDispatch* dispatch, DISPID id,
                     const std::u16string& name) {
  ComVariant result;
  ExcepInfoHolder error;
  DISPPARAMS none = kNoArguments;
  const HRESULT hr = dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET,
                                      &none, result.Get(), &error.info, nullptr);
  if (hr == DISP_E_MEMBERNOTFOUND) {
    PushMethod(ctx, target, id, name, CallMethod, 0);
    return;
  }
  if (FAILED(hr)) ThrowInvokeFailure(ctx, hr, error.info, name);
  PushVariant(ctx, *result.Get());
}

void PutMemberValue(duk_context* ctx, duk_idx_t value, IDispatch* dispatch, DISPID id,
                    const std::u16string& name) {
  VariantArray argument(1);
  ToVariant(ctx, value, &argument.items[0]);
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS params{argument.items.data(), &put, 1, 1};
  ExcepInfoHolder error;
  const HRESULT hr = dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT,
                                      &params, nullptr, &error.info, nullptr);
  if (FAILED(hr)) ThrowInvokeFailure(ctx, hr, error.info, name);
}

// --- Host object handler: get(target, key, receiver), has(target, key),
// set(target, key, value, receiver).

duk_ret_t HostGet(duk_context* ctx) {
  CheckTime(ctx);
  if (!IsPlainName(ctx, 1)) return 0;
  IDispatch* dispatch = TargetDispatch(ctx, 0);
  if (dispatch == nullptr) return 0;
  const std::u16string name = GetUtf16(ctx, 1);
  DISPID id = DISPID_UNKNOWN;
  if (FAILED(LookUp(dispatch, name, &id))) {
    if (name == u"toString" || name == u"valueOf") {
      PushMethod(ctx, 0, DISPID_VALUE, name, DefaultValue, name == u"toString" ? 1 : 0);
      return 1;
    }
    return 0;  // a member the object does not have reads as undefined
  }
  PushMemberValue(ctx, 0, dispatch, id, name);
  return 1;
}

duk_ret_t HostHas(duk_context* ctx) {
  CheckTime(ctx);
  bool known = false;
  if (IsPlainName(ctx, 1)) {
    if (IDispatch* dispatch = TargetDispatch(ctx, 0)) {
      DISPID id = DISPID_UNKNOWN;
      known = SUCCEEDED(LookUp(dispatch, GetUtf16(ctx, 1), &id));
    }
  }
  duk_push_boolean(ctx, known);
  return 1;
}

duk_ret_t HostSet(duk_context* ctx) {
  CheckTime(ctx);
  if (!IsPlainName(ctx, 1)) {
    duk_push_false(ctx);
    return 1;
  }
  IDispatch* dispatch = TargetDispatch(ctx, 0);
  if (dispatch == nullptr) return 0;
  const std::u16string name = GetUtf16(ctx, 1);
  DISPID id = DISPID_UNKNOWN;
  if (FAILED(LookUp(dispatch, name, &id))) ThrowUnknownMember(ctx);
  PutMemberValue(ctx, 2, dispatch, id, name);
  duk_push_true(ctx);
  return 1;
}

duk_ret_t FinalizeHost(duk_context* ctx) {
  duk_get_prop_string(ctx, 0, kDispatchKey);
  auto* dispatch = static_cast<IDispatch*>(duk_get_pointer(ctx, -1));
  duk_pop(ctx);
  if (dispatch != nullptr) {
    duk_push_pointer(ctx, nullptr);
    duk_put_prop_string(ctx, 0, kDispatchKey);
    ScriptHeap::Of(ctx).Drop(dispatch);
  }
  return 0;
}

// Reads what PushMethod stored: leaves the target on the stack top.
IDispatch* CurrentMethod(duk_context* ctx, DISPID* id, std::u16string* name) {
  duk_push_current_function(ctx);
  duk_get_prop_string(ctx, -1, kDispidKey);
  *id = duk_get_int(ctx, -1);
  duk_pop(ctx);
  duk_get_prop_string(ctx, -1, kItemNameKey);
  *name = GetUtf16(ctx, -1);
  duk_pop(ctx);
  duk_get_prop_string(ctx, -1, kTargetKey);
  duk_remove(ctx, -2);
  return TargetDispatch(ctx, -1);
}

duk_ret_t CallMethod(duk_context* ctx) {
  CheckTime(ctx);
  const duk_idx_t count = duk_get_top(ctx);
  DISPID id = DISPID_UNKNOWN;
  std::u16string name;
  IDispatch* dispatch = CurrentMethod(ctx, &id, &name);
  if (dispatch == nullptr) ThrowUnknownMember(ctx);
  VariantArray arguments(static_cast<std::size_t>(count));
  for (duk_idx_t i = 0; i < count; ++i) {
    ToVariant(ctx, i, &arguments.items[static_cast<std::size_t>(count - 1 - i)]);
  }
  DISPPARAMS params{arguments.items.data(), nullptr, static_cast<UINT>(count), 0};
  ComVariant result;
  ExcepInfoHolder error;
  const HRESULT hr = dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                                      result.Get(), &error.info, nullptr);
  if (FAILED(hr)) ThrowInvokeFailure(ctx, hr, error.info, name);
  PushVariant(ctx, *result.Get());
  return 1;
}

// toString (magic 1) and valueOf (magic 0) of a host object without such members.
duk_ret_t DefaultValue(duk_context* ctx) {
  CheckTime(ctx);
  DISPID id = DISPID_VALUE;
  std::u16string name;
  IDispatch* dispatch = CurrentMethod(ctx, &id, &name);
  if (dispatch == nullptr) ThrowUnknownMember(ctx);
  ComVariant result;
  ExcepInfoHolder error;
  DISPPARAMS none = kNoArguments;
  const HRESULT hr = dispatch->Invoke(DISPID_VALUE, IID_NULL, LOCALE_USER_DEFAULT,
                                      DISPATCH_PROPERTYGET, &none, result.Get(), &error.info,
                                      nullptr);
  if (FAILED(hr)) ThrowInvokeFailure(ctx, hr, error.info, name);
  PushVariant(ctx, *result.Get());
  if (duk_get_current_magic(ctx) == 1) duk_to_string(ctx, -1);
  return 1;
}

// --- Members object handler.

bool GlobalHas(duk_context* ctx, duk_idx_t key) {
  key = duk_normalize_index(ctx, key);
  duk_push_global_object(ctx);
  duk_dup(ctx, key);
  const bool has = duk_has_prop(ctx, -2);
  duk_pop(ctx);
  return has;
}

// The item that knows `name` first, in the order the items were added.
IDispatch* MemberOwner(duk_context* ctx, const std::u16string& name, DISPID* id) {
  ScriptBinding* binding = ScriptHeap::Of(ctx).binding();
  for (std::size_t i = 0; i < binding->NamedItemCount(); ++i) {
    if (!binding->NamedItemHasGlobalMembers(i)) continue;
    IDispatch* dispatch = binding->NamedItemObject(i);
    if (dispatch != nullptr && SUCCEEDED(LookUp(dispatch, name, id))) return dispatch;
  }
  return nullptr;
}

duk_ret_t MembersHas(duk_context* ctx) {
  CheckTime(ctx);
  bool known = false;
  if (IsPlainName(ctx, 1) && !GlobalHas(ctx, 1)) {
    DISPID id = DISPID_UNKNOWN;
    known = MemberOwner(ctx, GetUtf16(ctx, 1), &id) != nullptr;
  }
  duk_push_boolean(ctx, known);
  return 1;
}

duk_ret_t MembersGet(duk_context* ctx) {
  CheckTime(ctx);
  if (!IsPlainName(ctx, 1)) return 0;
  if (!GlobalHas(ctx, 1)) {
    const std::u16string name = GetUtf16(ctx, 1);
    DISPID id = DISPID_UNKNOWN;
    if (IDispatch* dispatch = MemberOwner(ctx, name, &id)) {
      PushHostObject(ctx, dispatch);  // the method function keeps its object alive
      PushMemberValue(ctx, -1, dispatch, id, name);
      return 1;
    }
  }
  duk_push_global_object(ctx);
  duk_dup(ctx, 1);
  duk_get_prop(ctx, -2);
  return 1;
}

duk_ret_t MembersSet(duk_context* ctx) {
  CheckTime(ctx);
  if (IsPlainName(ctx, 1) && !GlobalHas(ctx, 1)) {
    const std::u16string name = GetUtf16(ctx, 1);
    DISPID id = DISPID_UNKNOWN;
    if (IDispatch* dispatch = MemberOwner(ctx, name, &id)) {
      PutMemberValue(ctx, 2, dispatch, id, name);
      duk_push_true(ctx);
      return 1;
    }
  }
  duk_push_global_object(ctx);
  duk_dup(ctx, 1);
  duk_dup(ctx, 2);
  duk_put_prop(ctx, -3);
  duk_push_true(ctx);
  return 1;
}

// --- Named items.

duk_ret_t NamedItemGetter(duk_context* ctx) {
  CheckTime(ctx);
  duk_push_current_function(ctx);
  duk_get_prop_string(ctx, -1, kIndexKey);
  const auto index = static_cast<std::size_t>(duk_get_uint(ctx, -1));
  duk_pop(ctx);
  // The wrapper is made once, so that `My === My`.
  PushStash(ctx, kItemCacheKey);
  if (duk_get_prop_index(ctx, -1, static_cast<duk_uarridx_t>(index))) return 1;
  duk_pop(ctx);
  IDispatch* dispatch = ScriptHeap::Of(ctx).binding()->NamedItemObject(index);
  if (dispatch == nullptr) {
    duk_get_prop_string(ctx, -2, kItemNameKey);
    const std::string name = duk_safe_to_string(ctx, -1);
    ThrowHostError(ctx, kJScriptUndefinedName, DUK_ERR_REFERENCE_ERROR, "'" + name + "' is undefined");
  }
  PushHostObject(ctx, dispatch);
  duk_dup_top(ctx);
  duk_put_prop_index(ctx, -3, static_cast<duk_uarridx_t>(index));
  return 1;
}

void PushHandler(duk_context* ctx, duk_c_function get, duk_c_function has, duk_c_function set) {
  duk_push_bare_object(ctx);
  duk_push_c_function(ctx, get, 3);
  duk_put_prop_string(ctx, -2, "get");
  duk_push_c_function(ctx, has, 2);
  duk_put_prop_string(ctx, -2, "has");
  duk_push_c_function(ctx, set, 4);
  duk_put_prop_string(ctx, -2, "set");
}

}  // namespace

void InstallHostSupport(duk_context* ctx) {
  // Scripts get no handle on the engine's internals (finalizers, garbage
  // collection, raw buffers): the `Duktape` object goes.
  duk_push_global_object(ctx);
  duk_del_prop_string(ctx, -1, "Duktape");
  duk_pop(ctx);

  duk_push_heap_stash(ctx);

  PushHandler(ctx, HostGet, HostHas, HostSet);
  duk_put_prop_string(ctx, -2, kHostHandlerKey);

  duk_push_bare_object(ctx);
  PushHandler(ctx, MembersGet, MembersHas, MembersSet);
  duk_push_proxy(ctx, 0);
  duk_put_prop_string(ctx, -2, kMembersKey);

  duk_push_array(ctx);
  duk_put_prop_string(ctx, -2, kItemCacheKey);

  duk_pop(ctx);
}

void DefineNamedItem(duk_context* ctx, std::size_t index, std::u16string_view name) {
  duk_push_global_object(ctx);
  PushUtf16(ctx, name);
  duk_push_c_function(ctx, NamedItemGetter, 0);
  duk_push_uint(ctx, static_cast<duk_uint_t>(index));
  duk_put_prop_string(ctx, -2, kIndexKey);
  PushUtf16(ctx, name);
  duk_put_prop_string(ctx, -2, kItemNameKey);
  duk_def_prop(ctx, -3,
               DUK_DEFPROP_HAVE_GETTER | DUK_DEFPROP_HAVE_CONFIGURABLE |
                   DUK_DEFPROP_HAVE_ENUMERABLE | DUK_DEFPROP_ENUMERABLE);
  duk_pop(ctx);
}

void PushHostObject(duk_context* ctx, IDispatch* dispatch) {
  if (dispatch == nullptr) {
    duk_push_null(ctx);
    return;
  }
  duk_push_bare_object(ctx);
  duk_push_pointer(ctx, dispatch);
  duk_put_prop_string(ctx, -2, kDispatchKey);
  // Held before the finalizer is set: if setting it fails, the heap still
  // gives the reference back when it is destroyed.
  ScriptHeap::Of(ctx).Hold(dispatch);
  duk_push_c_function(ctx, FinalizeHost, 2);
  duk_set_finalizer(ctx, -2);
  PushStash(ctx, kHostHandlerKey);
  duk_push_proxy(ctx, 0);
}

IDispatch* HostObjectDispatch(duk_context* ctx, duk_idx_t index) {
  if (!duk_is_object(ctx, index)) return nullptr;
  return TargetDispatch(ctx, index);
}

void PushMembersObject(duk_context* ctx) { PushStash(ctx, kMembersKey); }

bool IsMakingHostError(duk_context* ctx) { return ScriptHeap::Of(ctx).making_host_error(); }

void ThrowHostError(duk_context* ctx, HRESULT hr, duk_errcode_t type, const std::string& message) {
  {
    struct Making {
      ScriptHeap& heap;
      explicit Making(ScriptHeap& h) : heap(h) { heap.set_making_host_error(true); }
      ~Making() { heap.set_making_host_error(false); }
    } making(ScriptHeap::Of(ctx));
    duk_push_error_object(ctx, type, "%s", message.c_str());
  }
  // JScript's error objects give their code and text as number and description.
  duk_push_number(ctx, static_cast<double>(hr));
  duk_put_prop_string(ctx, -2, "number");
  duk_push_string(ctx, message.c_str());
  duk_put_prop_string(ctx, -2, "description");
  duk_push_number(ctx, static_cast<double>(hr));
  duk_put_prop_string(ctx, -2, kHresultKey);
  // An error made here carries this file's line; the script's line is that
  // of the nearest script function on the call stack.
  constexpr duk_int_t kDeepestLevel = 16;
  for (duk_int_t level = -1; level >= -kDeepestLevel; --level) {
    duk_inspect_callstack_entry(ctx, level);
    if (duk_is_undefined(ctx, -1)) {
      duk_pop(ctx);
      break;
    }
    duk_get_prop_string(ctx, -1, "lineNumber");
    const duk_int_t line = duk_get_int(ctx, -1);
    duk_pop_2(ctx);
    if (line > 0) {
      duk_push_int(ctx, line);
      duk_put_prop_string(ctx, -2, kLineKey);
      break;
    }
  }
  duk_throw(ctx);
  std::abort();  // duk_throw does not return
}

duk_int_t HostErrorLine(duk_context* ctx, duk_idx_t index) {
  if (!duk_is_object(ctx, index)) return 0;
  duk_get_prop_string(ctx, index, kLineKey);
  const duk_int_t line = duk_get_int(ctx, -1);
  duk_pop(ctx);
  return line;
}

HRESULT HostErrorCode(duk_context* ctx, duk_idx_t index) {
  if (!duk_is_object(ctx, index)) return S_OK;
  duk_get_prop_string(ctx, index, kHresultKey);
  const HRESULT hr = duk_is_number(ctx, -1) ? static_cast<HRESULT>(duk_get_number(ctx, -1)) : S_OK;
  duk_pop(ctx);
  return hr;
}

}  // namespace vantry::script
