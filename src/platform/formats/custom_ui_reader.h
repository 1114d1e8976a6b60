// custom_ui_reader.h: the formats library's CustomUiApi (libxml2 and its
// XML Schema validator over the schemas of customui/).
#pragma once

#include "platform/formats/custom_ui_api.h"

namespace vantry::formats {

const CustomUiApi& CustomUiReaderApi();

}  // namespace vantry::formats
