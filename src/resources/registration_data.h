// registration_data.h: what the module writes into the registry when it
// registers itself (DllRegisterServer) and removes again (DllUnregisterServer),
// as C++ data: the registration script of the module.
//
// The script is a list of key trees, each under a root key. A key names one
// or more path components below its parent (only the last of them is the
// key's own: the others are parents it does not remove); it may carry a
// default value and named values (strings or DWORDs) and subkeys, all written
// in their order.
// Strings may hold placeholders, replaced when the script runs:
//   %MODULE%      the module's full path
//   %MODULEDIR%   the folder that holds it
// How a key is removed:
//   Remove        on unregistration, once it has no subkeys left
//   NoRemove      never (a parent shared with other software: AppID, CLSID)
//   ForceRemove   replaced whole on registration (its old subtree deleted
//                 first); on unregistration like Remove
//
//   HKEY_CLASSES_ROOT
//     NoRemove AppID
//       {C4E8A216-9F37-4B05-A1D2-6E93B7F04C58} = "Vantry"
//       Vantry.DLL                             AppID = "{C4E8A216-...}"
//     Vantry.CadrellePage.1 = "CadrellePage Class"  ...
//     NoRemove CLSID
//       ForceRemove {7B2C94E0-...} = "CadrellePage Class"  ...
//   HKEY_CURRENT_USER
//     NoRemove Software\Microsoft\Office\Outlook\Addins
//       Vantry.Cadrelle.1   FriendlyName, Description, LoadBehavior 3, CommandLineSafe 0
#pragma once

#include <span>

#include "platform/base/windef.h"

namespace vantry::resources {

// The AppID that the module's classes share, and its name.
inline constexpr const char* kAppId = "{C4E8A216-9F37-4B05-A1D2-6E93B7F04C58}";
inline constexpr const char* kAppIdName = "Vantry";

// The module's file name, as the AppID entry names it.
inline constexpr const char* kModuleFileName = "Vantry.DLL";

// The key under HKEY_CLASSES_ROOT that holds every AppID; never removed.
inline constexpr const char* kAppIdParentKey = "AppID";

// The type library's identifier, as its registry keys name it.
inline constexpr const char* kVantryLibId = "{61F0B9D4-2C7E-4A83-B5E6-D83A0F1C7B29}";

// The add-in class, whose InprocServer32 tells whether a registration of
// the other bitness is still there.
inline constexpr const char* kCadrelleClsid = "{3E51D7B2-6A04-4C9E-8F1D-52B7C0A96E13}";

// The ProgIDs of the two classes.
inline constexpr const char* kCadrelleProgId = "Vantry.Cadrelle.1";
inline constexpr const char* kCadrellePageProgId = "Vantry.CadrellePage.1";

// Outlook's add-in key under HKEY_CURRENT_USER, and the add-in's entry there.
inline constexpr const char* kOutlookAddinsKey = "Software\\Microsoft\\Office\\Outlook\\Addins";
inline constexpr DWORD kLoadAtStartup = 3;

// The placeholders of the script's strings.
inline constexpr const char* kModulePlaceholder = "%MODULE%";
inline constexpr const char* kModuleDirPlaceholder = "%MODULEDIR%";

enum class RootKey { ClassesRoot, CurrentUser };
enum class KeyRemoval { Remove, NoRemove, ForceRemove };

struct RegistryValue {
  const char* name;  // null for the default value
  bool is_dword;
  const char* text;  // for a string
  DWORD number;      // for a DWORD
};

struct RegistryKey {
  const char* path;  // one or more components, below the parent
  KeyRemoval removal;
  const char* default_value;  // null for none
  std::span<const RegistryValue> values;
  std::span<const RegistryKey> subkeys;
};

struct RegistryTree {
  RootKey root;
  RegistryKey key;
  // A tree that each bitness writes in its own view of the registry (the
  // CLSID entries); the others (ProgIDs, AppID, the add-in entry) are shared
  // by a 32-bit and a 64-bit registration of the module.
  bool per_bitness = false;
};

// The AppID entries (written first, removed last).
std::span<const RegistryTree> AppIdEntries();
// The class entries, CadrellePage's first, then Cadrelle's with Outlook's
// add-in entry.
std::span<const RegistryTree> ClassEntries();
// What registering the type library writes, for a platform without type
// libraries of its own (the Windows build registers the embedded library).
std::span<const RegistryTree> TypeLibraryEntries();

}  // namespace vantry::resources
