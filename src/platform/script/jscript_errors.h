// jscript_errors.h: JScript's error numbers and texts, and the JScript error
// that stands for each error Duktape raises.
//
// JScript reports an error as the HRESULT 0x800A0000 | number with a text of
// its own ("Syntax error", "'Foo' is undefined", ...). Duktape's errors carry
// an error type and an English message of Duktape's; TranslateEngineError
// finds the JScript error with the same meaning:
//
//   TranslateEngineError(DUK_ERR_REFERENCE_ERROR, "identifier 'Foo' undefined", true)
//       -> {0x800A1391, u"'Foo' is undefined"}
//
// An error that a script made itself (`throw new Error("boom")`) is not
// translated: it keeps its text.
//
// InstallJScriptErrors makes every error JScript-like as it is made (through
// Duktape's errCreate hook): an error that Duktape raises gets JScript's text
// as its message and description and JScript's code as its number (so a
// script that catches it sees what JScript shows); an error a script makes
// gets a description (its message) and number 0, as JScript's have, and the
// error constructors also take JScript's form new Error(number, description).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "duktape.h"
#include "platform/com/hresult.h"

namespace vantry::script {

// A JScript error number as JScript reports it.
constexpr HRESULT JScriptErrorCode(unsigned number) {
  return MAKE_HRESULT_FROM_BITS(0x800A0000u | number);
}

// The errors the engine itself raises or translates to, by JScript's numbers.
inline constexpr HRESULT kJScriptOutOfMemory = JScriptErrorCode(7);
inline constexpr HRESULT kJScriptTypeMismatch = JScriptErrorCode(13);
inline constexpr HRESULT kJScriptOutOfStack = JScriptErrorCode(28);
inline constexpr HRESULT kJScriptCannotCreateObject = JScriptErrorCode(429);
inline constexpr HRESULT kJScriptObjectDoesNotSupport = JScriptErrorCode(438);
inline constexpr HRESULT kJScriptSyntaxError = JScriptErrorCode(1002);
inline constexpr HRESULT kJScriptExpectedSemicolon = JScriptErrorCode(1004);
inline constexpr HRESULT kJScriptUnterminatedString = JScriptErrorCode(1015);
inline constexpr HRESULT kJScriptUnterminatedComment = JScriptErrorCode(1016);
inline constexpr HRESULT kJScriptExpectedEnd = JScriptErrorCode(1029);
inline constexpr HRESULT kJScriptObjectExpected = JScriptErrorCode(5007);
inline constexpr HRESULT kJScriptUndefinedName = JScriptErrorCode(5009);
inline constexpr HRESULT kJScriptEnumeratorExpected = JScriptErrorCode(5015);
inline constexpr HRESULT kJScriptUncaughtException = JScriptErrorCode(5022);
// A script stopped because it ran past the engine's timeout.
inline constexpr HRESULT kScriptTimedOut = MAKE_HRESULT_FROM_BITS(0x800705B4);

struct JScriptError {
  HRESULT scode;
  std::u16string description;
};

// JScript's text for one of its error numbers (the codes above and those
// TranslateEngineError gives); "" for any other code.
std::u16string JScriptErrorText(HRESULT scode);

// The JScript error for a Duktape error of `type` whose message (without the
// " (line N...)" that Duktape adds to compile errors) is `message`, when
// `raised_by_engine` (the compiler or a built-in raised it, not a script's
// own throw); nullopt otherwise.
std::optional<JScriptError> TranslateEngineError(duk_errcode_t type, std::string_view message,
                                                 bool raised_by_engine);

// A compile error's message ends " (line N, offset B)" or " (line N, end of
// input, offset B)" (duktape_config.cmake): takes that off and gives B.
std::optional<std::size_t> TakeCompilePosition(std::string& message);

// Once per heap, while the `Duktape` object is still global.
void InstallJScriptErrors(duk_context* ctx);

// Of the error at `index`, made while InstallJScriptErrors was in place: the
// JScript code of an error Duktape raised (S_OK for any other), and
// Duktape's own message for it ("" for any other).
HRESULT EngineErrorCode(duk_context* ctx, duk_idx_t index);
std::string EngineMessage(duk_context* ctx, duk_idx_t index);

}  // namespace vantry::script
