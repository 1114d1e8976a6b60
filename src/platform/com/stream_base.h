// stream_base.h: what the platform's IStream objects share.
//
// SeekStreamPosition is IStream::Seek's arithmetic; CopyStreamThroughRead is
// CopyTo done with the source's own Read. ReadOnlyStream is the base of the
// streams that can only be read (a property's bytes, a compound file's
// stream): a subclass gives the size and reads at a position; Write and
// SetSize fail with STG_E_ACCESSDENIED as on a stream opened for reading,
// Commit and Revert do nothing, region locking is STG_E_INVALIDFUNCTION.
// Seeking past the end is allowed and reads nothing.
#pragma once

#include "platform/com/com_object.h"
#include "platform/com/stream.h"

// The position `move` from `origin` (current position `current`, size
// `size`); STG_E_INVALIDFUNCTION for an unknown origin, a position before the
// start or one beyond `limit`.
HRESULT SeekStreamPosition(LARGE_INTEGER move, DWORD origin, ULONGLONG current, ULONGLONG size,
                           ULONGLONG limit, ULONGLONG* position);

// Up to `cb` bytes read from `from` with Read and written to `to`.
HRESULT CopyStreamThroughRead(IStream* from, IStream* to, ULARGE_INTEGER cb,
                              ULARGE_INTEGER* pcbRead, ULARGE_INTEGER* pcbWritten);

class ReadOnlyStream : public ComObject<IStream> {
 public:
  HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override;
  HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override;
  HRESULT Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) override;
  HRESULT SetSize(ULARGE_INTEGER libNewSize) override;
  HRESULT CopyTo(IStream* pstm, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead,
                 ULARGE_INTEGER* pcbWritten) override;
  HRESULT Commit(DWORD grfCommitFlags) override;
  HRESULT Revert() override;
  HRESULT LockRegion(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType) override;
  HRESULT UnlockRegion(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType) override;

 protected:
  explicit ReadOnlyStream(ULONGLONG position) : position_(position) {}

  [[nodiscard]] virtual ULONGLONG StreamSize() const = 0;
  // Reads `n` bytes (all within the size) at `at` into `out`.
  virtual bool ReadAt(ULONGLONG at, ULONG n, void* out) = 0;

  [[nodiscard]] ULONGLONG position() const { return position_; }

 private:
  ULONGLONG position_;
};
