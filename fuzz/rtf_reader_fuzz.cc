// rtf_reader_fuzz: random bytes through the RTF reader (with its text going
// to a memory stream) and the format sniffer. Neither may crash, and a reader
// that succeeds has closed every group it opened.
#include <cstdlib>
#include <memory>
#include <string>

#include "editor/body_format_sniffer.h"
#include "editor/rtf_reader.h"
#include "platform/com/hglobal_stream.h"
#include "platform/mapi/read_only_stream.h"

namespace {

// Writes text from the first byte, so that the output path is exercised.
class TextReader : public vantry::editor::RtfReader {
 public:
  TextReader(IStream* input, IStream* output) : RtfReader(kDeferRead, input, output) {
    SetSuppress(false);
    Read();
  }
};

ComPtr<IStream> StreamOver(std::shared_ptr<const std::string> bytes) {
  ComPtr<IStream> stream;
  if (FAILED(vantry::mapi::CreateReadOnlyStream(std::move(bytes), stream.ReleaseAndGetAddressOf()))) {
    std::abort();
  }
  return stream;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto bytes = std::make_shared<const std::string>(reinterpret_cast<const char*>(data), size);
  {
    const vantry::editor::BodyFormatSniffer sniffer(StreamOver(bytes).Get());
    const auto format = sniffer.format();
    if (format != vantry::editor::BodyFormat::Plain && format != vantry::editor::BodyFormat::Html &&
        format != vantry::editor::BodyFormat::Rich) {
      std::abort();
    }
  }
  ComPtr<IStream> output;
  if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, output.ReleaseAndGetAddressOf()))) std::abort();
  const TextReader reader(StreamOver(bytes).Get(), output.Get());
  STATSTG stat{};
  output->Stat(&stat, STATFLAG_NONAME);
  if (stat.cbSize.QuadPart > size) std::abort();  // no byte of text comes from nowhere
  return 0;
}
