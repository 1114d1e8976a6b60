// memory_mapi_prop.h: MemoryMapiProp, an IMAPIProp that holds binary
// properties in memory, by tag. The Outlook host gives each message one and
// stores the message's PR_RTF_COMPRESSED value in it.
//
// OpenProperty answers a binary property it holds with a read-only IStream
// over a snapshot of the value (a later SetBinaryProperty does not change
// streams already open):
// - MAPI_E_INVALID_PARAMETER for a null lpiid or lppUnk;
// - MAPI_E_UNKNOWN_FLAGS for flags other than MAPI_MODIFY, MAPI_CREATE,
//   MAPI_DEFERRED_ERRORS and MAPI_BEST_ACCESS;
// - MAPI_E_NO_ACCESS when asked to modify or create (the object is read-only
//   through MAPI; MAPI_BEST_ACCESS gives read access);
// - MAPI_E_INTERFACE_NOT_SUPPORTED for an interface other than IStream (or
//   its base ISequentialStream) or a tag whose type is not PT_BINARY;
// - MAPI_E_NOT_FOUND when the property is absent.
// The other IMAPIProp methods answer MAPI_E_NO_SUPPORT.
//
//   ComPtr<MemoryMapiProp> message = MakeComObject<MemoryMapiProp>();
//   message->SetBinaryProperty(PR_RTF_COMPRESSED, CompressRtf(rtf));
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/com/com_object.h"
#include "platform/mapi/mapi_prop.h"

namespace vantry::mapi {

class MemoryMapiProp : public ComObject<IMAPIProp> {
 public:
  MemoryMapiProp() = default;

  // Stores (replaces) a binary property's value.
  void SetBinaryProperty(ULONG tag, std::string value);
  void DeleteProperty(ULONG tag);

  HRESULT GetLastError(HRESULT, ULONG, LPMAPIERROR* lppMAPIError) override;
  HRESULT SaveChanges(ULONG) override { return MAPI_E_NO_SUPPORT; }
  HRESULT GetProps(LPSPropTagArray, ULONG, ULONG*, LPSPropValue*) override {
    return MAPI_E_NO_SUPPORT;
  }
  HRESULT GetPropList(ULONG, LPSPropTagArray*) override { return MAPI_E_NO_SUPPORT; }
  HRESULT OpenProperty(ULONG ulPropTag, LPCIID lpiid, ULONG ulInterfaceOptions, ULONG ulFlags,
                       LPUNKNOWN* lppUnk) override;
  HRESULT SetProps(ULONG, LPSPropValue, LPSPropProblemArray*) override { return MAPI_E_NO_SUPPORT; }
  HRESULT DeleteProps(LPSPropTagArray, LPSPropProblemArray*) override { return MAPI_E_NO_SUPPORT; }
  HRESULT CopyTo(ULONG, LPCIID, LPSPropTagArray, ULONG_PTR, LPMAPIPROGRESS, LPCIID, LPVOID, ULONG,
                 LPSPropProblemArray*) override {
    return MAPI_E_NO_SUPPORT;
  }
  HRESULT CopyProps(LPSPropTagArray, ULONG_PTR, LPMAPIPROGRESS, LPCIID, LPVOID, ULONG,
                    LPSPropProblemArray*) override {
    return MAPI_E_NO_SUPPORT;
  }
  HRESULT GetNamesFromIDs(LPSPropTagArray*, LPGUID, ULONG, ULONG*, LPMAPINAMEID**) override {
    return MAPI_E_NO_SUPPORT;
  }
  HRESULT GetIDsFromNames(ULONG, LPMAPINAMEID*, ULONG, LPSPropTagArray*) override {
    return MAPI_E_NO_SUPPORT;
  }

 private:
  std::map<ULONG, std::shared_ptr<const std::string>> binary_;
};

}  // namespace vantry::mapi
