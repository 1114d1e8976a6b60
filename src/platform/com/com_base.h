// com_base.h: COM's per-thread start and end, task memory, and activation:
// the class objects a process registers and CoCreateInstance through them.
//
//   CoInitialize(nullptr);
//   DWORD cookie;
//   CoRegisterClassObject(kClass, factory.Get(), CLSCTX_INPROC_SERVER,
//                         REGCLS_MULTIPLEUSE, &cookie);
//   ComPtr<IFoo> foo;
//   CoCreateInstance(kClass, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(foo.GetAddressOf()));
//   CoRevokeClassObject(cookie);
//   CoUninitialize();
//
// Activation needs COM started on the calling thread (CO_E_NOTINITIALIZED
// otherwise). A class is looked up first among the registered class objects;
// the registry is the next step (see CoGetClassObject).
#pragma once

#include "platform/com/class_factory.h"

inline constexpr DWORD COINIT_MULTITHREADED = 0x0;
inline constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;
inline constexpr DWORD COINIT_DISABLE_OLE1DDE = 0x4;
inline constexpr DWORD COINIT_SPEED_OVER_MEMORY = 0x8;

inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
inline constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
inline constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
inline constexpr DWORD CLSCTX_REMOTE_SERVER = 0x10;
inline constexpr DWORD CLSCTX_INPROC = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER;
inline constexpr DWORD CLSCTX_ALL =
    CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;
inline constexpr DWORD CLSCTX_SERVER =
    CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;

inline constexpr DWORD REGCLS_SINGLEUSE = 0;
inline constexpr DWORD REGCLS_MULTIPLEUSE = 1;
inline constexpr DWORD REGCLS_MULTI_SEPARATE = 2;

// Starts COM on this thread: S_OK the first time, S_FALSE when already
// started in the same model, RPC_E_CHANGED_MODE in the other model. Each
// success needs a CoUninitialize.
HRESULT CoInitialize(LPVOID pvReserved);
HRESULT CoInitializeEx(LPVOID pvReserved, DWORD dwCoInit);
void CoUninitialize();

LPVOID CoTaskMemAlloc(SIZE_T cb);
void CoTaskMemFree(LPVOID pv);

// Registers a class object for the process; the table holds a reference to
// it until CoRevokeClassObject. A REGCLS_SINGLEUSE object serves one
// CoGetClassObject and is then withdrawn. E_INVALIDARG for null arguments or
// an unknown cookie.
HRESULT CoRegisterClassObject(REFCLSID rclsid, IUnknown* pUnk, DWORD dwClsContext, DWORD flags,
                              LPDWORD lpdwRegister);
HRESULT CoRevokeClassObject(DWORD dwRegister);

// The class object of `rclsid`, queried for `riid`: a registered class object
// whose context meets dwClsContext, else the registry's in-process server.
// REGDB_E_CLASSNOTREG when neither knows the class. pvServerInfo must be null.
HRESULT CoGetClassObject(REFCLSID rclsid, DWORD dwClsContext, LPVOID pvServerInfo, REFIID riid,
                         LPVOID* ppv);
// CoGetClassObject for IClassFactory, then CreateInstance. *ppv is null on
// every failure.
HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, REFIID riid,
                         LPVOID* ppv);
