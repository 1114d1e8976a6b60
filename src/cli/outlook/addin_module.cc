#include "cli/outlook/addin_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>

#include "cli/command.h"
#include "cli/io/hresult_text.h"
#include "cli/registry/intact_registry.h"
#include "platform/base/platform_folder.h"
#include "platform/com/com_base.h"
#include "platform/com/guid_util.h"
#include "platform/com/inproc_server.h"
#include "platform/outlook/addin_loader.h"
#include "platform/registry/hive_file.h"
#include "platform/registry/hive_store.h"
#include "platform/registry/winreg.h"
#include "platform/text/string_convert.h"

namespace vantry::cli {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// The module, loaded while this lives.
class LoadedModule {
 public:
  explicit LoadedModule(const std::string& path)
      : path_(path), handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (handle_ == nullptr) {
      const char* reason = dlerror();
      throw CommandError("cannot load the add-in module " + Quoted(path) + ": " +
                         (reason != nullptr ? reason : "unknown reason"));
    }
  }
  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;
  ~LoadedModule() { dlclose(handle_); }

  // Calls the export `name` (an HRESULT function without arguments).
  void Call(const char* name) {
    using Export = HRESULT (*)();
    const auto function = reinterpret_cast<Export>(dlsym(handle_, name));
    if (function == nullptr) {
      throw CommandError("the add-in module " + Quoted(path_) + " has no " + name);
    }
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const HRESULT hr = function();
    if (SUCCEEDED(com)) CoUninitialize();
    if (FAILED(hr)) {
      std::string error = std::string(name) + " of " + Quoted(path_) + " failed with HRESULT " +
                          HResultText(hr);
      // A registry call's failure: say which registry.
      if (HRESULT_FACILITY(hr) == FACILITY_WIN32) {
        error += " in the registry " + Quoted(registry::HivePath());
      }
      throw CommandError(error);
    }
  }

 private:
  std::string path_;
  void* handle_;
};

std::string ProgramFolder() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.parent_path().string();
}

// A REG_SZ value of a key, or nothing.
std::optional<std::string> ReadString(HKEY root, const std::string& key, const char* name) {
  HKEY opened = nullptr;
  if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return {};
  char value[4096];
  DWORD type = 0;
  DWORD size = sizeof value;
  const LSTATUS status =
      RegQueryValueExA(opened, name, nullptr, &type, reinterpret_cast<LPBYTE>(value), &size);
  RegCloseKey(opened);
  if (status != ERROR_SUCCESS || type != REG_SZ || size == 0) return {};
  return std::string(value, size - 1);
}

std::optional<DWORD> ReadDword(HKEY root, const std::string& key, const char* name) {
  HKEY opened = nullptr;
  if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return {};
  DWORD value = 0;
  DWORD type = 0;
  DWORD size = sizeof value;
  const LSTATUS status =
      RegQueryValueExA(opened, name, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size);
  RegCloseKey(opened);
  if (status != ERROR_SUCCESS || type != REG_DWORD) return {};
  return value;
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return fs::equivalent(a, b, error) && !error;
}

}  // namespace

std::string AddinModulePath() {
  const char* named = std::getenv("VANTRY_MODULE");
  if (named != nullptr && *named != '\0') return named;
  for (const std::string& folder : {ProgramFolder(), base::PlatformFolder()}) {
    if (folder.empty()) continue;
    const std::string beside = folder + "/" + kAddinModuleFile;
    if (access(beside.c_str(), F_OK) == 0) return beside;
  }
  throw CommandError(std::string("the add-in module ") + kAddinModuleFile +
                     " is neither beside this program nor beside its platform library " +
                     Quoted(base::PlatformFolder()) + " (set VANTRY_MODULE)");
}

bool AddinRegistered(const std::string& module) {
  RequireIntactRegistry();
  const std::string addin_key =
      std::string(outlook::kAddinsKey) + "\\" + text::Utf16ToUtf8(kAddinProgId);
  if (ReadDword(HKEY_CURRENT_USER, addin_key, outlook::kLoadBehaviorValue) !=
      outlook::kLoadBehaviorStartup) {
    return false;
  }
  CLSID clsid{};
  if (FAILED(CLSIDFromProgID(kAddinProgId, &clsid))) return false;
  const std::optional<std::string> server = ReadString(
      HKEY_CLASSES_ROOT, "CLSID\\" + text::Utf16ToUtf8(GuidToString(clsid)) + "\\InprocServer32", nullptr);
  return server && SameFile(*server, module);
}

void CheckAddinModuleLoads(const std::string& module) { LoadedModule loaded(module); }

namespace {

// DllRegisterServer as one change of the registry file: a reader in another
// process sees none of the registration or all of it, and a second first
// run waits for the first. With `unless_registered`, nothing is done (and
// false returned) when the module is registered by the time the lock is
// held: another first run did it meanwhile.
bool RegisterAsOneChange(const std::string& module, bool unless_registered) {
  registry::HiveTransaction transaction;
  if (unless_registered && transaction.status() == ERROR_SUCCESS && AddinRegistered(module)) {
    return false;
  }
  LoadedModule(module).Call("DllRegisterServer");
  if (const DWORD error = transaction.Commit(); error != ERROR_SUCCESS) {
    throw CommandError("the registration cannot be written to the registry " +
                       Quoted(registry::HivePath()) + ": HRESULT " +
                       HResultText(HRESULT_FROM_WIN32(error)));
  }
  return true;
}

}  // namespace

void RegisterAddinModule(const std::string& module) {
  RequireIntactRegistry();
  RegisterAsOneChange(module, false);
}

void UnregisterAddinModule(const std::string& module) {
  RequireIntactRegistry();
  LoadedModule(module).Call("DllUnregisterServer");
}

void EnsureAddinRegistered(const std::string& module, std::ostream& err, std::string_view who) {
  if (AddinRegistered(module)) return;
  RequireIntactRegistry();
  if (!RegisterAsOneChange(module, true)) return;
  err << who << ": registered the add-in module " << Quoted(module)
      << " for Outlook (vantry unregister removes it)\n";
}

}  // namespace vantry::cli
