#include "platform/mapi/read_only_stream.h"

#include <cstring>
#include <new>

#include "platform/com/stream_base.h"

namespace vantry::mapi {
namespace {

class BytesStream : public ReadOnlyStream {
 public:
  BytesStream(std::shared_ptr<const std::string> bytes, ULONGLONG position)
      : ReadOnlyStream(position), bytes_(std::move(bytes)) {}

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
    return NewComObject<BytesStream>(ppstm, bytes_, position());
  }

 private:
  ULONGLONG StreamSize() const override { return bytes_->size(); }
  bool ReadAt(ULONGLONG at, ULONG n, void* out) override {
    if (n == 1) {
      *static_cast<char*>(out) = (*bytes_)[at];  // the RTF reader's one-byte reads
    } else {
      std::memcpy(out, bytes_->data() + at, n);
    }
    return true;
  }

  std::shared_ptr<const std::string> bytes_;
};

}  // namespace

HRESULT CreateReadOnlyStream(std::shared_ptr<const std::string> bytes, IStream** stream) {
  if (stream == nullptr) return E_INVALIDARG;
  *stream = nullptr;
  if (bytes == nullptr) return E_INVALIDARG;
  return NewComObject<BytesStream>(stream, std::move(bytes), 0);
}

}  // namespace vantry::mapi
