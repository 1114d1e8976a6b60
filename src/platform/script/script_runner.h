// script_runner.h: runs one piece of script text on a ScriptHeap, with the
// global members of the named items in scope, and describes how it failed.
//
// The text is compiled as a program and run as
//   with (members) { TEXT
//   }
// called with the members object (host_object.h) as `this`; the program's
// completion value is the value of an expression. The opening line carries no
// line break, so line numbers in errors are the text's own.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/com/variant.h"
#include "platform/script/script_heap.h"

namespace vantry::script {

// JScript's error numbers, as HRESULTs, for errors that come from the script
// itself rather than from a host object.
inline constexpr HRESULT kJScriptSyntaxError = MAKE_HRESULT_FROM_BITS(0x800A03EA);
inline constexpr HRESULT kJScriptObjectDoesNotSupport = MAKE_HRESULT_FROM_BITS(0x800A01B6);
inline constexpr HRESULT kJScriptUndefinedName = MAKE_HRESULT_FROM_BITS(0x800A1391);
inline constexpr HRESULT kJScriptUncaughtException = MAKE_HRESULT_FROM_BITS(0x800A139E);
// A script stopped because it ran past the engine's timeout.
inline constexpr HRESULT kScriptTimedOut = MAKE_HRESULT_FROM_BITS(0x800705B4);

struct ScriptFailure {
  HRESULT scode = E_FAIL;
  bool compilation = false;  // a syntax error
  std::u16string description;
  ULONG line = 0;            // zero-based within the text; 0 when unknown
};

// Runs `code` within the heap's time limit (armed here). On success, stores
// the completion value in `result` when one is given (it must hold nothing).
[[nodiscard]] bool RunScript(ScriptHeap& heap, std::u16string_view code, VARIANT* result,
                             ScriptFailure* failure);

// Runs `body(ctx)` inside a protected call; false when it threw.
template <typename Body>
bool SafeCall(duk_context* ctx, Body&& body) {
  auto thunk = [](duk_context* c, void* udata) -> duk_ret_t {
    (*static_cast<std::remove_reference_t<Body>*>(udata))(c);
    return 0;
  };
  const duk_int_t rc = duk_safe_call(ctx, thunk, &body, 0, 1);
  duk_pop(ctx);
  return rc == DUK_EXEC_SUCCESS;
}

}  // namespace vantry::script
