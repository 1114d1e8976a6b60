#include "platform/storage/gsf_stream.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/com/com_base.h"
#include "platform/com/com_object.h"
#include "platform/storage/storage.h"

namespace vantry::storage {
namespace {

class GsfStream : public ComObject<IStream> {
 public:
  GsfStream(GsfEntry entry, std::u16string name, ULONGLONG position)
      : entry_(std::move(entry)), name_(std::move(name)), size_(entry_.Size()), position_(position) {}

  HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override {
    if (pcbRead != nullptr) *pcbRead = 0;
    if (pv == nullptr) return STG_E_INVALIDPOINTER;
    const ULONG n = position_ < size_ ? static_cast<ULONG>(std::min<ULONGLONG>(cb, size_ - position_)) : 0;
    if (n == 0) return S_OK;
    if (!entry_.ReadAt(position_, n, pv)) return STG_E_READFAULT;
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
      case STREAM_SEEK_END: base = static_cast<LONGLONG>(size_); break;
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
    ULONGLONG total_read = 0, total_written = 0;
    BYTE chunk[4096];
    HRESULT hr = S_OK;
    while (total_read < cb.QuadPart) {
      const ULONG want = static_cast<ULONG>(std::min<ULONGLONG>(cb.QuadPart - total_read, sizeof chunk));
      ULONG n = 0;
      hr = Read(chunk, want, &n);
      if (FAILED(hr) || n == 0) break;
      total_read += n;
      ULONG written = 0;
      hr = pstm->Write(chunk, n, &written);
      total_written += written;
      if (FAILED(hr)) break;
    }
    if (pcbRead != nullptr) pcbRead->QuadPart = total_read;
    if (pcbWritten != nullptr) pcbWritten->QuadPart = total_written;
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
    if (grfStatFlag == STATFLAG_DEFAULT) {
      pstatstg->pwcsName = CoTaskMemString(name_);
      if (pstatstg->pwcsName == nullptr) return STG_E_INSUFFICIENTMEMORY;
    }
    pstatstg->type = STGTY_STREAM;
    pstatstg->cbSize.QuadPart = size_;
    pstatstg->grfMode = STGM_READ | STGM_SHARE_EXCLUSIVE;
    return S_OK;
  }

  HRESULT Clone(IStream** ppstm) override {
    if (ppstm == nullptr) return STG_E_INVALIDPOINTER;
    *ppstm = nullptr;
    try {
      *ppstm = MakeComObject<GsfStream>(entry_, name_, position_).Detach();
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
    return S_OK;
  }

 private:
  GsfEntry entry_;
  std::u16string name_;
  ULONGLONG size_;
  ULONGLONG position_;
};

}  // namespace

LPOLESTR CoTaskMemString(const std::u16string& name) {
  auto* copy = static_cast<LPOLESTR>(CoTaskMemAlloc((name.size() + 1) * sizeof(OLECHAR)));
  if (copy == nullptr) return nullptr;
  std::copy(name.begin(), name.end(), copy);
  copy[name.size()] = 0;
  return copy;
}

HRESULT CreateGsfStream(GsfEntry entry, std::u16string name, IStream** stream) {
  if (stream == nullptr) return STG_E_INVALIDPOINTER;
  *stream = nullptr;
  try {
    *stream = MakeComObject<GsfStream>(std::move(entry), std::move(name), 0).Detach();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

}  // namespace vantry::storage
