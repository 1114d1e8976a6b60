#include "addin/type_library_registration.h"

#if defined(_WIN32)
#include "platform/com/com_ptr.h"
#include "platform/text/string_convert.h"
#include "resources/type_library.h"
#else
#include "addin/registry_script.h"
#include "resources/registration_data.h"
#endif

namespace vantry::addin {

#if defined(_WIN32)

HRESULT RegisterTypeLibrary(const std::string& module_path) {
  const std::u16string path = text::AnsiToUtf16(module_path);
  ComPtr<ITypeLib> library;
  return LoadTypeLibEx(reinterpret_cast<LPCOLESTR>(path.c_str()), REGKIND_REGISTER,
                       library.GetAddressOf());
}

HRESULT UnregisterTypeLibrary() {
  const HRESULT hr =
      UnRegisterTypeLib(resources::kLibidVantryLib, resources::kTypeLibraryMajorVersion,
                        resources::kTypeLibraryMinorVersion, LOCALE_NEUTRAL,
                        sizeof(void*) == 8 ? SYS_WIN64 : SYS_WIN32);
  return hr == TYPE_E_REGISTRYACCESS || hr == TYPE_E_CANTLOADLIBRARY ? S_OK : hr;
}

#else

HRESULT RegisterTypeLibrary(const std::string& module_path) {
  return WriteRegistryTrees(resources::TypeLibraryEntries(), module_path);
}

HRESULT UnregisterTypeLibrary() { return RemoveRegistryTrees(resources::TypeLibraryEntries()); }

#endif

}  // namespace vantry::addin
