#include "cli/sniff_command.h"

#include <ostream>
#include <istream>
#include <stdexcept>
#include <string_view>

#include "cli/argument_reader.h"
#include "cli/input_file.h"
#include "cli/text_io.h"
#include "editor/body_format_sniffer.h"
#include "platform/com/com_bstr.h"
#include "platform/com/error_info.h"
#include "platform/com/hresult_meaning.h"
#include "platform/mapi/compressed_rtf.h"
#include "platform/mapi/read_only_stream.h"
#include "platform/mapi/wrap_compressed_rtf_stream.h"
#include "platform/storage/storage.h"
#include "platform/text/string_convert.h"

namespace vantry::cli {
namespace {

constexpr std::string_view kHelp =
    "usage: vantry sniff FILE...\n"
    "\n"
    "Tells for each file whether the message body is plain text, HTML or rich\n"
    "text, as the add-in does before it takes over a reply: from the \"fromtext\"\n"
    "or \"fromhtml\" word at the head of the RTF body. Prints one line per file:\n"
    "FILE: plain, FILE: html or FILE: rich. \"-\" reads standard input.\n"
    "\n"
    "A FILE may be\n"
    "  - an Outlook message (.msg, a compound file): its compressed RTF body\n"
    "    (PR_RTF_COMPRESSED) is read; a message without one is plain;\n"
    "  - a compressed RTF value as stored in PR_RTF_COMPRESSED (a file whose\n"
    "    header names the type LZFu or MELA in its bytes 8 to 11);\n"
    "  - an RTF file: \"{\\rtf\" after optional blanks.\n"
    "Files of more than 64 MiB are refused unread, and so is a compressed\n"
    "value whose header says it expands to more than 64 MiB.\n"
    "\n"
    "Errors go to standard error as \"vantry sniff: FILE: REASON\", one line\n"
    "per file: a file that cannot be read, a damaged message file, compressed\n"
    "RTF that is damaged (bad header, CRC or data, or cut short), and anything\n"
    "that is not RTF (an empty file, plain text). The other files are still\n"
    "sniffed. (The add-in itself leaves a message whose RTF body cannot be\n"
    "read to Outlook, and takes one without an RTF body as plain text.)\n"
    "\n"
    "options:\n"
    "  -h, --help  this text (--version: the version)\n"
    "\n"
    "exit status: 0 when every file was sniffed, 1 when one or more gave an\n"
    "error, 2 for bad usage.\n"
    "\n"
    "example: vantry sniff mail.msg body.lzfu\n";

constexpr char16_t kRtfStreamName[] = u"__substg1.0_10090102";

// Files read whole (values and RTF) are refused past this size.
constexpr std::size_t kMaxSniffFileSize = mapi::kMaxCompressedRtfValueSize;

// Where COMPTYPE stands in a compressed RTF header.
constexpr std::size_t kCompTypeOffset = 8;

// What an RTF file begins with, after optional blanks.
constexpr std::string_view kRtfStart = "{\\rtf";

// The compound file signature.
constexpr std::string_view kCompoundFileSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

class SniffError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The thread's error description, else `fallback`.
std::string DescribeFailure(std::string_view fallback) {
  ComPtr<IErrorInfo> info;
  if (GetErrorInfo(0, info.ReleaseAndGetAddressOf()) == S_OK) {
    ComBstr text;
    if (SUCCEEDED(info->GetDescription(text.ReleaseAndGetAddressOf())) && !text.View().empty()) {
      return vantry::text::Utf16ToUtf8(text.View());
    }
  }
  return std::string(fallback);
}

std::string DescribeFailure(HRESULT hr, std::string_view fallback) {
  return DescribeFailure(std::string(fallback) + " (error " + HResultCode(hr) + ")");
}

// Every byte of `in`, which `what` names in the error for one too large; a
// failed read raises its CommandError.
std::string ReadBounded(std::istream& in, std::string_view what) {
  std::string bytes;
  ReadUpTo(in, kMaxSniffFileSize, bytes);
  if (bytes.size() > kMaxSniffFileSize) throw SniffError(std::string(what) + " larger than 64 MiB");
  return bytes;
}

// The file's bytes; a file that cannot be opened or read raises the
// CommandError of InputFile, which names it.
std::string ReadFileBounded(const std::string& path) {
  InputFile file(path);
  return ReadBounded(file.stream(), "file");
}

// A compressed RTF value: its COMPTYPE is "LZFu" or "MELA". The rest of the
// header is not required to be sound, so that a value cut short, even inside
// its header, is reported as such instead of being read as RTF.
bool LooksCompressed(std::string_view bytes) {
  if (bytes.size() < kCompTypeOffset + 4) return false;
  std::uint32_t type = 0;
  for (int i = 3; i >= 0; --i) {
    type = type << 8 | static_cast<unsigned char>(bytes[kCompTypeOffset + i]);
  }
  return type == mapi::kCompressedRtfMagic || type == mapi::kUncompressedRtfMagic;
}

bool IsRtfBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Whether the stream begins with "{\rtf" after optional blanks; it is left
// at its start again.
bool BeginsAsRtf(IStream* rtf) {
  std::size_t matched = 0;
  for (;;) {
    char c = 0;
    ULONG n = 0;
    const HRESULT hr = rtf->Read(&c, 1, &n);
    if (FAILED(hr)) throw SniffError(DescribeFailure(hr, "cannot read the RTF"));
    if (n == 0) break;
    if (matched == 0 && IsRtfBlank(c)) continue;
    if (c != kRtfStart[matched]) break;
    if (++matched == kRtfStart.size()) break;
  }
  const HRESULT hr = rtf->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr);
  if (FAILED(hr)) throw SniffError(DescribeFailure(hr, "cannot read the RTF"));
  return matched == kRtfStart.size();
}

editor::BodyFormat SniffRtf(IStream* rtf, std::string_view what) {
  if (!BeginsAsRtf(rtf)) throw SniffError(std::string(what) + " is not RTF (no {\\rtf at its start)");
  return editor::BodyFormatSniffer(rtf).format();
}

editor::BodyFormat SniffCompressed(IStream* compressed) {
  SetErrorInfo(0, nullptr);
  ComPtr<IStream> rtf;
  const HRESULT hr = WrapCompressedRTFStream(compressed, 0, rtf.ReleaseAndGetAddressOf());
  if (FAILED(hr)) throw SniffError(DescribeFailure(hr, "cannot decompress the RTF"));
  return SniffRtf(rtf.Get(), "the decompressed body");
}

editor::BodyFormat SniffMessage(const std::u16string& path) {
  SetErrorInfo(0, nullptr);
  ComPtr<IStorage> message;
  HRESULT hr = StgOpenStorage(path.c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0,
                              message.ReleaseAndGetAddressOf());
  if (hr == STG_E_DOCFILECORRUPT) throw SniffError(DescribeFailure("damaged compound file"));
  if (FAILED(hr)) throw SniffError(DescribeFailure(hr, "cannot open the message"));
  ComPtr<IStream> compressed;
  hr = message->OpenStream(kRtfStreamName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0,
                           compressed.ReleaseAndGetAddressOf());
  if (hr == STG_E_FILENOTFOUND) return editor::BodyFormat::Plain;  // no RTF body
  if (FAILED(hr)) throw SniffError(DescribeFailure(hr, "cannot open the RTF body"));
  return SniffCompressed(compressed.Get());
}

editor::BodyFormat SniffBytes(std::string bytes) {
  if (bytes.empty()) throw SniffError("empty file, not RTF");
  auto shared = std::make_shared<const std::string>(std::move(bytes));
  const bool compressed = LooksCompressed(*shared);
  ComPtr<IStream> stream;
  if (FAILED(mapi::CreateReadOnlyStream(std::move(shared), stream.ReleaseAndGetAddressOf()))) {
    throw std::bad_alloc();
  }
  return compressed ? SniffCompressed(stream.Get()) : SniffRtf(stream.Get(), "the file");
}

// The bytes of an input that can be read only once (standard input, a
// pipe), which `source` names: a compound file cannot be opened from them.
editor::BodyFormat SniffStreamBytes(std::string bytes, std::string_view source) {
  if (bytes.starts_with(kCompoundFileSignature)) {
    throw SniffError("an Outlook message is read from a named file, not from " +
                     std::string(source));
  }
  return SniffBytes(std::move(bytes));
}

editor::BodyFormat SniffStandardInput(std::istream& in) {
  return SniffStreamBytes(ReadBounded(in, "input"), "standard input");
}

editor::BodyFormat SniffFile(const std::string& path_utf8) {
  const std::optional<std::u16string> path = vantry::text::Utf8ToUtf16(path_utf8);
  if (!path) throw SniffError("file name is not UTF-8");
  // Looking for a compound file opens the file once more.
  if (ReadsOnlyOnce(path_utf8)) return SniffStreamBytes(ReadFileBounded(path_utf8), "a pipe");
  if (StgIsStorageFile(path->c_str()) == S_OK) return SniffMessage(*path);
  return SniffBytes(ReadFileBounded(path_utf8));
}

std::string_view FormatName(editor::BodyFormat format) {
  switch (format) {
    case editor::BodyFormat::Plain: return "plain";
    case editor::BodyFormat::Html: return "html";
    case editor::BodyFormat::Rich: return "rich";
  }
  return "rich";
}

void Report(CommandIo& io, const std::string& file, std::string_view reason) {
  io.out.flush();  // the lines before it first, when both go to one terminal
  io.err << "vantry sniff: " << file << ": " << reason << "\n";
}

int RunSniff(CommandArgs args, CommandIo& io) {
  std::vector<std::string> files;
  ArgumentReader reader(args);
  while (!reader.Done()) {
    files.push_back(reader.Operand());
  }
  if (files.empty()) throw UsageError("sniff needs at least one FILE");
  int status = 0;
  for (const std::string& file : files) {
    try {
      const editor::BodyFormat format = file == "-" ? SniffStandardInput(io.in) : SniffFile(file);
      io.out << file << ": " << FormatName(format) << "\n";
    } catch (const SniffError& e) {
      Report(io, file, e.what());
      status = 1;
    } catch (const CommandError& e) {
      // A file that cannot be read names itself ("FILE: reason");
      // standard input does not.
      if (file == "-") {
        Report(io, file, e.what());
      } else {
        io.out.flush();
        io.err << "vantry sniff: " << e.what() << "\n";
      }
      status = 1;
    }
  }
  return status;
}

}  // namespace

const Command kSniffCommand = {
    "sniff",
    "tell plain-text, HTML and rich-text messages apart (.msg, compressed RTF, RTF)",
    kHelp,
    RunSniff,
};

}  // namespace vantry::cli
