// stream_test_support.h: reading what a test's stream and error info hold.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "platform/base/wide_text.h"
#include "platform/com/bstr.h"
#include "platform/com/com_object.h"
#include "platform/com/com_ptr.h"
#include "platform/com/error_info.h"
#include "platform/com/stream.h"

namespace vantry::test_support {

// A file of ../shared/data/rtf, every byte; empty (and a test failure
// reported by the caller's check) when it cannot be read.
inline std::string ReadSharedRtfFile(const std::string& name) {
  std::ifstream file(std::string(VANTRY_SHARED_DIR) + "/data/rtf/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// A stream for tests that only read: a subclass writes Read, every other
// method answers E_NOTIMPL.
class ReadOnlyTestStream : public ComObject<IStream> {
 public:
  HRESULT STDMETHODCALLTYPE Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*,
                                   ULARGE_INTEGER*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Revert() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Clone(IStream**) override { return E_NOTIMPL; }
};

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
  std::u16string description = text != nullptr ? AsUtf16(text) : u"";
  SysFreeString(text);
  return description;
}

}  // namespace vantry::test_support
