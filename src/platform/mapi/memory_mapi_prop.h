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
// A compressed RTF property may instead be given by a source of its RTF
// (SetCompressedRtfSource): the source is asked when the property is opened,
// and the stream then compresses the RTF only if it is itself read
// (lazy_compressed_rtf.h), so a caller that decompresses it at once through
// WrapCompressedRTFStream never pays for the compression.
//
//   ComPtr<MemoryMapiProp> message = MakeComObject<MemoryMapiProp>();
//   message->SetBinaryProperty(PR_RTF_COMPRESSED, CompressRtf(rtf));
#pragma once

#include <functional>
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
  // The property's value is, at each OpenProperty, the RTF that `source`
  // then answers, compressed; none (MAPI_E_NOT_FOUND) when it answers null.
  // A source that raises std::bad_alloc makes the open fail with
  // MAPI_E_NOT_ENOUGH_MEMORY.
  using RtfSource = std::function<std::shared_ptr<const std::string>()>;
  void SetCompressedRtfSource(ULONG tag, RtfSource source);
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
  std::map<ULONG, RtfSource> rtf_sources_;
};

}  // namespace vantry::mapi
