// stream_test_support.h: reading what a test's stream and error info hold.
#pragma once

#include <string>

#include "platform/com/bstr.h"
#include "platform/com/com_ptr.h"
#include "platform/com/error_info.h"
#include "platform/com/stream.h"

namespace vantry::test_support {

// Everything from the stream's current position to its end.
inline std::string ReadToEnd(IStream* stream) {
  std::string bytes;
  char chunk[333];
  ULONG n = 0;
  while (SUCCEEDED(stream->Read(chunk, sizeof chunk, &n)) && n > 0) bytes.append(chunk, n);
  return bytes;
}

// The description of the thread's error info, taking it; `none` without one.
inline std::u16string TakeErrorDescription(std::u16string none = u"") {
  ComPtr<IErrorInfo> info;
  if (GetErrorInfo(0, info.ReleaseAndGetAddressOf()) != S_OK) return none;
  BSTR text = nullptr;
  info->GetDescription(&text);
  std::u16string description = text != nullptr ? text : u"";
  SysFreeString(text);
  return description;
}

}  // namespace vantry::test_support
