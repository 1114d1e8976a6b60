#include "platform/mapi/memory_mapi_prop.h"

#include <new>

#include "platform/com/stream.h"
#include "platform/mapi/lazy_compressed_rtf.h"
#include "platform/mapi/read_only_stream.h"

namespace vantry::mapi {
namespace {

constexpr ULONG kKnownOpenFlags = MAPI_MODIFY | MAPI_CREATE | MAPI_DEFERRED_ERRORS | MAPI_BEST_ACCESS;

}  // namespace

void MemoryMapiProp::SetBinaryProperty(ULONG tag, std::string value) {
  rtf_sources_.erase(tag);
  binary_[tag] = std::make_shared<const std::string>(std::move(value));
}

void MemoryMapiProp::SetCompressedRtfSource(ULONG tag, RtfSource source) {
  binary_.erase(tag);
  rtf_sources_[tag] = std::move(source);
}

void MemoryMapiProp::DeleteProperty(ULONG tag) {
  binary_.erase(tag);
  rtf_sources_.erase(tag);
}

HRESULT MemoryMapiProp::GetLastError(HRESULT, ULONG, LPMAPIERROR* lppMAPIError) {
  if (lppMAPIError == nullptr) return MAPI_E_INVALID_PARAMETER;
  *lppMAPIError = nullptr;  // no extended information
  return S_OK;
}

HRESULT MemoryMapiProp::OpenProperty(ULONG ulPropTag, LPCIID lpiid, ULONG, ULONG ulFlags,
                                     LPUNKNOWN* lppUnk) {
  if (lppUnk == nullptr || lpiid == nullptr) return MAPI_E_INVALID_PARAMETER;
  *lppUnk = nullptr;
  if ((ulFlags & ~kKnownOpenFlags) != 0) return MAPI_E_UNKNOWN_FLAGS;
  if ((ulFlags & MAPI_BEST_ACCESS) == 0 && (ulFlags & (MAPI_MODIFY | MAPI_CREATE)) != 0) {
    return MAPI_E_NO_ACCESS;
  }
  if (PROP_TYPE(ulPropTag) != PT_BINARY ||
      !(IsEqualGUID(*lpiid, IID_IStream) || IsEqualGUID(*lpiid, IID_ISequentialStream))) {
    return MAPI_E_INTERFACE_NOT_SUPPORTED;
  }
  IStream* stream = nullptr;
  HRESULT hr;
  if (const auto source = rtf_sources_.find(ulPropTag); source != rtf_sources_.end()) {
    std::shared_ptr<const std::string> rtf;
    try {
      rtf = source->second();
    } catch (const std::bad_alloc&) {
      return MAPI_E_NOT_ENOUGH_MEMORY;
    }
    if (rtf == nullptr) return MAPI_E_NOT_FOUND;
    hr = CreateLazyCompressedRtfStream(std::move(rtf), &stream);
  } else {
    const auto found = binary_.find(ulPropTag);
    if (found == binary_.end()) return MAPI_E_NOT_FOUND;
    hr = CreateReadOnlyStream(found->second, &stream);
  }
  if (FAILED(hr)) return hr;
  // IStream derives from ISequentialStream and IUnknown alone: one pointer serves all three.
  *lppUnk = stream;
  return S_OK;
}

}  // namespace vantry::mapi
