#include "platform/com/stream_base.h"

#include <algorithm>
#include <cstdint>

HRESULT SeekStreamPosition(LARGE_INTEGER move, DWORD origin, ULONGLONG current, ULONGLONG size,
                           ULONGLONG limit, ULONGLONG* position) {
  LONGLONG base;
  switch (origin) {
    case STREAM_SEEK_SET: base = 0; break;
    case STREAM_SEEK_CUR: base = static_cast<LONGLONG>(current); break;
    case STREAM_SEEK_END: base = static_cast<LONGLONG>(size); break;
    default: return STG_E_INVALIDFUNCTION;
  }
  const LONGLONG by = move.QuadPart;
  const auto most = static_cast<LONGLONG>(std::min<ULONGLONG>(limit, INT64_MAX));
  if (by < 0 ? base + by < 0 : by > most - base) return STG_E_INVALIDFUNCTION;
  *position = static_cast<ULONGLONG>(base + by);
  return S_OK;
}

HRESULT CopyStreamThroughRead(IStream* from, IStream* to, ULARGE_INTEGER cb,
                              ULARGE_INTEGER* pcbRead, ULARGE_INTEGER* pcbWritten) {
  if (pcbRead != nullptr) pcbRead->QuadPart = 0;
  if (pcbWritten != nullptr) pcbWritten->QuadPart = 0;
  if (to == nullptr) return STG_E_INVALIDPOINTER;
  ULONGLONG total_read = 0;
  ULONGLONG total_written = 0;
  BYTE chunk[4096];
  HRESULT hr = S_OK;
  while (total_read < cb.QuadPart) {
    const ULONG want =
        static_cast<ULONG>(std::min<ULONGLONG>(cb.QuadPart - total_read, sizeof chunk));
    ULONG n = 0;
    hr = from->Read(chunk, want, &n);
    if (FAILED(hr) || n == 0) break;
    total_read += n;
    ULONG written = 0;
    hr = to->Write(chunk, n, &written);
    total_written += written;
    if (FAILED(hr)) break;
  }
  if (pcbRead != nullptr) pcbRead->QuadPart = total_read;
  if (pcbWritten != nullptr) pcbWritten->QuadPart = total_written;
  return FAILED(hr) ? hr : S_OK;
}

HRESULT ReadOnlyStream::Read(void* pv, ULONG cb, ULONG* pcbRead) {
  if (pcbRead != nullptr) *pcbRead = 0;
  if (pv == nullptr) return STG_E_INVALIDPOINTER;
  const ULONGLONG size = StreamSize();
  const ULONG n =
      position_ < size ? static_cast<ULONG>(std::min<ULONGLONG>(cb, size - position_)) : 0;
  if (n == 0) return S_OK;
  if (!ReadAt(position_, n, pv)) return STG_E_READFAULT;
  position_ += n;
  if (pcbRead != nullptr) *pcbRead = n;
  return S_OK;
}

HRESULT ReadOnlyStream::Write(const void*, ULONG, ULONG* pcbWritten) {
  if (pcbWritten != nullptr) *pcbWritten = 0;
  return STG_E_ACCESSDENIED;
}

HRESULT ReadOnlyStream::Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin,
                             ULARGE_INTEGER* plibNewPosition) {
  ULONGLONG position = 0;
  const HRESULT hr =
      SeekStreamPosition(dlibMove, dwOrigin, position_, StreamSize(), INT64_MAX, &position);
  if (FAILED(hr)) return hr;
  position_ = position;
  if (plibNewPosition != nullptr) plibNewPosition->QuadPart = position_;
  return S_OK;
}

HRESULT ReadOnlyStream::SetSize(ULARGE_INTEGER) { return STG_E_ACCESSDENIED; }

HRESULT ReadOnlyStream::CopyTo(IStream* pstm, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead,
                               ULARGE_INTEGER* pcbWritten) {
  return CopyStreamThroughRead(this, pstm, cb, pcbRead, pcbWritten);
}

HRESULT ReadOnlyStream::Commit(DWORD) { return S_OK; }
HRESULT ReadOnlyStream::Revert() { return S_OK; }
HRESULT ReadOnlyStream::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) {
  return STG_E_INVALIDFUNCTION;
}
HRESULT ReadOnlyStream::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) {
  return STG_E_INVALIDFUNCTION;
}
