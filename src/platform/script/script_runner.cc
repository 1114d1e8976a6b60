#include "platform/script/script_runner.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "platform/script/conditional_compilation.h"
#include "platform/script/host_object.h"
#include "platform/script/script_text.h"
#include "platform/script/script_value.h"

namespace vantry::script {
namespace {

constexpr const char* kFileName = "script";

// The forms the text is compiled in (see the header).
struct Form {
  std::string_view opening;
  std::string_view closing;
};
constexpr Form kStatementsAlone{"", ""};
constexpr Form kStatementsRun{"with(this){", "\n}"};
constexpr Form kExpressionAlone{"((", "\n))"};
constexpr Form kExpressionRun{"with(this){(", "\n)}"};

struct Job {
  std::string code;               // the text as Duktape keeps it
  std::vector<Form> checks;       // compiled and dropped first
  Form run;
  VARIANT* result = nullptr;
  std::size_t opening_bytes = 0;  // of the form being compiled
};

void Compile(duk_context* ctx, Job& job, const Form& form) {
  job.opening_bytes = form.opening.size();
  std::string source;
  source.reserve(form.opening.size() + job.code.size() + form.closing.size());
  source.append(form.opening).append(job.code).append(form.closing);
  duk_push_string(ctx, kFileName);
  duk_compile_lstring_filename(ctx, 0, source.data(), source.size());
}

duk_ret_t Run(duk_context* ctx, void* udata) {
  Job& job = *static_cast<Job*>(udata);
  for (const Form& check : job.checks) {
    Compile(ctx, job, check);
    duk_pop(ctx);
  }
  Compile(ctx, job, job.run);
  job.opening_bytes = 0;  // from here on errors are the running script's
  PushMembersObject(ctx);
  duk_call_method(ctx, 0);
  if (job.result != nullptr) ToVariant(ctx, -1, job.result, VariantUse::kResult);
  return 0;
}

bool IsLineBreak(char16_t c) { return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029; }

// Where code unit `index` of `text` stands: zero-based line and column.
struct Position {
  ULONG line = 0;
  LONG column = 0;
};
Position PositionOf(std::u16string_view text, std::size_t index) {
  Position at;
  for (std::size_t i = 0; i < index && i < text.size(); ++i) {
    if (IsLineBreak(text[i])) {
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      ++at.line;
      at.column = 0;
    } else {
      ++at.column;
    }
  }
  return at;
}

// The code unit of `text` whose Duktape form starts at byte `offset`.
std::size_t IndexOfByte(std::u16string_view text, std::size_t offset) {
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (bytes >= offset) return i;
    const char16_t c = text[i];
    bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
  }
  return text.size();
}

ULONG LastLine(std::u16string_view text) { return PositionOf(text, text.size()).line; }

struct DescribeJob {
  ScriptFailure* failure;
  const Job* job;
  std::u16string_view text;
};

// A property of the thrown object as text, if it is a string.
std::optional<std::string> StringProperty(duk_context* ctx, duk_idx_t object, const char* name) {
  if (!duk_is_object(ctx, object)) return std::nullopt;
  duk_get_prop_string(ctx, object, name);
  std::optional<std::string> value;
  if (duk_is_string(ctx, -1)) value = duk_get_string(ctx, -1);
  duk_pop(ctx);
  return value;
}

// Reads the thrown value at the stack top into the failure; may run script (a
// thrown object's getters), so it runs protected and within the time limit.
duk_ret_t Describe(duk_context* ctx, void* udata) {
  DescribeJob& describe = *static_cast<DescribeJob*>(udata);
  ScriptFailure& failure = *describe.failure;
  const duk_idx_t thrown = duk_normalize_index(ctx, -1);
  const duk_errcode_t type = duk_get_error_code(ctx, thrown);
  const std::string message = StringProperty(ctx, thrown, "message").value_or("");
  std::string engine_message = EngineMessage(ctx, thrown);
  const std::optional<std::size_t> offset = TakeCompilePosition(engine_message);
  failure.compilation = offset.has_value();

  if (const HRESULT host = HostErrorCode(ctx, thrown); host != S_OK) {
    failure.scode = host;  // raised by this engine in JScript's words already
    failure.description = Cesu8ToUtf16(message);
  } else if (const HRESULT engine = EngineErrorCode(ctx, thrown); engine != S_OK) {
    failure.scode = engine;  // Duktape's, in JScript's words since it was made
    failure.description = Cesu8ToUtf16(message);
  } else if (duk_is_object(ctx, thrown)) {
    // The script's own error object: JScript reports its `number` when that
    // is an error code, and its `description` (else its message).
    failure.scode = E_FAIL;
    duk_get_prop_string(ctx, thrown, "number");
    if (duk_is_number(ctx, -1)) {
      const double number = duk_get_number(ctx, -1);
      if (number < 0 && number >= -2147483648.0) failure.scode = static_cast<HRESULT>(number);
    }
    duk_pop(ctx);
    failure.description =
        Cesu8ToUtf16(StringProperty(ctx, thrown, "description").value_or(message));
  } else {
    failure.scode = kJScriptUncaughtException;
    failure.description = JScriptErrorText(kJScriptUncaughtException);
  }

  const std::u16string_view text = describe.text;
  if (offset) {
    const std::size_t start = describe.job->opening_bytes;
    const std::size_t index = IndexOfByte(text, *offset > start ? *offset - start : 0);
    const Position at = PositionOf(text, index);
    failure.line = at.line;
    failure.column = at.column;
  } else if (type != DUK_ERR_NONE) {
    duk_int_t line = HostErrorLine(ctx, thrown);
    if (line == 0) {
      duk_get_prop_string(ctx, thrown, "lineNumber");
      line = duk_get_int(ctx, -1);
      duk_pop(ctx);
    }
    if (line > 0) failure.line = std::min(static_cast<ULONG>(line - 1), LastLine(text));
  }
  return 0;
}

// Only blanks and comments: an expression without a value.
bool IsBlank(std::u16string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const char16_t c = text[i];
    if (c == u' ' || c == u'\t' || c == u'\v' || c == u'\f' || c == 0xA0 || c == 0xFEFF ||
        IsLineBreak(c)) {
      ++i;
    } else if (text.substr(i).starts_with(u"//")) {
      while (i < text.size() && !IsLineBreak(text[i])) ++i;
    } else if (text.substr(i).starts_with(u"/*")) {
      const std::size_t end = text.find(u"*/", i + 2);
      if (end == std::u16string_view::npos) return false;  // the compiler says what is wrong
      i = end + 2;
    } else {
      return false;
    }
  }
  return true;
}

