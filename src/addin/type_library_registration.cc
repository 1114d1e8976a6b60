#include "addin/type_library_registration.h"

#if defined(_WIN32)
#include "platform/com/com_ptr.h"
#include "platform/text/string_convert.h"
#include "resources/registration_data.h"
#include "resources/type_library.h"
#else
#include "resources/registration_data.h"
#endif

namespace vantry::addin {

#if defined(_WIN32)

namespace {

constexpr SYSKIND kSysKind = sizeof(void*) == 8 ? SYS_WIN64 : SYS_WIN32;

bool NotRegistered(HRESULT hr) { return hr == TYPE_E_REGISTRYACCESS || hr == TYPE_E_CANTLOADLIBRARY; }

}  // namespace

HRESULT RegisterTypeLibrary(const std::string& module_path, RegistrationScope scope,
                            const RegistryRoots&) {
  std::u16string path = text::AnsiToUtf16(module_path);
  LPOLESTR wide = reinterpret_cast<LPOLESTR>(path.data());
  ComPtr<ITypeLib> library;
  if (scope != RegistrationScope::User) {
    return LoadTypeLibEx(wide, REGKIND_REGISTER, library.GetAddressOf());
  }
  HRESULT hr = LoadTypeLibEx(wide, REGKIND_NONE, library.GetAddressOf());
  if (SUCCEEDED(hr) && !library) hr = E_POINTER;
  if (SUCCEEDED(hr)) hr = RegisterTypeLibForUser(library.Get(), wide, nullptr);
  return hr;
}

HRESULT UnregisterTypeLibrary(RegistrationScope scope, const RegistryRoots& roots,
                              bool keep_shared) {
  if (keep_shared) {
    const std::string file_entry = std::string("TypeLib\\") + resources::kVantryLibId +
                                   "\\1.0\\0\\" + (kSysKind == SYS_WIN64 ? "win64" : "win32");
    const LSTATUS status = RegDeleteKeyA(roots.classes, file_entry.c_str());
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND ? S_OK
                                                                      : HRESULT_FROM_WIN32(status);
  }
  const HRESULT hr =
      scope == RegistrationScope::User
          ? UnRegisterTypeLibForUser(resources::kLibidVantryLib,
                                     resources::kTypeLibraryMajorVersion,
                                     resources::kTypeLibraryMinorVersion, LOCALE_NEUTRAL, kSysKind)
          : UnRegisterTypeLib(resources::kLibidVantryLib, resources::kTypeLibraryMajorVersion,
                              resources::kTypeLibraryMinorVersion, LOCALE_NEUTRAL, kSysKind);
  return NotRegistered(hr) ? S_OK : hr;
}

#else

HRESULT RegisterTypeLibrary(const std::string& module_path, RegistrationScope,
                            const RegistryRoots& roots) {
  return WriteRegistryTrees(resources::TypeLibraryEntries(), module_path, roots);
}

HRESULT UnregisterTypeLibrary(RegistrationScope, const RegistryRoots& roots, bool keep_shared) {
  return RemoveRegistryTrees(resources::TypeLibraryEntries(), roots, keep_shared);
}

#endif

}  // namespace vantry::addin
