// outlook_version.h: Outlook's version number, filled at connection from the
// application's Version text; never stored.
#pragma once

#include <cstdint>

namespace vantry::settings {

struct OutlookVersion {
  std::uint32_t Major = 0;
  std::uint32_t Minor = 0;
  std::uint32_t Build = 0;
  std::uint32_t Revision = 0;

  friend bool operator==(const OutlookVersion&, const OutlookVersion&) = default;
};

}  // namespace vantry::settings
