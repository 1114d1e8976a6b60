// activscp.h: the Active Scripting interfaces through which a host runs a
// script engine, with their flags, states and error codes.
//
// IActiveScript        the engine: site, state, named items
// IActiveScriptParse   the engine's text entry: InitNew, ParseScriptText
// IActiveScriptSite    the host's side, called back by the engine
// IActiveScriptError   one script error, handed to IActiveScriptSite::OnScriptError
//
// IActiveScriptParse is the interface {BB1A2AE2-A4F9-11CF-8F20-00805F2CD064}
// (named IActiveScriptParse32 where both forms are declared), with a 32-bit
// source-context cookie; the 64-bit form is not provided.
//
//   ComPtr<IActiveScript> engine;
//   CoCreateInstance(CLSID_JScript, nullptr, CLSCTX_ALL, IID_PPV_ARGS(engine.GetAddressOf()));
//   engine->SetScriptSite(&site);
//   engine->AddNamedItem(u"My", SCRIPTITEM_ISVISIBLE | SCRIPTITEM_GLOBALMEMBERS);
//   ComPtr<IActiveScriptParse> parse;
//   engine.As(&parse);
//   ComVariant result;
//   parse->ParseScriptText(u"Subject + '!'", nullptr, nullptr, nullptr, 0, 0,
//                          SCRIPTTEXT_ISEXPRESSION, &result, nullptr);
#pragma once

#include "platform/com/dispatch.h"

enum SCRIPTSTATE : int {
  SCRIPTSTATE_UNINITIALIZED = 0,
  SCRIPTSTATE_STARTED = 1,
  SCRIPTSTATE_CONNECTED = 2,
  SCRIPTSTATE_DISCONNECTED = 3,
  SCRIPTSTATE_CLOSED = 4,
  SCRIPTSTATE_INITIALIZED = 5,
};

enum SCRIPTTHREADSTATE : int {
  SCRIPTTHREADSTATE_NOTINSCRIPT = 0,
  SCRIPTTHREADSTATE_RUNNING = 1,
};

using SCRIPTTHREADID = DWORD;
inline constexpr SCRIPTTHREADID SCRIPTTHREADID_CURRENT = static_cast<SCRIPTTHREADID>(-1);
inline constexpr SCRIPTTHREADID SCRIPTTHREADID_BASE = static_cast<SCRIPTTHREADID>(-2);
inline constexpr SCRIPTTHREADID SCRIPTTHREADID_ALL = static_cast<SCRIPTTHREADID>(-3);

// AddNamedItem flags.
inline constexpr DWORD SCRIPTITEM_ISVISIBLE = 0x00000002;
inline constexpr DWORD SCRIPTITEM_ISSOURCE = 0x00000004;
inline constexpr DWORD SCRIPTITEM_GLOBALMEMBERS = 0x00000008;
inline constexpr DWORD SCRIPTITEM_ISPERSISTENT = 0x00000040;
inline constexpr DWORD SCRIPTITEM_CODEONLY = 0x00000200;
inline constexpr DWORD SCRIPTITEM_NOCODE = 0x00000400;
inline constexpr DWORD SCRIPTITEM_ALL_FLAGS = SCRIPTITEM_ISVISIBLE | SCRIPTITEM_ISSOURCE |
                                              SCRIPTITEM_GLOBALMEMBERS | SCRIPTITEM_ISPERSISTENT |
                                              SCRIPTITEM_CODEONLY | SCRIPTITEM_NOCODE;

// GetItemInfo return mask.
inline constexpr DWORD SCRIPTINFO_IUNKNOWN = 0x00000001;
inline constexpr DWORD SCRIPTINFO_ITYPEINFO = 0x00000002;

// ParseScriptText flags.
inline constexpr DWORD SCRIPTTEXT_DELAYEXECUTION = 0x00000001;
inline constexpr DWORD SCRIPTTEXT_ISVISIBLE = 0x00000002;
inline constexpr DWORD SCRIPTTEXT_ISEXPRESSION = 0x00000020;
inline constexpr DWORD SCRIPTTEXT_ISPERSISTENT = 0x00000040;
inline constexpr DWORD SCRIPTTEXT_HOSTMANAGESSOURCE = 0x00000080;
inline constexpr DWORD SCRIPTTEXT_ALL_FLAGS = SCRIPTTEXT_DELAYEXECUTION | SCRIPTTEXT_ISVISIBLE |
                                              SCRIPTTEXT_ISEXPRESSION | SCRIPTTEXT_ISPERSISTENT |
                                              SCRIPTTEXT_HOSTMANAGESSOURCE;

// InterruptScriptThread flags.
inline constexpr DWORD SCRIPTINTERRUPT_DEBUG = 0x00000001;
inline constexpr DWORD SCRIPTINTERRUPT_RAISEEXCEPTION = 0x00000002;

// A script error that the engine handed to the site's OnScriptError, which
// accepted it; the same value is the unspecified syntax error of ParseScriptText.
inline constexpr HRESULT SCRIPT_E_REPORTED = MAKE_HRESULT_FROM_BITS(0x80020101);
inline constexpr HRESULT OLESCRIPT_E_SYNTAX = MAKE_HRESULT_FROM_BITS(0x80020101);
inline constexpr HRESULT SCRIPT_E_PROPAGATE = MAKE_HRESULT_FROM_BITS(0x80020102);

struct IActiveScriptError : IUnknown {
  static constexpr IID kIid =
      MakeGuid(0xEAE1BA61, 0xA4ED, 0x11CF, {0x8F, 0x20, 0x00, 0x80, 0x5F, 0x2C, 0xD0, 0x64});
  using BaseInterface = IUnknown;

