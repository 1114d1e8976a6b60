// jscript_registration.h: makes the JScript engine available to
// CoCreateInstance(CLSID_JScript, ...).
//
//   CoInitialize(nullptr);
//   vantry::script::RegisterJScriptEngine();
//   ComPtr<IActiveScript> engine;
//   CoCreateInstance(CLSID_JScript, nullptr, CLSCTX_ALL, IID_PPV_ARGS(engine.GetAddressOf()));
//
// Registration is in-process (CoRegisterClassObject, multiple use, in-process
// server) and lasts until RevokeJScriptEngine; each engine it creates reads
// its limits from the registry (script_limits.h) as it is made.
#pragma once

#include "platform/script/activscp.h"

namespace vantry::script {

inline constexpr const char16_t* kJScriptProgId = u"JScript";

// Registers the class object once per process: S_OK, S_FALSE when it is
// already registered, or CoRegisterClassObject's failure (CO_E_NOTINITIALIZED
// before CoInitialize).
HRESULT RegisterJScriptEngine();
void RevokeJScriptEngine();

// The engine's class object, for a server's DllGetClassObject:
// CLASS_E_CLASSNOTAVAILABLE for any other class.
HRESULT JScriptGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv);

}  // namespace vantry::script
