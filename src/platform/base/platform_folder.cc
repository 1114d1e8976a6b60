#include "platform/base/platform_folder.h"

#include <dlfcn.h>

#include <filesystem>

namespace vantry::base {

std::string PlatformFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(&PlatformFolder), &info) == 0 ||
      info.dli_fname == nullptr) {
    return {};
  }
  // The loader names the object as it was found: through the run path, that
  // may be ".../bin/../lib/vantry/libvantry_platform.so".
  const std::filesystem::path object = std::filesystem::path(info.dli_fname).lexically_normal();
  if (!object.has_parent_path()) return {};
  return object.parent_path().string();
}

}  // namespace vantry::base