  virtual HRESULT GetExceptionInfo(EXCEPINFO* pexcepinfo) = 0;
  virtual HRESULT GetSourcePosition(DWORD* pdwSourceContext, ULONG* pulLineNumber,
                                    LONG* plCharacterPosition) = 0;
  virtual HRESULT GetSourceLineText(BSTR* pbstrSourceLine) = 0;

 protected:
  ~IActiveScriptError() = default;
};

struct IActiveScriptSite : IUnknown {
  static constexpr IID kIid =
      MakeGuid(0xDB01A1E3, 0xA42B, 0x11CF, {0x8F, 0x20, 0x00, 0x80, 0x5F, 0x2C, 0xD0, 0x64});
  using BaseInterface = IUnknown;

  virtual HRESULT GetLCID(LCID* plcid) = 0;
  virtual HRESULT GetItemInfo(LPCOLESTR pstrName, DWORD dwReturnMask, IUnknown** ppiunkItem,
                              ITypeInfo** ppti) = 0;
  virtual HRESULT GetDocVersionString(BSTR* pbstrVersion) = 0;
  virtual HRESULT OnScriptTerminate(const VARIANT* pvarResult, const EXCEPINFO* pexcepinfo) = 0;
  virtual HRESULT OnStateChange(SCRIPTSTATE ssScriptState) = 0;
  virtual HRESULT OnScriptError(IActiveScriptError* pscripterror) = 0;
  virtual HRESULT OnEnterScript() = 0;
  virtual HRESULT OnLeaveScript() = 0;

 protected:
  ~IActiveScriptSite() = default;
};

struct IActiveScript : IUnknown {
  static constexpr IID kIid =
      MakeGuid(0xBB1A2AE1, 0xA4F9, 0x11CF, {0x8F, 0x20, 0x00, 0x80, 0x5F, 0x2C, 0xD0, 0x64});
  using BaseInterface = IUnknown;

  virtual HRESULT SetScriptSite(IActiveScriptSite* pass) = 0;
  virtual HRESULT GetScriptSite(REFIID riid, void** ppvObject) = 0;
  virtual HRESULT SetScriptState(SCRIPTSTATE ss) = 0;
  virtual HRESULT GetScriptState(SCRIPTSTATE* pssState) = 0;
  virtual HRESULT Close() = 0;
  virtual HRESULT AddNamedItem(LPCOLESTR pstrName, DWORD dwFlags) = 0;
  virtual HRESULT AddTypeLib(REFGUID rguidTypeLib, DWORD dwMajor, DWORD dwMinor,
                             DWORD dwFlags) = 0;
  virtual HRESULT GetScriptDispatch(LPCOLESTR pstrItemName, IDispatch** ppdisp) = 0;
  virtual HRESULT GetCurrentScriptThreadID(SCRIPTTHREADID* pstidThread) = 0;
  virtual HRESULT GetScriptThreadID(DWORD dwWin32ThreadId, SCRIPTTHREADID* pstidThread) = 0;
  virtual HRESULT GetScriptThreadState(SCRIPTTHREADID stidThread,
                                       SCRIPTTHREADSTATE* pstsState) = 0;
  virtual HRESULT InterruptScriptThread(SCRIPTTHREADID stidThread, const EXCEPINFO* pexcepinfo,
                                        DWORD dwFlags) = 0;
  virtual HRESULT Clone(IActiveScript** ppscript) = 0;

 protected:
  ~IActiveScript() = default;
};

struct IActiveScriptParse : IUnknown {
  static constexpr IID kIid =
      MakeGuid(0xBB1A2AE2, 0xA4F9, 0x11CF, {0x8F, 0x20, 0x00, 0x80, 0x5F, 0x2C, 0xD0, 0x64});
  using BaseInterface = IUnknown;

  virtual HRESULT InitNew() = 0;
  virtual HRESULT AddScriptlet(LPCOLESTR pstrDefaultName, LPCOLESTR pstrCode,
                               LPCOLESTR pstrItemName, LPCOLESTR pstrSubItemName,
                               LPCOLESTR pstrEventName, LPCOLESTR pstrDelimiter,
                               DWORD dwSourceContextCookie, ULONG ulStartingLineNumber,
                               DWORD dwFlags, BSTR* pbstrName, EXCEPINFO* pexcepinfo) = 0;
  virtual HRESULT ParseScriptText(LPCOLESTR pstrCode, LPCOLESTR pstrItemName,
                                  IUnknown* punkContext, LPCOLESTR pstrDelimiter,
                                  DWORD dwSourceContextCookie, ULONG ulStartingLineNumber,
                                  DWORD dwFlags, VARIANT* pvarResult, EXCEPINFO* pexcepinfo) = 0;

 protected:
  ~IActiveScriptParse() = default;
};

using IActiveScriptParse32 = IActiveScriptParse;

inline constexpr IID IID_IActiveScript = IActiveScript::kIid;
inline constexpr IID IID_IActiveScriptParse = IActiveScriptParse::kIid;
inline constexpr IID IID_IActiveScriptSite = IActiveScriptSite::kIid;
inline constexpr IID IID_IActiveScriptError = IActiveScriptError::kIid;

// The JScript engine's class, ProgID "JScript".
inline constexpr CLSID CLSID_JScript =
    MakeGuid(0xF414C260, 0x6AC0, 0x11CF, {0xB6, 0xD1, 0x00, 0xAA, 0x00, 0xBB, 0xBB, 0x58});
