// custom_ui_schemas.h: the text of the two customUI schemas of customui/,
// compiled into the formats library (the build writes their definitions).
#pragma once

#include <string_view>

namespace vantry::formats {

extern const std::string_view kCustomUi2006Schema;  // customui/customUI.xsd
extern const std::string_view kCustomUi2009Schema;  // customui/customui14.xsd

}  // namespace vantry::formats
