#include "addin/server_registration.h"

#include <cstring>

#include "addin/module_file.h"
#include "addin/registry_script.h"
#include "addin/type_library_registration.h"
#include "platform/com/hresult_error.h"
#include "platform/registry/winreg.h"
#include "resources/registration_data.h"

namespace vantry::addin {
namespace {

// Longest InprocServer32 path read back.
constexpr DWORD kMaxModulePath = 2048;

// Whether the registry has a view for the other bitness: on 64-bit Windows,
// for a 64-bit process and for a 32-bit one under WOW64.
bool HasOtherView() {
#if defined(_WIN64)
  return true;
#elif defined(_WIN32)
  BOOL wow64 = FALSE;
  return IsWow64Process(GetCurrentProcess(), &wow64) && wow64;
#else
  return false;  // this platform's registry has one view
#endif
}

// Whether the add-in class is registered, in the other bitness's view of
// `classes`, for a file other than `module_path` (a key that both views
// share, as Wine's per-user classes are, names this file).
bool OtherBitnessRegistered(HKEY classes, const std::string& module_path) {
  if (!HasOtherView()) return false;
  const REGSAM other_view = sizeof(void*) == 8 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;
  const std::string path = std::string("CLSID\\") + resources::kCadrelleClsid + "\\InprocServer32";
  HKEY key = nullptr;
  if (RegOpenKeyExA(classes, path.c_str(), 0, KEY_READ | other_view, &key) != ERROR_SUCCESS) {
    return false;
  }
  char registered[kMaxModulePath] = {};
  DWORD size = sizeof registered - 1;
  DWORD type = 0;
  const LSTATUS status = RegQueryValueExA(key, nullptr, nullptr, &type,
                                          reinterpret_cast<BYTE*>(registered), &size);
  RegCloseKey(key);
  // A registration whose file cannot be read still needs the shared keys.
  if (status != ERROR_SUCCESS || type != REG_SZ) return true;
  const std::string other(registered, strnlen(registered, size));
  if (other.size() != module_path.size()) return true;
  for (std::size_t i = 0; i < other.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(other[i]) != lower(module_path[i])) return true;
  }
  return false;
}

// Runs `step` on the module's full path: its HRESULT, or the system's
// failure to give the path.
template <typename Step>
HRESULT AtModulePath(Step step) {
  std::string path;
  try {
    path = ModuleFileName();
  } catch (const HResultError& error) {
    return error.hr();
  }
  return step(path);
}

}  // namespace

HRESULT RegisterServer(RegistrationScope scope) {
  return AtModulePath([&](const std::string& path) { return RegisterServerAt(path, scope); });
}

HRESULT RegisterServerAt(const std::string& module_path, RegistrationScope scope) {
  ScopeRoots roots;
  HRESULT hr = roots.Open(scope);
  if (SUCCEEDED(hr)) hr = WriteRegistryTrees(resources::AppIdEntries(), module_path, roots.roots());
  if (SUCCEEDED(hr)) hr = WriteRegistryTrees(resources::ClassEntries(), module_path, roots.roots());
  if (SUCCEEDED(hr)) hr = RegisterTypeLibrary(module_path, scope, roots.roots());
  return hr;
}

HRESULT UnregisterServer(RegistrationScope scope) {
  return AtModulePath([&](const std::string& path) { return UnregisterServerAt(path, scope); });
}

HRESULT UnregisterServerAt(const std::string& module_path, RegistrationScope scope) {
  ScopeRoots roots;
  HRESULT hr = roots.Open(scope);
  if (FAILED(hr)) return hr;
  const bool keep_shared = OtherBitnessRegistered(roots.roots().classes, module_path);
  hr = RemoveRegistryTrees(resources::ClassEntries(), roots.roots(), keep_shared);
  if (SUCCEEDED(hr)) hr = UnregisterTypeLibrary(scope, roots.roots(), keep_shared);
  if (SUCCEEDED(hr) && !keep_shared) hr = RemoveRegistryTrees(resources::AppIdEntries(), roots.roots());
  return hr;
}

}  // namespace vantry::addin
