// eml_fuzz: random bytes as an Internet message through the .eml loader
// (GMime, and libxml2 for an HTML body), and, when they start as an mbox
// does, as an mbox through the folder loader. A damaged message must fail
// with MailFileError (or, in a folder, be reported); a message that loads
// must give an RTF body (the one Outlook makes of its HTML or text) that
// compresses and decompresses back exactly.
#include <sys/mman.h>
#include <unistd.h>

#include <string>

#include "fuzz_input.h"
#include "platform/mapi/compressed_rtf.h"
#include "platform/outlook/eml_file.h"
#include "platform/outlook/item_rtf.h"
#include "platform/outlook/mail_file.h"
#include "platform/outlook/mail_folder.h"

namespace {

using vantry::fuzzing::Check;

void CheckMessage(const vantry::outlook::MailMessage& message) {
  const std::shared_ptr<const std::string> rtf =
      vantry::outlook::MadeRtfBody(message.body, message.html);
  if (!rtf) return;  // plain text too long for an RTF body: it has none
  const vantry::mapi::DecompressedRtf back =
      vantry::mapi::DecompressRtf(vantry::mapi::CompressRtf(*rtf));
  Check(back.Error == vantry::mapi::CompressedRtfError::None && back.Rtf == *rtf);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    CheckMessage(vantry::outlook::ParseEml(bytes, "fuzz.eml"));
  } catch (const vantry::outlook::MailFileError&) {
  }
  if (bytes.starts_with("From ")) {
    static const int fd = memfd_create("eml_fuzz", 0);
    Check(fd >= 0);
    Check(ftruncate(fd, 0) == 0 && pwrite(fd, data, size, 0) == static_cast<ssize_t>(size));
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);
    try {
      // Every message but a damaged one is read; a damaged one is said once.
      vantry::outlook::ForEachMboxMessage(
          path, CheckMessage, [](std::size_t, const vantry::outlook::MailFileError&) {});
    } catch (const vantry::outlook::MailFileError&) {
    }
  }
  return 0;
}
