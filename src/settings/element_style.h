// element_style.h: the display style of one element (non-quoted text or one
// quoting level): font name, size and colour.
#pragma once

#include <string>

#include "platform/base/windef.h"

namespace vantry::settings {

struct ElementStyle {
  std::string FontName;  // ANSI face name
  float FontSize = 0;    // points; stored as a whole number
  COLORREF ForeColor = 0;

  friend bool operator==(const ElementStyle&, const ElementStyle&) = default;
};

}  // namespace vantry::settings
