#include "resources/registration_data.h"

#include "resources/resource_ids.h"

#define VANTRY_TEXT(x) VANTRY_TEXT_OF(x)
#define VANTRY_TEXT_OF(x) #x

namespace vantry::resources {
namespace {

constexpr RegistryValue String(const char* name, const char* text) {
  return RegistryValue{name, false, text, 0};
}
constexpr RegistryValue Dword(const char* name, DWORD number) {
  return RegistryValue{name, true, nullptr, number};
}
// A key with a default value and nothing else.
constexpr RegistryKey Leaf(const char* path, const char* default_value,
                           KeyRemoval removal = KeyRemoval::Remove) {
  return RegistryKey{path, removal, default_value, {}, {}};
}

// AppID.
constexpr RegistryValue kModuleAppId[] = {String("AppID", kAppId)};
constexpr RegistryKey kAppIdKeys[] = {
    Leaf(kAppId, kAppIdName),
    RegistryKey{kModuleFileName, KeyRemoval::Remove, nullptr, kModuleAppId, {}},
};
constexpr RegistryTree kAppIdEntries[] = {
    {RootKey::ClassesRoot, RegistryKey{kAppIdParentKey, KeyRemoval::NoRemove, nullptr, {}, kAppIdKeys}},
};

// CadrellePage.
constexpr const char* kPageClsid = "{7B2C94E0-15DA-4F63-9E8B-0C4A6D1F2E85}";
constexpr const char* kPageName = "CadrellePage Class";
constexpr const char* kPageIndependentProgId = "Vantry.CadrellePage";
constexpr const char* kLibid = kVantryLibId;

constexpr RegistryKey kPageProgIdKeys[] = {Leaf("CLSID", kPageClsid)};
constexpr RegistryKey kPageIndependentKeys[] = {
    Leaf("CLSID", kPageClsid),
    Leaf("CurVer", kCadrellePageProgId),
};
constexpr RegistryValue kApartment[] = {String("ThreadingModel", "Apartment")};
constexpr RegistryKey kMiscStatusKeys[] = {Leaf("1", "131473")};  // OLEMISC bits 0x20191
constexpr RegistryValue kClassAppId[] = {String("AppID", kAppId)};
constexpr RegistryKey kPageClassKeys[] = {
    Leaf("ProgID", kCadrellePageProgId),
    Leaf("VersionIndependentProgID", kPageIndependentProgId),
    Leaf("Programmable", nullptr, KeyRemoval::ForceRemove),
    RegistryKey{"InprocServer32", KeyRemoval::Remove, kModulePlaceholder, kApartment, {}},
    Leaf("TypeLib", kLibid),
    Leaf("Control", nullptr, KeyRemoval::ForceRemove),
    Leaf("ToolboxBitmap32", "%MODULE%, " VANTRY_TEXT(IDB_TOOLBOX)),
    RegistryKey{"MiscStatus", KeyRemoval::Remove, "0", {}, kMiscStatusKeys},
    Leaf("Version", "1.0"),
};
constexpr RegistryKey kPageClsidKeys[] = {
    RegistryKey{kPageClsid, KeyRemoval::ForceRemove, kPageName, kClassAppId, kPageClassKeys},
};

// Cadrelle.
constexpr const char* kAddInClsid = kCadrelleClsid;
constexpr const char* kAddInName = "Cadrelle Class";
constexpr const char* kAddInIndependentProgId = "Vantry.Cadrelle";

constexpr RegistryKey kAddInProgIdKeys[] = {Leaf("CLSID", kAddInClsid)};
constexpr RegistryKey kAddInIndependentKeys[] = {
    Leaf("CLSID", kAddInClsid),
    Leaf("CurVer", kCadrelleProgId),
};
constexpr RegistryKey kAddInClassKeys[] = {
    Leaf("ProgID", kCadrelleProgId),
    Leaf("VersionIndependentProgID", kAddInIndependentProgId),
    Leaf("Programmable", nullptr, KeyRemoval::ForceRemove),
    RegistryKey{"InprocServer32", KeyRemoval::Remove, kModulePlaceholder, kApartment, {}},
    Leaf("TypeLib", kLibid),
};
constexpr RegistryKey kAddInClsidKeys[] = {
    RegistryKey{kAddInClsid, KeyRemoval::ForceRemove, kAddInName, kClassAppId, kAddInClassKeys},
};
constexpr RegistryValue kOutlookAddInValues[] = {
    String("FriendlyName", "Cadrelle"),
    String("Description", "Cadrelle Outlook AddIn"),
    Dword("LoadBehavior", kLoadAtStartup),
    Dword("CommandLineSafe", 0),
};
constexpr RegistryKey kOutlookAddInKeys[] = {
    RegistryKey{kCadrelleProgId, KeyRemoval::Remove, nullptr, kOutlookAddInValues, {}},
};

constexpr RegistryTree kClassEntries[] = {
    {RootKey::ClassesRoot, RegistryKey{kCadrellePageProgId, KeyRemoval::Remove, kPageName, {},
                                       kPageProgIdKeys}},
    {RootKey::ClassesRoot, RegistryKey{kPageIndependentProgId, KeyRemoval::Remove, kPageName, {},
                                       kPageIndependentKeys}},
    {RootKey::ClassesRoot, RegistryKey{"CLSID", KeyRemoval::NoRemove, nullptr, {}, kPageClsidKeys},
     true},
    {RootKey::ClassesRoot,
     RegistryKey{kCadrelleProgId, KeyRemoval::Remove, kAddInName, {}, kAddInProgIdKeys}},
    {RootKey::ClassesRoot, RegistryKey{kAddInIndependentProgId, KeyRemoval::Remove, kAddInName, {},
                                       kAddInIndependentKeys}},
    {RootKey::ClassesRoot, RegistryKey{"CLSID", KeyRemoval::NoRemove, nullptr, {}, kAddInClsidKeys},
     true},
    {RootKey::CurrentUser,
     RegistryKey{kOutlookAddinsKey, KeyRemoval::NoRemove, nullptr, {}, kOutlookAddInKeys}},
};

// The type library, as RegisterTypeLib writes it: the library's version key
// with the module as its 32- or 64-bit file, and each dual interface marshalled
// by OLE Automation's own proxy.
constexpr const char* kAutomationProxy = "{00020424-0000-0000-C000-000000000046}";
constexpr const char* kPlatformKey = sizeof(void*) == 8 ? "win64" : "win32";
constexpr RegistryKey kLocaleKeys[] = {Leaf(kPlatformKey, kModulePlaceholder)};
constexpr RegistryKey kVersionKeys[] = {
    RegistryKey{"0", KeyRemoval::Remove, nullptr, {}, kLocaleKeys},
    Leaf("FLAGS", "0"),
    Leaf("HELPDIR", kModuleDirPlaceholder),
};
constexpr RegistryKey kVersionKey[] = {
    RegistryKey{"1.0", KeyRemoval::Remove, "Vantry 1.0 Type Library", {}, kVersionKeys},
};
constexpr RegistryKey kLibraryKey[] = {
    RegistryKey{kLibid, KeyRemoval::Remove, nullptr, {}, kVersionKey},
};
constexpr RegistryValue kLibraryVersion[] = {String("Version", "1.0")};
constexpr RegistryKey kInterfaceKeys[] = {
    Leaf("ProxyStubClsid", kAutomationProxy),
    Leaf("ProxyStubClsid32", kAutomationProxy),
    RegistryKey{"TypeLib", KeyRemoval::Remove, kLibid, kLibraryVersion, {}},
};
constexpr RegistryKey kInterfaces[] = {
    RegistryKey{"{A7D3E520-48B1-4F96-8C0E-1B5F6A2D9C74}", KeyRemoval::Remove, "ICadrelle", {},
                kInterfaceKeys},
    RegistryKey{"{E0B64C19-7D25-4A3F-96B8-F2C15D0E8A63}", KeyRemoval::Remove, "ICadrellePage", {},
                kInterfaceKeys},
};
constexpr RegistryTree kTypeLibraryEntries[] = {
    {RootKey::ClassesRoot, RegistryKey{"TypeLib", KeyRemoval::NoRemove, nullptr, {}, kLibraryKey}},
    {RootKey::ClassesRoot, RegistryKey{"Interface", KeyRemoval::NoRemove, nullptr, {}, kInterfaces}},
};

}  // namespace

std::span<const RegistryTree> AppIdEntries() { return kAppIdEntries; }
std::span<const RegistryTree> ClassEntries() { return kClassEntries; }
std::span<const RegistryTree> TypeLibraryEntries() { return kTypeLibraryEntries; }

}  // namespace vantry::resources
