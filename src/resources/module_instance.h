// module_instance.h: ModuleInstance, the module's own instance handle, by
// which it finds its resources (dialog templates, the icon).
//
// The first call also publishes the resources where the system looks for
// them (resource_section.h).
//
//   DialogBoxParamA(ModuleInstance(), MAKEINTRESOURCEA(IDD_APPEARANCE), owner, Proc, param);
#pragma once

#include "platform/base/windef.h"

namespace vantry::resources {

HINSTANCE ModuleInstance();

}  // namespace vantry::resources
