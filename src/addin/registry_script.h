// registry_script.h: running the module's registration script
// (resources/registration_data.h) forwards, to register, or backwards, to
// unregister.
//
// WriteRegistryTrees writes every key and value in the script's order; a
// ForceRemove key's old subtree is deleted before it is written again.
// RemoveRegistryTrees removes the keys from the deepest up: each key after
// its subkeys, and only once no subkey is left (so a key that other software
// added to survives, with its parents); NoRemove keys always stay. A key that
// is already gone is not an error.
//
//   WriteRegistryTrees(resources::ClassEntries(), "/usr/lib/vantry/libvantry.so");
//   RemoveRegistryTrees(resources::ClassEntries());
#pragma once

#include <span>
#include <string>

#include "platform/com/hresult.h"
#include "platform/registry/winreg.h"
#include "resources/registration_data.h"

namespace vantry::addin {

// The keys that stand for the script's roots: HKEY_CLASSES_ROOT's trees go
// below `classes`, HKEY_CURRENT_USER's (Outlook's add-in entry) below
// `add_in` (registration_scope.h chooses them).
struct RegistryRoots {
  HKEY classes = HKEY_CLASSES_ROOT;
  HKEY add_in = HKEY_CURRENT_USER;
};

// S_OK, or HRESULT_FROM_WIN32 of the first registry call that failed; what
// was written before it stays. `module_path` replaces %MODULE%, its folder
// %MODULEDIR%.
HRESULT WriteRegistryTrees(std::span<const resources::RegistryTree> trees,
                           const std::string& module_path, const RegistryRoots& roots = {});

// S_OK when every key is gone or kept, else HRESULT_FROM_WIN32 of the first
// removal that failed. With `keep_shared` only the per-bitness trees go: a
// registration of the other bitness still needs the rest.
HRESULT RemoveRegistryTrees(std::span<const resources::RegistryTree> trees,
                            const RegistryRoots& roots = {}, bool keep_shared = false);

}  // namespace vantry::addin
