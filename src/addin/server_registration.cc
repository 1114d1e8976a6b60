#include "addin/server_registration.h"

#include "addin/module_file.h"
#include "addin/registry_script.h"
#include "addin/type_library_registration.h"
#include "platform/com/hresult_error.h"
#include "resources/registration_data.h"

namespace vantry::addin {

HRESULT RegisterServer() {
  std::string path;
  try {
    path = ModuleFileName();
  } catch (const HResultError& error) {
    return error.hr();
  }
  return RegisterServerAt(path);
}

HRESULT RegisterServerAt(const std::string& module_path) {
  HRESULT hr = WriteRegistryTrees(resources::AppIdEntries(), module_path);
  if (SUCCEEDED(hr)) hr = WriteRegistryTrees(resources::ClassEntries(), module_path);
  if (SUCCEEDED(hr)) hr = RegisterTypeLibrary(module_path);
  return hr;
}

HRESULT UnregisterServer() {
  HRESULT hr = RemoveRegistryTrees(resources::ClassEntries());
  if (SUCCEEDED(hr)) hr = UnregisterTypeLibrary();
  if (SUCCEEDED(hr)) hr = RemoveRegistryTrees(resources::AppIdEntries());
  return hr;
}

}  // namespace vantry::addin