void FailWith(ScriptFailure* failure, HRESULT scode, bool compilation, std::u16string_view text,
              std::size_t index) {
  *failure = ScriptFailure{};
  failure->scode = scode;
  failure->compilation = compilation;
  failure->description = JScriptErrorText(scode);
  const Position at = PositionOf(text, index);
  failure->line = at.line;
  failure->column = at.column;
}

}  // namespace

bool RunScript(ScriptHeap& heap, std::u16string_view code, ScriptKind kind, VARIANT* result,
               ScriptFailure* failure) {
  const ConditionalText conditional = ApplyConditionalCompilation(code);
  if (!conditional.ok) {
    FailWith(failure, conditional.error, true, code, conditional.error_offset);
    return false;
  }
  const std::u16string& text = conditional.text;
  if (kind == ScriptKind::kExpression && IsBlank(text)) return true;

  duk_context* ctx = heap.context();
  Job job;
  job.code = Utf16ToCesu8(text);
  job.result = result;
  if (kind == ScriptKind::kExpression) {
    job.checks = {kExpressionAlone};
    job.run = kExpressionRun;
  } else {
    job.checks = {kStatementsAlone};
    job.run = kStatementsRun;
  }
  bool ok = false;
  if (heap.Arm()) {
    ok = duk_safe_call(ctx, Run, &job, 0, 1) == DUK_EXEC_SUCCESS;
  } else {
    duk_push_undefined(ctx);
  }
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
    DescribeJob describe{failure, &job, text};
    if (duk_safe_call(ctx, Describe, &describe, 1, 1) != DUK_EXEC_SUCCESS) {
      failure->scode = kJScriptUncaughtException;
      failure->description = JScriptErrorText(kJScriptUncaughtException);
    }
    if (heap.timed_out()) {
      failure->scode = kScriptTimedOut;
      failure->description = u"Script ran longer than its time limit";
      failure->compilation = false;
    } else if (heap.out_of_memory() && (failure->scode == kJScriptUncaughtException ||
                                        failure->scode == kJScriptOutOfMemory)) {
      // A refused allocation that the script did not survive (Duktape throws
      // a RangeError for it).
      failure->scode = E_OUTOFMEMORY;
      failure->description = JScriptErrorText(kJScriptOutOfMemory);
    }
  }
  heap.Disarm();
  duk_pop(ctx);
  return ok;
}

}  // namespace vantry::script
