// registry_fuzz: random hive files through the loader, checking what must
// hold for every input:
//   - reading never crashes, hangs or grows past the limits;
//   - a text that reads is written back in a form that reads to the same
//     hive, and writing that again gives the same text (every byte kept);
//   - a text that fails names a line within the text.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/registry/hive.h"
#include "platform/registry/hive_text.h"

namespace {

using vantry::registry::FormatHive;
using vantry::registry::Hive;
using vantry::registry::HiveTextError;
using vantry::registry::ParseHive;

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Hive hive;
  HiveTextError error;
  if (!ParseHive(text, hive, error)) {
    Check(error.line >= 1 && error.line <= 1 + static_cast<std::size_t>(std::count(
                                                   text.begin(), text.end(), '\n')));
    Check(!error.message.empty());
    return 0;
  }
  const std::string written = FormatHive(hive);
  Hive again;
  Check(ParseHive(written, again, error));
  Check(again == hive);
  Check(FormatHive(again) == written);
  return 0;
}
