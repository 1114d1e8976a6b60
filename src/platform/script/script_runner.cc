#include "platform/script/script_runner.h"

#include "platform/script/host_object.h"
#include "platform/script/script_text.h"
#include "platform/script/script_value.h"

namespace vantry::script {
namespace {

constexpr std::string_view kOpening = "with(this){";
constexpr std::string_view kClosing = "\n}";
constexpr const char* kFileName = "script";

struct Job {
  std::string source;
  VARIANT* result;
};

duk_ret_t Run(duk_context* ctx, void* udata) {
  Job& job = *static_cast<Job*>(udata);
  duk_push_string(ctx, kFileName);
  duk_compile_lstring_filename(ctx, 0, job.source.data(), job.source.size());
  PushMembersObject(ctx);
  duk_call_method(ctx, 0);
  if (job.result != nullptr) ToVariant(ctx, -1, job.result);
  return 0;
}

HRESULT CodeForErrorType(duk_errcode_t type) {
  switch (type) {
    case DUK_ERR_SYNTAX_ERROR: return kJScriptSyntaxError;
    case DUK_ERR_REFERENCE_ERROR: return kJScriptUndefinedName;
    case DUK_ERR_TYPE_ERROR: return kJScriptObjectDoesNotSupport;
    default: return kJScriptUncaughtException;
  }
}

// Reads the thrown value at the stack top into `failure`; may run script (a
// thrown object's getters), so it runs protected and within the time limit.
duk_ret_t Describe(duk_context* ctx, void* udata) {
  ScriptFailure& failure = *static_cast<ScriptFailure*>(udata);
  const duk_idx_t thrown = -1;
  failure.scode = HostErrorCode(ctx, thrown);
  const duk_errcode_t type = duk_get_error_code(ctx, thrown);
  failure.compilation = type == DUK_ERR_SYNTAX_ERROR;
  if (failure.scode == S_OK) failure.scode = CodeForErrorType(type);
  if (type != DUK_ERR_NONE) {
    duk_int_t line = HostErrorLine(ctx, thrown);
    if (line == 0) {
      duk_get_prop_string(ctx, thrown, "lineNumber");
      line = duk_get_int(ctx, -1);
      duk_pop(ctx);
    }
    if (line > 0) failure.line = static_cast<ULONG>(line - 1);
    duk_get_prop_string(ctx, thrown, "message");
  } else {
    duk_dup(ctx, thrown);
  }
  duk_to_string(ctx, -1);
  failure.description = GetUtf16(ctx, -1);
  duk_pop(ctx);
  return 0;
}

}  // namespace

bool RunScript(ScriptHeap& heap, std::u16string_view code, VARIANT* result,
               ScriptFailure* failure) {
  duk_context* ctx = heap.context();
  Job job{std::string(kOpening) + Utf16ToCesu8(code) + std::string(kClosing), result};
  heap.Arm();
  bool ok = duk_safe_call(ctx, Run, &job, 0, 1) == DUK_EXEC_SUCCESS;
  // A script may catch the timeout's error and end normally before the next
  // check; it ran past its time all the same.
  if (ok && heap.timed_out()) {
    if (result != nullptr) VariantClear(result);
    ok = false;
    duk_pop(ctx);
    duk_push_undefined(ctx);
  }
  if (!ok) {
    *failure = ScriptFailure{};
    if (duk_safe_call(ctx, Describe, failure, 1, 1) != DUK_EXEC_SUCCESS) {
      failure->scode = kJScriptUncaughtException;
      failure->description = u"Exception thrown and not caught";
    }
    if (heap.timed_out()) {
      failure->scode = kScriptTimedOut;
      failure->description = u"Script ran longer than its time limit";
    } else if (heap.out_of_memory() && failure->scode == kJScriptUncaughtException) {
      // A refused allocation that the script did not survive (Duktape throws
      // a RangeError for it).
      failure->scode = E_OUTOFMEMORY;
      failure->description = u"Out of memory";
    }
  }
  heap.Disarm();
  duk_pop(ctx);
  return ok;
}

}  // namespace vantry::script
