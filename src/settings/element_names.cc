#include "settings/element_names.h"

#include "platform/text/string_convert.h"
#include "resources/string_table.h"

namespace vantry::settings {
namespace {

std::vector<std::string>& MutableElementNames() {
  static std::vector<std::string> names;
  return names;
}

}  // namespace

const std::vector<std::string>& ElementNames() { return MutableElementNames(); }

void BuildElementNames() {
  std::vector<std::string>& names = MutableElementNames();
  if (!names.empty()) return;
  using resources::StringTableText;
  names.push_back(text::Utf16ToAnsi(StringTableText(resources::IDS_NON_QUOTED_TEXT)));
  std::string level = text::Utf16ToAnsi(StringTableText(resources::IDS_QUOTING_LEVEL));
  for (int n = 1; n <= kLastLevelElement; ++n) {
    names.push_back(level + static_cast<char>('0' + n));
  }
}

}  // namespace vantry::settings
