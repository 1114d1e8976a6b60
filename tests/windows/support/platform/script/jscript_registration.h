// jscript_registration.h, Windows build: the module's tests create JScript
// through CoCreateInstance(CLSID_JScript) as on our platform, and here the
// system's engine answers, registered with Windows itself.
#pragma once

#include "platform/com/hresult.h"

namespace vantry::script {

inline HRESULT RegisterJScriptEngine() { return S_OK; }

}  // namespace vantry::script
