// msaddndr.h: _IDTExtensibility2, the interface through which an Office host
// connects a COM add-in, with its connect and disconnect modes.
//
// The host calls, in this order: OnConnection when it loads the add-in
// (ext_cm_Startup at start-up, ext_cm_AfterStartup when loaded later), then
// OnAddInsUpdate and OnStartupComplete; at its own shutdown OnBeginShutdown
// and OnDisconnection(ext_dm_HostShutdown); when the user unloads just this
// add-in, OnDisconnection(ext_dm_UserClosed).
//
//   ComPtr<_IDTExtensibility2> addin;
//   addin->OnConnection(application, ext_cm_Startup, addin_instance, &custom);
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/guid_util.h"

// The `custom` argument of every method is an array of variants. Arrays are
// not implemented here: the host passes a pointer to a null array, and an
// add-in reads nothing from it.
#if !defined(_WIN32)
struct SAFEARRAY;
#endif

// Enumerations are 32-bit with every value representable: a caller may
// pass any number.
enum ext_ConnectMode : LONG {
  ext_cm_AfterStartup = 0,
  ext_cm_Startup = 1,
  ext_cm_External = 2,
  ext_cm_CommandLine = 3,
};

enum ext_DisconnectMode : LONG {
  ext_dm_HostShutdown = 0,
  ext_dm_UserClosed = 1,
};

struct _IDTExtensibility2 : IDispatch {
  static constexpr IID kIid =
      MakeGuid(0xB65AD801, 0xABAF, 0x11D0, {0xBB, 0x8B, 0x00, 0xA0, 0xC9, 0x0F, 0x27, 0x44});
  using BaseInterface = IDispatch;

  virtual HRESULT STDMETHODCALLTYPE OnConnection(IDispatch* Application,
                                                 ext_ConnectMode ConnectMode, IDispatch* AddInInst,
                                                 SAFEARRAY** custom) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnDisconnection(ext_DisconnectMode RemoveMode,
                                                    SAFEARRAY** custom) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnAddInsUpdate(SAFEARRAY** custom) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnStartupComplete(SAFEARRAY** custom) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnBeginShutdown(SAFEARRAY** custom) = 0;

 protected:
  ~_IDTExtensibility2() = default;
};

inline constexpr IID IID__IDTExtensibility2 = _IDTExtensibility2::kIid;
