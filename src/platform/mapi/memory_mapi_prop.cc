#include "platform/mapi/memory_mapi_prop.h"

#include <new>

#include "platform/com/stream.h"
#include "platform/mapi/read_only_stream.h"

namespace vantry::mapi {
namespace {

constexpr ULONG kKnownOpenFlags = MAPI_MODIFY | MAPI_CREATE | MAPI_DEFERRED_ERRORS | MAPI_BEST_ACCESS;

}  // namespace

void MemoryMapiProp::SetBinaryProperty(ULONG tag, std::string value) {
  binary_[tag] = std::make_shared<const std::string>(std::move(value));
}

void MemoryMapiProp::DeleteProperty(ULONG tag) { binary_.erase(tag); }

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
  const auto found = binary_.find(ulPropTag);
  if (found == binary_.end()) return MAPI_E_NOT_FOUND;
  IStream* stream = nullptr;
  const HRESULT hr = CreateReadOnlyStream(found->second, &stream);
  if (FAILED(hr)) return hr;
  // IStream derives from ISequentialStream and IUnknown alone: one pointer serves all three.
  *lppUnk = stream;
  return S_OK;
}

}  // namespace vantry::mapi
