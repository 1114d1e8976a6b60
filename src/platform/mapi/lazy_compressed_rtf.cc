#include "platform/mapi/lazy_compressed_rtf.h"

#include <cstring>
#include <new>

#include "platform/com/stream_base.h"
#include "platform/mapi/compressed_rtf.h"

namespace vantry::mapi {
namespace {

// The RTF and, once made, its compressed bytes, shared by a stream and its
// clones.
struct LazyValue {
  std::shared_ptr<const std::string> rtf;
  std::shared_ptr<const std::string> compressed;

  const std::string& Compressed() {
    if (!compressed) compressed = std::make_shared<const std::string>(CompressRtf(*rtf));
    return *compressed;
  }
};

class LazyCompressedRtfStream final : public ReadOnlyStream {
 public:
  LazyCompressedRtfStream(std::shared_ptr<LazyValue> value, ULONGLONG position)
      : ReadOnlyStream(position), value_(std::move(value)) {}

  // What is read needs the compressed bytes: they are made first, and a
  // lack of memory for them is the call's failure.
  HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override {
    if (pcbRead != nullptr) *pcbRead = 0;
    if (const HRESULT hr = Compress(); FAILED(hr)) return hr;
    return ReadOnlyStream::Read(pv, cb, pcbRead);
  }
  HRESULT Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) override {
    if (const HRESULT hr = Compress(); FAILED(hr)) return hr;
    return ReadOnlyStream::Seek(dlibMove, dwOrigin, plibNewPosition);
  }
  HRESULT CopyTo(IStream* pstm, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead,
                 ULARGE_INTEGER* pcbWritten) override {
    if (const HRESULT hr = Compress(); FAILED(hr)) return hr;
    return ReadOnlyStream::CopyTo(pstm, cb, pcbRead, pcbWritten);
  }
  HRESULT Stat(STATSTG* pstatstg, DWORD grfStatFlag) override {
    if (pstatstg == nullptr) return STG_E_INVALIDPOINTER;
    if (grfStatFlag != STATFLAG_DEFAULT && grfStatFlag != STATFLAG_NONAME) return STG_E_INVALIDFLAG;
    if (const HRESULT hr = Compress(); FAILED(hr)) return hr;
    *pstatstg = STATSTG{};
    pstatstg->type = STGTY_STREAM;
    pstatstg->cbSize.QuadPart = value_->compressed->size();
    pstatstg->grfMode = STGM_READ;
    return S_OK;
  }
  HRESULT Clone(IStream** ppstm) override {
    if (ppstm == nullptr) return STG_E_INVALIDPOINTER;
    *ppstm = nullptr;
    if (const HRESULT hr = Compress(); FAILED(hr)) return hr;
    return NewComObject<LazyCompressedRtfStream>(ppstm, value_, position());
  }

  [[nodiscard]] std::shared_ptr<const std::string> UntouchedRtf() const {
    return position() == 0 ? value_->rtf : nullptr;
  }

 private:
  HRESULT Compress() {
    try {
      value_->Compressed();
      return S_OK;
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
  }
  // Called only after Compress.
  ULONGLONG StreamSize() const override { return value_->compressed->size(); }
  bool ReadAt(ULONGLONG at, ULONG n, void* out) override {
    std::memcpy(out, value_->compressed->data() + at, n);
    return true;
  }

  std::shared_ptr<LazyValue> value_;
};

}  // namespace

HRESULT CreateLazyCompressedRtfStream(std::shared_ptr<const std::string> rtf, IStream** stream) {
  if (stream == nullptr) return E_INVALIDARG;
  *stream = nullptr;
  if (rtf == nullptr) return E_INVALIDARG;
  try {
    auto value = std::make_shared<LazyValue>();
    value->rtf = std::move(rtf);
    return NewComObject<LazyCompressedRtfStream>(stream, std::move(value), 0);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

std::shared_ptr<const std::string> UncompressedRtfOf(IStream* stream) {
  const auto* lazy = dynamic_cast<const LazyCompressedRtfStream*>(stream);
  return lazy != nullptr ? lazy->UntouchedRtf() : nullptr;
}

}  // namespace vantry::mapi
