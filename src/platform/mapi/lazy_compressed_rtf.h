// lazy_compressed_rtf.h: a PR_RTF_COMPRESSED value known by its RTF, as a
// read-only stream whose bytes (the RTF compressed, CompressRtf) are made
// only when something reads them: the first Read, Seek, Stat, CopyTo or
// Clone. WrapCompressedRTFStream, given such a stream that is still at its
// start, takes the RTF as it is: a value that is only ever decompressed is
// never compressed. Otherwise it is a read-only stream like the one of
// read_only_stream.h.
//
//   ComPtr<IStream> value;
//   CreateLazyCompressedRtfStream(std::make_shared<const std::string>(rtf),
//                                 value.ReleaseAndGetAddressOf());
//   UncompressedRtfOf(value.Get());   // the rtf, until value is read
#pragma once

#include <memory>
#include <string>

#include "platform/com/stream.h"

namespace vantry::mapi {

// E_INVALIDARG for a null `rtf` or `stream`, E_OUTOFMEMORY.
HRESULT CreateLazyCompressedRtfStream(std::shared_ptr<const std::string> rtf, IStream** stream);

// The RTF of a stream that CreateLazyCompressedRtfStream made, while its
// position is at its start; null for any other stream.
std::shared_ptr<const std::string> UncompressedRtfOf(IStream* stream);

}  // namespace vantry::mapi
