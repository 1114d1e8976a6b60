// msg_fuzz: random bytes as a compound file through StgOpenStorage: every
// storage is enumerated and opened, every stream read to its end (within a
// budget), and the RTF body of a message decompressed and sniffed.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "editor/body_format_sniffer.h"
#include "platform/com/com_base.h"
#include "platform/mapi/wrap_compressed_rtf_stream.h"
#include "platform/storage/storage.h"
#include "platform/text/string_convert.h"

namespace {

constexpr int kMaxDepth = 8;
constexpr ULONGLONG kMaxBytesRead = 1 << 22;
constexpr DWORD kChildMode = STGM_READ | STGM_SHARE_EXCLUSIVE;

void Walk(IStorage* storage, int depth, ULONGLONG& budget) {
  ComPtr<IEnumSTATSTG> elements;
  if (FAILED(storage->EnumElements(0, nullptr, 0, elements.ReleaseAndGetAddressOf()))) return;
  STATSTG stat;
  while (elements->Next(1, &stat, nullptr) == S_OK) {
    if (stat.type == STGTY_STORAGE && depth < kMaxDepth) {
      ComPtr<IStorage> child;
      if (SUCCEEDED(storage->OpenStorage(stat.pwcsName, nullptr, kChildMode, nullptr, 0,
                                         child.ReleaseAndGetAddressOf()))) {
        Walk(child.Get(), depth + 1, budget);
      }
    } else if (stat.type == STGTY_STREAM) {
      ComPtr<IStream> stream;
      if (SUCCEEDED(storage->OpenStream(stat.pwcsName, nullptr, kChildMode, 0,
                                        stream.ReleaseAndGetAddressOf()))) {
        char chunk[4096];
        ULONG n = 0;
        ULONGLONG total = 0;
        while (budget > 0 && SUCCEEDED(stream->Read(chunk, sizeof chunk, &n)) && n > 0) {
          total += n;
          budget -= std::min<ULONGLONG>(budget, n);
        }
        // A damaged file may hold two streams of one name, and OpenStream
        // gives the first: the stream read is held to its own size.
        STATSTG opened{};
        if (FAILED(stream->Stat(&opened, STATFLAG_NONAME)) || total > opened.cbSize.QuadPart) {
          std::abort();
        }
        if (std::u16string(stat.pwcsName) == u"__substg1.0_10090102") {
          LARGE_INTEGER start{};
          stream->Seek(start, STREAM_SEEK_SET, nullptr);
          ComPtr<IStream> rtf;
          if (SUCCEEDED(WrapCompressedRTFStream(stream.Get(), 0, rtf.ReleaseAndGetAddressOf()))) {
            const vantry::editor::BodyFormatSniffer sniffer(rtf.Get());
          }
        }
      }
    }
    CoTaskMemFree(stat.pwcsName);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // StgOpenStorage takes a file name: the input goes into a memory file.
  static const int fd = memfd_create("msg_fuzz", 0);
  if (fd < 0) std::abort();
  if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
  static const std::u16string path =
      vantry::text::AnsiToUtf16("/proc/self/fd/" + std::to_string(fd));
  ComPtr<IStorage> storage;
  if (StgOpenStorage(path.c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0,
                     storage.ReleaseAndGetAddressOf()) == S_OK) {
    ULONGLONG budget = kMaxBytesRead;
    Walk(storage.Get(), 0, budget);
  }
  return 0;
}
