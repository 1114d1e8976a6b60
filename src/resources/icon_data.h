// icon_data.h: the bytes of vantry.ico, compiled in by the build
// (icon_data.cc is generated from the file by src/resources/CMakeLists.txt).
#pragma once

#include <cstddef>

#include "platform/base/windef.h"

namespace vantry::resources {

extern const BYTE kCadrelleIcon[];
extern const std::size_t kCadrelleIconSize;

}  // namespace vantry::resources
