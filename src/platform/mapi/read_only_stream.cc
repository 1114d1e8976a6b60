#include "platform/mapi/read_only_stream.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/com/com_object.h"

namespace vantry::mapi {
namespace {

class ReadOnlyStream : public ComObject<IStream> {
 public:
  ReadOnlyStream(std::shared_ptr<const std::string> bytes, ULONGLONG position)
      : bytes_(std::move(bytes)), position_(position) {}

  HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override {
    if (pcbRead != nullptr) *pcbRead = 0;
    if (pv == nullptr) return STG_E_INVALIDPOINTER;
    const ULONGLONG size = bytes_->size();
    const ULONG n = position_ < size ? static_cast<ULONG>(std::min<ULONGLONG>(cb, size - position_)) : 0;
    if (n == 1) {
      *static_cast<char*>(pv) = (*bytes_)[position_];  // the RTF reader's one-byte reads
    } else if (n > 0) {
      std::memcpy(pv, bytes_->data() + position_, n);
    }
    position_ += n;
    if (pcbRead != nullptr) *pcbRead = n;
    return S_OK;
  }

  HRESULT Write(const void*, ULONG, ULONG* pcbWritten) override {
    if (pcbWritten != nullptr) *pcbWritten = 0;
    return STG_E_ACCESSDENIED;
  }

  HRESULT Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) override {
    LONGLONG base;
    switch (dwOrigin) {
      case STREAM_SEEK_SET: base = 0; break;
      case STREAM_SEEK_CUR: base = static_cast<LONGLONG>(position_); break;
      case STREAM_SEEK_END: base = static_cast<LONGLONG>(bytes_->size()); break;
      default: return STG_E_INVALIDFUNCTION;
    }
    const LONGLONG move = dlibMove.QuadPart;
    if (move < 0 ? base + move < 0 : move > INT64_MAX - base) return STG_E_INVALIDFUNCTION;
    position_ = static_cast<ULONGLONG>(base + move);
    if (plibNewPosition != nullptr) plibNewPosition->QuadPart = position_;
    return S_OK;
  }

  HRESULT SetSize(ULARGE_INTEGER) override { return STG_E_ACCESSDENIED; }

  HRESULT CopyTo(IStream* pstm, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead,
                 ULARGE_INTEGER* pcbWritten) override {
    if (pcbRead != nullptr) pcbRead->QuadPart = 0;
    if (pcbWritten != nullptr) pcbWritten->QuadPart = 0;
    if (pstm == nullptr) return STG_E_INVALIDPOINTER;
    const ULONGLONG size = bytes_->size();
    const ULONGLONG available = position_ < size ? size - position_ : 0;
    // One Write call takes at most a ULONG.
    const ULONG n = static_cast<ULONG>(std::min<ULONGLONG>({cb.QuadPart, available, 0xFFFFFFFFu}));
    ULONG written = 0;
    const HRESULT hr = n > 0 ? pstm->Write(bytes_->data() + position_, n, &written) : S_OK;
    position_ += n;
    if (pcbRead != nullptr) pcbRead->QuadPart = n;
    if (pcbWritten != nullptr) pcbWritten->QuadPart = written;
    return FAILED(hr) ? hr : S_OK;
  }

  HRESULT Commit(DWORD) override { return S_OK; }
  HRESULT Revert() override { return S_OK; }
  HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
  HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
    return STG_E_INVALIDFUNCTION;
  }

  HRESULT Stat(STATSTG* pstatstg, DWORD grfStatFlag) override {
    if (pstatstg == nullptr) return STG_E_INVALIDPOINTER;
    if (grfStatFlag != STATFLAG_DEFAULT && grfStatFlag != STATFLAG_NONAME) return STG_E_INVALIDFLAG;
    *pstatstg = STATSTG{};
    pstatstg->type = STGTY_STREAM;  // a memory stream has no name
    pstatstg->cbSize.QuadPart = bytes_->size();
    pstatstg->grfMode = STGM_READ;
    return S_OK;
  }

  HRESULT Clone(IStream** ppstm) override {
    if (ppstm == nullptr) return STG_E_INVALIDPOINTER;
    *ppstm = nullptr;
    try {
      *ppstm = MakeComObject<ReadOnlyStream>(bytes_, position_).Detach();
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
    return S_OK;
  }

 private:
  std::shared_ptr<const std::string> bytes_;
  ULONGLONG position_;
};

}  // namespace

HRESULT CreateReadOnlyStream(std::shared_ptr<const std::string> bytes, IStream** stream) {
  if (stream == nullptr) return E_INVALIDARG;
  *stream = nullptr;
  if (bytes == nullptr) return E_INVALIDARG;
  try {
    *stream = MakeComObject<ReadOnlyStream>(std::move(bytes), 0).Detach();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

}  // namespace vantry::mapi
