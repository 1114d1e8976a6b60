// mapi_prop.h: IMAPIProp, the MAPI property interface, with property tags and
// the OpenProperty flags.
//
// A property tag holds the property's identifier in its high word and its
// type in its low word: PR_RTF_COMPRESSED is identifier 0x1009, type
// PT_BINARY. OpenProperty gives a property as an object; for a binary
// property that object is an IStream:
//
//   ComPtr<IStream> stream;
//   prop->OpenProperty(PR_RTF_COMPRESSED, &IID_IStream, 0, 0,
//                      reinterpret_cast<LPUNKNOWN*>(stream.ReleaseAndGetAddressOf()));
//
// The types of the other methods' arguments are named so that IMAPIProp keeps
// its slots; objects here answer those methods with MAPI_E_NO_SUPPORT.
#pragma once

#include "platform/com/unknwn.h"
#include "platform/mapi/mapi_error.h"

struct MAPIERROR;
struct SPropValue;
struct SPropTagArray;
struct SPropProblemArray;
struct IMAPIProgress;
struct MAPINAMEID;

using LPMAPIERROR = MAPIERROR*;
using LPSPropValue = SPropValue*;
using LPSPropTagArray = SPropTagArray*;
using LPSPropProblemArray = SPropProblemArray*;
using LPMAPIPROGRESS = IMAPIProgress*;
using LPMAPINAMEID = MAPINAMEID*;
using LPCIID = const IID*;
using LPGUID = GUID*;

inline constexpr ULONG PT_UNSPECIFIED = 0x0000;
inline constexpr ULONG PT_STRING8 = 0x001E;
inline constexpr ULONG PT_UNICODE = 0x001F;
inline constexpr ULONG PT_BINARY = 0x0102;
inline constexpr ULONG PT_OBJECT = 0x000D;

constexpr ULONG PROP_TAG(ULONG type, ULONG id) { return (id << 16) | type; }
constexpr ULONG PROP_TYPE(ULONG tag) { return tag & 0xFFFF; }
constexpr ULONG PROP_ID(ULONG tag) { return tag >> 16; }

inline constexpr ULONG PR_RTF_COMPRESSED = PROP_TAG(PT_BINARY, 0x1009);

// OpenProperty's ulFlags.
inline constexpr ULONG MAPI_MODIFY = 0x00000001;
inline constexpr ULONG MAPI_CREATE = 0x00000002;
inline constexpr ULONG MAPI_DEFERRED_ERRORS = 0x00000008;
inline constexpr ULONG MAPI_BEST_ACCESS = 0x00000010;

struct IMAPIProp : IUnknown {
  static constexpr IID kIid =
      MakeGuid(0x00020303, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46});
  using BaseInterface = IUnknown;

  virtual HRESULT GetLastError(HRESULT hResult, ULONG ulFlags, LPMAPIERROR* lppMAPIError) = 0;
  virtual HRESULT SaveChanges(ULONG ulFlags) = 0;
  virtual HRESULT GetProps(LPSPropTagArray lpPropTagArray, ULONG ulFlags, ULONG* lpcValues,
                           LPSPropValue* lppPropArray) = 0;
  virtual HRESULT GetPropList(ULONG ulFlags, LPSPropTagArray* lppPropTagArray) = 0;
  virtual HRESULT OpenProperty(ULONG ulPropTag, LPCIID lpiid, ULONG ulInterfaceOptions,
                               ULONG ulFlags, LPUNKNOWN* lppUnk) = 0;
  virtual HRESULT SetProps(ULONG cValues, LPSPropValue lpPropArray,
                           LPSPropProblemArray* lppProblems) = 0;
  virtual HRESULT DeleteProps(LPSPropTagArray lpPropTagArray,
                              LPSPropProblemArray* lppProblems) = 0;
  virtual HRESULT CopyTo(ULONG ciidExclude, LPCIID rgiidExclude, LPSPropTagArray lpExcludeProps,
                         ULONG_PTR ulUIParam, LPMAPIPROGRESS lpProgress, LPCIID lpInterface,
                         LPVOID lpDestObj, ULONG ulFlags, LPSPropProblemArray* lppProblems) = 0;
  virtual HRESULT CopyProps(LPSPropTagArray lpIncludeProps, ULONG_PTR ulUIParam,
                            LPMAPIPROGRESS lpProgress, LPCIID lpInterface, LPVOID lpDestObj,
                            ULONG ulFlags, LPSPropProblemArray* lppProblems) = 0;
  virtual HRESULT GetNamesFromIDs(LPSPropTagArray* lppPropTags, LPGUID lpPropSetGuid,
                                  ULONG ulFlags, ULONG* lpcPropNames,
                                  LPMAPINAMEID** lpppPropNames) = 0;
  virtual HRESULT GetIDsFromNames(ULONG cPropNames, LPMAPINAMEID* lppPropNames, ULONG ulFlags,
                                  LPSPropTagArray* lppPropTags) = 0;

 protected:
  ~IMAPIProp() = default;
};

using LPMAPIPROP = IMAPIProp*;
inline constexpr IID IID_IMAPIProp = IMAPIProp::kIid;
