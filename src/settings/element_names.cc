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
  if (!MutableElementNames().empty()) return;
  // Built aside and put in whole: a list cut short by memory running out
  // would stay short for the life of the process (the next construction sees
  // it filled), and every lookup of a level past its end would read beyond it.
  using resources::StringTableText;
  std::vector<std::string> names;
  names.reserve(kLastLevelElement + 1);
  names.push_back(text::Utf16ToAnsi(StringTableText(resources::IDS_NON_QUOTED_TEXT)));
  const std::string level = text::Utf16ToAnsi(StringTableText(resources::IDS_QUOTING_LEVEL));
  for (int n = 1; n <= kLastLevelElement; ++n) {
    names.push_back(level + static_cast<char>('0' + n));
  }
  MutableElementNames().swap(names);
}

}  // namespace vantry::settings
