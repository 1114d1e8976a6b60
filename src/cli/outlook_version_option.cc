#include "cli/outlook_version_option.h"

#include <array>

#include "cli/command.h"
#include "platform/text/string_convert.h"

namespace vantry::cli {
namespace {

struct Known {
  std::string_view major;
  std::u16string_view version;  // a build of a service pack or update of it
};

constexpr std::array kKnown{
    Known{"9", u"9.0.0.8954"},        Known{"10", u"10.0.6626.0"},
    Known{"11", u"11.0.6568"},        Known{"12", u"12.0.6661.5003"},
    Known{"14", u"14.0.7268.5000"},   Known{"15", u"15.0.5023.1000"},
    Known{"16", u"16.0.17928.20114"},
};

bool IsVersionText(std::string_view value) {
  if (value.empty() || value.size() > 32 || value.front() == '.' || value.back() == '.') {
    return false;
  }
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '.' ? value[i - 1] == '.' : (c < '0' || c > '9')) return false;
  }
  return true;
}

}  // namespace

std::u16string OutlookVersionText(std::string_view value) {
  for (const Known& known : kKnown) {
    if (value == known.major) return std::u16string(known.version);
  }
  const std::size_t dot = value.find('.');
  if (dot != std::string_view::npos && IsVersionText(value)) {
    for (const Known& known : kKnown) {
      if (value.substr(0, dot) == known.major) return text::AnsiToUtf16(value);
    }
  }
  throw UsageError(
      "--outlook-version takes 9, 10, 11, 12, 14, 15 or 16, or a version text of "
      "one of them such as 16.0.17928.20114");
}

}  // namespace vantry::cli
