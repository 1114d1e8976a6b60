// hglobal_stream.cc: the stream over a global memory block.
#include "platform/com/hglobal_stream.h"

#include <cstring>
#include <memory>
#include <new>

#include "platform/base/last_error.h"
#include "platform/com/com_object.h"
#include "platform/com/stream_base.h"

namespace {

// Streams stay within what a 32-bit ULONG size field can describe.
constexpr ULONGLONG kMaxStreamSize = 0x7FFFFFFFull;

// The block and the stream's size, shared by a stream and its clones.
struct SharedBlock {
  HGLOBAL handle = nullptr;
  bool delete_on_release = false;
  ULONGLONG size = 0;
  ~SharedBlock() {
    if (delete_on_release) GlobalFree(handle);
  }
};

// Locks the block for the span of one call.
class Locked {
 public:
  explicit Locked(HGLOBAL h) : h_(h), p_(static_cast<BYTE*>(GlobalLock(h))) {}
  ~Locked() {
    if (p_ != nullptr) GlobalUnlock(h_);
  }
  BYTE* get() const { return p_; }

 private:
  HGLOBAL h_;
  BYTE* p_;
};

// Identifies our streams to GetHGlobalFromStream without RTTI over COM.
struct IHGlobalStreamPrivate : IUnknown {
  static constexpr IID kIid =
      MakeGuid(0x5A3E4C21, 0x8B0D, 0x4F17, {0x9C, 0x62, 0x1D, 0x7E, 0x30, 0xA4, 0xB5, 0x98});
  using BaseInterface = IUnknown;
  virtual HGLOBAL Handle() = 0;
};

class HGlobalStream : public ComObject<IStream, IHGlobalStreamPrivate> {
 public:
  HGlobalStream(std::shared_ptr<SharedBlock> block, ULONGLONG position)
      : block_(std::move(block)), position_(position) {}

  HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override {
    if (pcbRead != nullptr) *pcbRead = 0;
    if (pv == nullptr) return STG_E_INVALIDPOINTER;
    ULONG n = 0;
    if (position_ < block_->size) {
      ULONGLONG left = block_->size - position_;
      n = static_cast<ULONG>(cb < left ? cb : left);
    }
    if (n > 0) {
      Locked data(block_->handle);
      if (data.get() == nullptr) return E_FAIL;
      std::memcpy(pv, data.get() + position_, n);
      position_ += n;
    }
    if (pcbRead != nullptr) *pcbRead = n;
    return S_OK;
  }

  HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override {
    if (pcbWritten != nullptr) *pcbWritten = 0;
    if (pv == nullptr) return STG_E_INVALIDPOINTER;
    if (cb == 0) return S_OK;
    ULONGLONG end = position_ + cb;
    if (end > kMaxStreamSize) return STG_E_MEDIUMFULL;
    if (end > block_->size) {
      HRESULT hr = Resize(end);
      if (FAILED(hr)) return hr;
    }
    Locked data(block_->handle);
    if (data.get() == nullptr) return E_FAIL;
    std::memcpy(data.get() + position_, pv, cb);
    position_ = end;
    if (pcbWritten != nullptr) *pcbWritten = cb;
    return S_OK;
  }

  HRESULT Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) override {
    // Never beyond any size a stream can have.
    ULONGLONG position = 0;
    const HRESULT hr = SeekStreamPosition(dlibMove, dwOrigin, position_, block_->size,
                                          kMaxStreamSize, &position);
    if (FAILED(hr)) return hr;
    position_ = position;
    if (plibNewPosition != nullptr) plibNewPosition->QuadPart = position_;
    return S_OK;
  }

  HRESULT SetSize(ULARGE_INTEGER libNewSize) override {
    if (libNewSize.QuadPart > kMaxStreamSize) return STG_E_MEDIUMFULL;
    if (libNewSize.QuadPart > block_->size) return Resize(libNewSize.QuadPart);
    block_->size = libNewSize.QuadPart;
    return S_OK;
  }

  HRESULT CopyTo(IStream* pstm, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead,
                 ULARGE_INTEGER* pcbWritten) override {
    return CopyStreamThroughRead(this, pstm, cb, pcbRead, pcbWritten);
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
    pstatstg->cbSize.QuadPart = block_->size;
    pstatstg->grfMode = STGM_READWRITE;
    return S_OK;
  }

  HRESULT Clone(IStream** ppstm) override {
    if (ppstm == nullptr) return STG_E_INVALIDPOINTER;
    *ppstm = nullptr;
    return NewComObject<HGlobalStream>(ppstm, block_, position_);
  }

  HGLOBAL Handle() override { return block_->handle; }

 private:
  // Grows the block to hold `size` bytes (with room to spare, so that small
  // writes do not reallocate every time) and zero-fills what lies between.
  HRESULT Resize(ULONGLONG size) {
    SIZE_T capacity = GlobalSize(block_->handle);
    // Bytes left beyond the size by an earlier SetSize must read as zeros.
    if (capacity > block_->size) {
      Locked data(block_->handle);
      ULONGLONG end = size < capacity ? size : capacity;
      if (data.get() != nullptr) std::memset(data.get() + block_->size, 0, end - block_->size);
    }
    if (size > capacity) {
      ULONGLONG grown = capacity + capacity / 2;
      ULONGLONG target = grown > size ? (grown < kMaxStreamSize ? grown : kMaxStreamSize) : size;
      HGLOBAL h = GlobalReAlloc(block_->handle, static_cast<SIZE_T>(target),
                                GMEM_MOVEABLE | GMEM_ZEROINIT);
      if (h == nullptr) return E_OUTOFMEMORY;
      block_->handle = h;
    }
    block_->size = size;
    return S_OK;
  }

  std::shared_ptr<SharedBlock> block_;
  ULONGLONG position_;
};

}  // namespace

HRESULT CreateStreamOnHGlobal(HGLOBAL hGlobal, BOOL fDeleteOnRelease, IStream** ppstm) {
  if (ppstm == nullptr) return E_INVALIDARG;
  *ppstm = nullptr;
  try {
    auto block = std::make_shared<SharedBlock>();
    if (hGlobal == nullptr) {
      hGlobal = GlobalAlloc(GMEM_MOVEABLE, 0);
      if (hGlobal == nullptr) return E_OUTOFMEMORY;
      block->size = 0;
    } else {
      SetLastError(ERROR_SUCCESS);
      SIZE_T size = GlobalSize(hGlobal);
      if (size == 0 && GetLastError() == ERROR_INVALID_HANDLE) return E_INVALIDARG;
      block->size = size;
    }
    block->handle = hGlobal;
    block->delete_on_release = fDeleteOnRelease != FALSE;
    *ppstm = MakeComObject<HGlobalStream>(std::move(block), 0).Detach();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT GetHGlobalFromStream(IStream* pstm, HGLOBAL* phglobal) {
  if (phglobal == nullptr) return E_INVALIDARG;
  *phglobal = nullptr;
  if (pstm == nullptr) return E_INVALIDARG;
  ComPtr<IHGlobalStreamPrivate> own;
  if (FAILED(pstm->QueryInterface(IID_PPV_ARGS(own.ReleaseAndGetAddressOf())))) return E_INVALIDARG;
  *phglobal = own->Handle();
  return S_OK;
}
