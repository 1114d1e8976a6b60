#include "platform/mapi/wrap_compressed_rtf_stream.h"

#include <memory>
#include <new>
#include <string>

#include "platform/com/error_info.h"
#include "platform/com/error_info_util.h"
#include "platform/mapi/compressed_rtf.h"
#include "platform/mapi/lazy_compressed_rtf.h"
#include "platform/mapi/mapi_prop.h"
#include "platform/mapi/read_only_stream.h"

namespace {

using vantry::mapi::kMaxCompressedRtfValueSize;

constexpr ULONG kKnownWrapFlags = MAPI_MODIFY | STORE_UNCOMPRESSED_RTF;
constexpr ULONG kReadChunk = 64 * 1024;

HRESULT FailWithDescription(HRESULT hr, std::string_view text) {
  std::u16string wide(text.begin(), text.end());  // the descriptions are ASCII
  SetErrorDescription(wide.c_str());
  return hr;
}

// Every byte from the stream's position to its end; S_FALSE when there are
// more than `limit`.
HRESULT ReadBounded(IStream* stream, std::size_t limit, std::string& out) {
  std::string chunk(kReadChunk, '\0');
  for (;;) {
    ULONG n = 0;
    const HRESULT hr = stream->Read(chunk.data(), kReadChunk, &n);
    if (FAILED(hr)) return hr;
    if (n == 0) return S_OK;
    if (n > kReadChunk) return E_UNEXPECTED;
    if (out.size() + n > limit) return S_FALSE;
    out.append(chunk.data(), n);
  }
}

}  // namespace

HRESULT WrapCompressedRTFStream(LPSTREAM lpCompressedRTFStream, ULONG ulFlags,
                                LPSTREAM* lpUncompressedRTFStream) {
  if (lpUncompressedRTFStream == nullptr) return MAPI_E_INVALID_PARAMETER;
  *lpUncompressedRTFStream = nullptr;
  if (lpCompressedRTFStream == nullptr) return MAPI_E_INVALID_PARAMETER;
  if ((ulFlags & ~kKnownWrapFlags) != 0) return MAPI_E_UNKNOWN_FLAGS;
  if ((ulFlags & MAPI_MODIFY) != 0) return MAPI_E_NO_SUPPORT;
  try {
    // A value made from its RTF and not read yet decompresses to that RTF.
    if (std::shared_ptr<const std::string> rtf = vantry::mapi::UncompressedRtfOf(lpCompressedRTFStream)) {
      return vantry::mapi::CreateReadOnlyStream(std::move(rtf), lpUncompressedRTFStream);
    }
    std::string value;
    HRESULT hr = ReadBounded(lpCompressedRTFStream, kMaxCompressedRtfValueSize, value);
    if (FAILED(hr)) return hr;
    if (hr == S_FALSE) {
      return FailWithDescription(MAPI_E_NOT_ENOUGH_MEMORY, "compressed RTF over 64 MiB");
    }
    vantry::mapi::DecompressedRtf result = vantry::mapi::DecompressRtf(value);
    if (result.Error != vantry::mapi::CompressedRtfError::None) {
      // A value that would expand past the bound is refused like one
      // that is too large itself.
      const HRESULT code = result.Error == vantry::mapi::CompressedRtfError::TooLarge
                               ? MAPI_E_NOT_ENOUGH_MEMORY
                               : MAPI_E_CORRUPT_DATA;
      return FailWithDescription(code, vantry::mapi::DescribeCompressedRtfError(result.Error));
    }
    return vantry::mapi::CreateReadOnlyStream(
        std::make_shared<const std::string>(std::move(result.Rtf)), lpUncompressedRTFStream);
  } catch (const std::bad_alloc&) {
    return MAPI_E_NOT_ENOUGH_MEMORY;
  }
}
