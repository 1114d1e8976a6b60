// The Windows build's resources are in the DLL already (resource_section.h).
#include "resources/resource_section.h"

namespace vantry::resources {

void PublishResources(HMODULE) {}

}  // namespace vantry::resources
