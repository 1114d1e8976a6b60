// platform_folder.h: the folder of the platform layer's shared object.
//
// Every shared object of the project (the platform layer, the lazily loaded
// formats and fonts libraries, the add-in module) is built into one folder
// and installed into one folder, so each is found beside the platform layer
// wherever the tree was built, installed or moved to:
//
//   const std::string module = PlatformFolder() + "/libvantry.so";
#pragma once

#include <string>

namespace vantry::base {

// The absolute folder of the loaded platform object, without a trailing
// slash; empty when the loader cannot say.
std::string PlatformFolder();

}  // namespace vantry::base
