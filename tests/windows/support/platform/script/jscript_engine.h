// jscript_engine.h, Windows build: what the module's tests take from
// src/platform/script/jscript_engine.h when the engine is the system's:
// JScript's own error numbers, as it reports them (0x800A0000 | number).
#pragma once

#include "platform/com/hresult.h"

namespace vantry::script {

constexpr HRESULT JScriptErrorCode(unsigned number) {
  return static_cast<HRESULT>(0x800A0000u | number);
}

inline constexpr HRESULT kJScriptSyntaxError = JScriptErrorCode(1002);
inline constexpr HRESULT kJScriptObjectExpected = JScriptErrorCode(5007);
inline constexpr HRESULT kJScriptUndefinedName = JScriptErrorCode(5009);

}  // namespace vantry::script
