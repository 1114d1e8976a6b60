// addin_module.h: Vantry's add-in module as the vantry command finds,
// registers and unregisters it, the way regsvr32 does on Windows: the
// module is loaded and its DllRegisterServer or DllUnregisterServer called,
// which write or remove its entries in the user's registry (the classes
// under HKEY_CLASSES_ROOT, Outlook's add-in key under HKEY_CURRENT_USER).
//
// The module is the file $VANTRY_MODULE names, else "libvantry.so" beside the
// vantry program, else the one beside the platform layer's shared object
// (where the build and the install put it).
//
//   const std::string module = AddinModulePath();
//   if (!AddinRegistered(module)) RegisterAddinModule(module);
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace vantry::cli {

// The ProgID of the add-in, as Outlook's add-in key names it.
inline constexpr char16_t kAddinProgId[] = u"Vantry.Cadrelle.1";
// The module's file name beside the vantry program.
inline constexpr char kAddinModuleFile[] = "libvantry.so";

// The module's path; CommandError when there is none to be found.
std::string AddinModulePath();

// Whether Outlook loads this module at start-up: its add-in key asks for it
// (LoadBehavior 3) and the class it names is served by `module` (the
// InprocServer32 path, compared as files). It, RegisterAddinModule and
// UnregisterAddinModule first require an intact registry file
// (intact_registry.h).
bool AddinRegistered(const std::string& module);

// Loads `module` (so that a module that cannot be loaded is told by the
// loader's reason) and unloads it again; CommandError naming the module and
// the reason when it cannot be loaded.
void CheckAddinModuleLoads(const std::string& module);

// DllRegisterServer / DllUnregisterServer of the module. CommandError when it
// cannot be loaded, lacks the export, or the call fails (with its HRESULT).
void RegisterAddinModule(const std::string& module);
void UnregisterAddinModule(const std::string& module);

// Registers the module unless it is registered, and then says so on `err`
// (one line starting with `who`); CommandError as RegisterAddinModule.
void EnsureAddinRegistered(const std::string& module, std::ostream& err, std::string_view who);

}  // namespace vantry::cli
