// read_only_stream.h: a read-only IStream over bytes held in memory, the
// stream that OpenProperty hands out for a binary property and that
// WrapCompressedRTFStream hands out for the uncompressed RTF.
//
// Read, Seek, Stat and Clone work as on any stream (clones share the bytes
// and have their own position; seeking past the end is allowed and reads
// nothing). Write and SetSize fail with STG_E_ACCESSDENIED, as on a stream
// opened for reading; CopyTo copies what Read gives; Commit and Revert do
// nothing; region locking is STG_E_INVALIDFUNCTION.
//
//   ComPtr<IStream> s;
//   CreateReadOnlyStream(std::make_shared<const std::string>("abc"), s.ReleaseAndGetAddressOf());
#pragma once

#include <memory>
#include <string>

#include "platform/com/stream.h"

namespace vantry::mapi {

// E_INVALIDARG for a null `bytes` or `stream`, E_OUTOFMEMORY.
HRESULT CreateReadOnlyStream(std::shared_ptr<const std::string> bytes, IStream** stream);

}  // namespace vantry::mapi
