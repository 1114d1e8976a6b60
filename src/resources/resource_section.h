// resource_section.h: PublishResources, which puts the module's resources
// where the system finds them.
//
// On Windows the resource compiler has put them in the DLL
// (src/windows/dialogs.rc) and nothing is left to do. Here, where no
// resource compiler runs, the module gives the platform layer what that
// section would hold (resource_section.cc): each dialog template of
// dialog_templates.h as the RT_DIALOG bytes a resource compiler writes, and
// the icon file vantry.ico as its RT_GROUP_ICON and RT_ICON resources. They
// are taken back when the module is unloaded.
#pragma once

#include "platform/base/windef.h"

namespace vantry::resources {

void PublishResources(HMODULE module);

}  // namespace vantry::resources
