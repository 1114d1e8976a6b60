// custom_ui_fuzz: customUI documents, as an add-in's GetCustomUI hands them
// to the Outlook host, through the formats library's reader, checking what
// must hold for every input:
//   - reading never crashes or hangs;
//   - a document is refused with a reason and no commands, or accepted
//     without one;
//   - a document accepted is of a namespace it was accepted under.
// The input is wrapped half the time in a customUI element of the 2009/07
// namespace, so that the fuzzer reaches the schema as well as the parser.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_input.h"
#include "platform/formats/formats_library.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vantry::formats;
  using vantry::fuzzing::Check;
  if (size == 0) return 0;
  const bool wrap = (data[0] & 1) != 0;
  std::string xml(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (wrap)
    xml = "<customUI xmlns=\"" + std::string(kCustomUi2009Uri) + "\">" + xml + "</customUI>";
  for (const unsigned accepted : {unsigned{kCustomUi2006}, kCustomUi2006 | kCustomUi2009}) {
    CustomUi ui;
    std::string error;
    const bool valid = CustomUiParser().Parse(xml, accepted, ui, error);
    Check(valid == error.empty());
    if (!valid) {
      Check(ui.commands.empty());
      continue;
    }
    Check((ui.name_space & accepted) != 0);
  }
  return 0;
}
