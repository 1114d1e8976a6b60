// host_object.h: how scripts see COM objects. A host object is a Proxy over
// an IDispatch: reading a member calls GetIDsOfNames, then Invoke with
// DISPATCH_PROPERTYGET; a member that answers DISP_E_MEMBERNOTFOUND to the
// property get is a method, and reading it gives a function that calls
// Invoke with DISPATCH_METHOD; writing a member is DISPATCH_PROPERTYPUT; `in`
// asks GetIDsOfNames. Reading a name the object does not know gives
// undefined, as JScript does with such objects (so calling it fails with
// "Object doesn't support this property or method"); writing one is that
// error.
// toString and valueOf, when the object has no member of that name, give its
// default value (DISPID_VALUE), so a host object can stand in text.
//
// The named items are accessor properties of the global object that fetch
// their object from the ScriptBinding on first use; an item without an object
// is a ReferenceError, like any unknown name. The global members of the items
// flagged SCRIPTITEM_GLOBALMEMBERS are seen through one more Proxy, the
// "members object", that scripts run inside `with` of (script_runner.cc):
// it claims a name when no global property has it and an item knows it.
//
// All functions run inside a protected Duktape call; failures are thrown as
// script errors, errors from a host object carrying the HRESULT (HostErrorCode).
#pragma once

#include <string_view>

#include "duktape.h"
#include "platform/com/dispatch.h"

namespace vantry::script {

// Sets up the handlers and the members object; once per heap.
void InstallHostSupport(duk_context* ctx);

// Defines the global accessor for named item `index`.
void DefineNamedItem(duk_context* ctx, std::size_t index, std::u16string_view name);

// Pushes a host object for `dispatch` (null for a null pointer).
void PushHostObject(duk_context* ctx, IDispatch* dispatch);
// The IDispatch behind the host object at `index`, or null for any other value.
IDispatch* HostObjectDispatch(duk_context* ctx, duk_idx_t index);

// Pushes the members object.
void PushMembersObject(duk_context* ctx);

// Throws an error of `type` (DUK_ERR_TYPE_ERROR, ...) whose message is
// `message` (UTF-8) and which carries `hr`.
[[noreturn]] void ThrowHostError(duk_context* ctx, HRESULT hr, duk_errcode_t type,
                                 const std::string& message);
// Whether ThrowHostError is making its error right now.
[[nodiscard]] bool IsMakingHostError(duk_context* ctx);
// The HRESULT carried by the error at `index`, or S_OK when there is none.
// Reads only a hidden property, so it runs no script.
HRESULT HostErrorCode(duk_context* ctx, duk_idx_t index);
// The script line (1-based) where that error was thrown, or 0.
duk_int_t HostErrorLine(duk_context* ctx, duk_idx_t index);

}  // namespace vantry::script
