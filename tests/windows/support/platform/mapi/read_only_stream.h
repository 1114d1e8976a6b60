// read_only_stream.h, Windows build: CreateReadOnlyStream of
// src/platform/mapi/read_only_stream.h for the module's tests: a read-only
// IStream over bytes held in memory. Read and Seek work; Write and SetSize
// fail with STG_E_ACCESSDENIED, as on a stream opened for reading.
#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "platform/com/stream.h"
#include "support/stream_test_support.h"

namespace vantry::mapi {

class TestReadOnlyStream final : public test_support::ReadOnlyTestStream {
 public:
  explicit TestReadOnlyStream(std::shared_ptr<const std::string> bytes)
      : bytes_(std::move(bytes)) {}

  HRESULT STDMETHODCALLTYPE Read(void* pv, ULONG cb, ULONG* pcbRead) override {
    const ULONGLONG left = position_ < bytes_->size() ? bytes_->size() - position_ : 0;
    const auto n = static_cast<ULONG>(std::min<ULONGLONG>(cb, left));
    if (n > 0) std::memcpy(pv, bytes_->data() + position_, n);
    position_ += n;
    if (pcbRead != nullptr) *pcbRead = n;
    return n < cb ? S_FALSE : S_OK;
  }
  HRESULT STDMETHODCALLTYPE Write(const void*, ULONG, ULONG*) override {
    return STG_E_ACCESSDENIED;
  }
  HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return STG_E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin,
                                 ULARGE_INTEGER* position) override {
    LONGLONG base = 0;
    if (origin == STREAM_SEEK_CUR) base = static_cast<LONGLONG>(position_);
    if (origin == STREAM_SEEK_END) base = static_cast<LONGLONG>(bytes_->size());
    if (origin > STREAM_SEEK_END) return STG_E_INVALIDFUNCTION;
    if (base + move.QuadPart < 0) return STG_E_INVALIDFUNCTION;
    position_ = static_cast<ULONGLONG>(base + move.QuadPart);
    if (position != nullptr) position->QuadPart = position_;
    return S_OK;
  }

 private:
  std::shared_ptr<const std::string> bytes_;
  ULONGLONG position_ = 0;
};

inline HRESULT CreateReadOnlyStream(std::shared_ptr<const std::string> bytes, IStream** stream) {
  if (bytes == nullptr || stream == nullptr) return E_INVALIDARG;
  return NewComObject<TestReadOnlyStream>(stream, std::move(bytes));
}

}  // namespace vantry::mapi
