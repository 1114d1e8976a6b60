// jscript_builtins.h: what a heap gets so that scripts see JScript 5.8 where
// its text differs from ECMAScript 5 on Duktape.
//
// Errors (jscript_errors.h): Duktape's errors in JScript's words and codes,
//   with JScript's description and number.
// Dates (jscript_dates.cc): the string forms of toString, toDateString,
//   toTimeString, toLocaleString and its date and time forms, toUTCString and
//   toGMTString; getYear; getVarDate; Date.parse and `new Date(text)` of the
//   forms JScript reads (jscript_date_parse.h).
// Text (jscript_text.cc): parseInt of a leading 0 (octal), substr with a
//   negative start (from 0), split by a pattern (captures that matched
//   nothing left out), the HTML methods (bold() gives "<B>...</B>"), the
//   toLocaleString of numbers ("1,234.50") and arrays (", " between), and a
//   join that builds its text in one buffer.
// Host (jscript_host.cc): ScriptEngine, ScriptEngineMajorVersion,
//   ScriptEngineMinorVersion, ScriptEngineBuildVersion; Enumerator over a
//   collection's _NewEnum; ActiveXObject and GetObject, present but creating
//   nothing ("Automation server can't create object").
//
// What ECMAScript 5 has and JScript lacks (JSON, Date.now, Array indexOf,
// trim, ...) stays: a template written for JScript never notices it.
//
// Every function here runs inside a protected Duktape call.
#pragma once

#include "duktape.h"
#include "platform/com/variant.h"

namespace vantry::script {

// Installs all of the above on the heap's built-ins; once per heap.
void InstallJScriptBuiltins(duk_context* ctx);

void InstallJScriptDates(duk_context* ctx);
void InstallJScriptText(duk_context* ctx);
void InstallJScriptHost(duk_context* ctx);

// Defines `name` on the object at `object` as a function property that is
// not enumerable, as built-in methods are.
void DefineBuiltin(duk_context* ctx, duk_idx_t object, const char* name, duk_c_function function,
                   duk_idx_t nargs, duk_int_t magic = 0);

// The built-ins a group keeps as they were before its own were put in, in
// the heap stash: KeepBuiltin stores the value on the stack top (popping it)
// as `name` of `group`; PushKeptBuiltin pushes it back.
void KeepBuiltin(duk_context* ctx, const char* group, const char* name);
void PushKeptBuiltin(duk_context* ctx, const char* group, const char* name);

// Whether the value at `index` is an object made by the constructor on the
// stack top (which is popped).
[[nodiscard]] bool IsInstanceOf(duk_context* ctx, duk_idx_t index);

// Dates crossing between automation and scripts, through the Date built-ins
// as they were when the heap was made (a script that replaces Date changes
// nothing here). PushDate pushes a Date for an automation date (local time,
// to the second) marked as a VT_DATE value; GetDate gives the automation date
// of the Date at `index` (`valid` false for an invalid Date), false when the
// value is no Date. A Date marked as a VT_DATE value (a host's date, or what
// getVarDate gives) stays one as a script's result, where a Date the script
// made gives its text, as JScript's Date objects do.
void PushDate(duk_context* ctx, DATE date);
[[nodiscard]] bool GetDate(duk_context* ctx, duk_idx_t index, DATE* date, bool* valid);
[[nodiscard]] bool IsVariantDate(duk_context* ctx, duk_idx_t index);

}  // namespace vantry::script
