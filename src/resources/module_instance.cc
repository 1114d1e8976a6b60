#include "resources/module_instance.h"

#include "platform/base/libloaderapi.h"
#include "resources/resource_section.h"

namespace vantry::resources {

HINSTANCE ModuleInstance() {
  static const HINSTANCE instance = [] {
    HMODULE module = nullptr;
    GetModuleHandleExA(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCSTR>(&ModuleInstance), &module);
    PublishResources(module);
    return module;
  }();
  return instance;
}

}  // namespace vantry::resources
