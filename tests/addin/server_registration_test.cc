// The in-process server's registry entries, against a hive written for each
// case: every key of the registration script in place, and unregistration
// leaving the shared parents and whatever other software added.
#include "addin/server_registration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/com/class_factory.h"
#include "platform/com/com_ptr.h"
#include "platform/com/guid_util.h"
#include "platform/com/unknwn.h"
#include "platform/registry/hive_store.h"
#include "platform/registry/temp_hive.h"
#include "platform/registry/winreg.h"

#include "resources/type_library.h"
#include "settings_ui/cadrelle_page.h"

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID, REFIID, LPVOID* ppv);
extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow();
extern "C" HRESULT STDAPICALLTYPE DllRegisterServer();
extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer();

namespace vantry::addin {
namespace {

TEST(ServerExports, ServeBothClassesAndAllowUnloadingWhenNoObjectIsLeft) {
  void* object = &object;
  const CLSID other =
      MakeGuid(0x3E51D7B2, 0x6A04, 0x4C9E, {0x8F, 0x1D, 0x52, 0xB7, 0xC0, 0xA9, 0x6E, 0x14});
  EXPECT_EQ(DllGetClassObject(other, IID_IUnknown, &object), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(DllGetClassObject(other, IID_IUnknown, nullptr), E_POINTER);
  EXPECT_EQ(DllCanUnloadNow(), S_OK);

  for (REFCLSID served : {resources::kClsidCadrellePage, resources::kClsidCadrelle}) {
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(DllGetClassObject(served, UuidOf<IClassFactory>(),
                                reinterpret_cast<void**>(factory.GetAddressOf())),
              S_OK);
    ComPtr<IDispatch> created;
    ASSERT_EQ(factory->CreateInstance(nullptr, UuidOf<IDispatch>(),
                                      reinterpret_cast<void**>(created.GetAddressOf())),
              S_OK);
    EXPECT_EQ(DllCanUnloadNow(), S_FALSE);  // an object lives
    created.Reset();
    EXPECT_EQ(DllCanUnloadNow(), S_OK);
    factory->LockServer(TRUE);
    EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
    factory->LockServer(FALSE);
    EXPECT_EQ(DllCanUnloadNow(), S_OK);
    // An unlock beyond the locks taken changes nothing: the next object
    // still keeps the module.
    factory->LockServer(FALSE);
    ASSERT_EQ(factory->CreateInstance(nullptr, UuidOf<IDispatch>(),
                                      reinterpret_cast<void**>(created.GetAddressOf())),
              S_OK);
    EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
    created.Reset();
  }

  // The locks are the module's: one taken on one class object is given back
  // on another, as COM may hand out either.
  ComPtr<IClassFactory> first;
  ComPtr<IClassFactory> second;
  ASSERT_EQ(DllGetClassObject(resources::kClsidCadrelle, UuidOf<IClassFactory>(),
                              reinterpret_cast<void**>(first.GetAddressOf())),
            S_OK);
  ASSERT_EQ(DllGetClassObject(resources::kClsidCadrelle, UuidOf<IClassFactory>(),
                              reinterpret_cast<void**>(second.GetAddressOf())),
            S_OK);
  first->LockServer(TRUE);
  first.Reset();
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
  second->LockServer(FALSE);
  EXPECT_EQ(DllCanUnloadNow(), S_OK);
}

}  // namespace
}  // namespace vantry::addin

// The registration script's entries, run against a module path of the
// test's choosing; the Windows build registers its type library from the
// module's own resource, so there vantry_dll_test registers Vantry.dll itself.
#if !defined(_WIN32)

namespace vantry::addin {
namespace {

constexpr const char* kModulePath = "/opt/vantry/lib/libvantry.so";

std::string Golden(const char* name) {
  std::ifstream in(std::string(VANTRY_SOURCE_DIR) + "/tests/addin/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The hive's text without its comment lines.
std::string HiveEntries() {
  std::istringstream text(registry::ExportHiveText());
  std::string entries;
  for (std::string line; std::getline(text, line);) {
    if (!line.starts_with("#")) entries += line + "\n";
  }
  return entries;
}

bool KeyExists(HKEY root, const char* path) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

void CreateKey(HKEY root, const char* path) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

class ServerRegistration : public ::testing::Test {
 protected:
  TempHive hive_;
};

TEST_F(ServerRegistration, WritesEveryEntryOfTheScript) {
  ASSERT_EQ(RegisterServerAt(kModulePath), S_OK);
  EXPECT_EQ(registry::ExportHiveText(), Golden("registration_expected.txt"));
  ASSERT_EQ(RegisterServerAt(kModulePath), S_OK);  // again: the same entries
  EXPECT_EQ(registry::ExportHiveText(), Golden("registration_expected.txt"));
}

TEST_F(ServerRegistration, ReplacesTheClassKeysWhole) {
  CreateKey(HKEY_CLASSES_ROOT, "CLSID\\{3E51D7B2-6A04-4C9E-8F1D-52B7C0A96E13}\\LocalServer32");
  ASSERT_EQ(RegisterServerAt(kModulePath), S_OK);
  EXPECT_FALSE(
      KeyExists(HKEY_CLASSES_ROOT, "CLSID\\{3E51D7B2-6A04-4C9E-8F1D-52B7C0A96E13}\\LocalServer32"));
}

TEST_F(ServerRegistration, UnregisterRemovesItAllButTheSharedParents) {
  CreateKey(HKEY_CLASSES_ROOT, "CLSID\\{00000000-1111-2222-3333-444444444444}");
  CreateKey(HKEY_CURRENT_USER, "Software\\Microsoft\\Office\\Outlook\\Addins\\Other.AddIn");
  ASSERT_EQ(RegisterServerAt(kModulePath), S_OK);
  ASSERT_EQ(DllUnregisterServer(), S_OK);
  EXPECT_EQ(HiveEntries(),
            "[HKEY_CLASSES_ROOT\\AppID]\n"
            "[HKEY_CLASSES_ROOT\\CLSID]\n"
            "[HKEY_CLASSES_ROOT\\CLSID\\{00000000-1111-2222-3333-444444444444}]\n"
            "[HKEY_CLASSES_ROOT\\Interface]\n"
            "[HKEY_CLASSES_ROOT\\TypeLib]\n"
            "[HKEY_CURRENT_USER\\Software]\n"
            "[HKEY_CURRENT_USER\\Software\\Microsoft]\n"
            "[HKEY_CURRENT_USER\\Software\\Microsoft\\Office]\n"
            "[HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\Outlook]\n"
            "[HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\Outlook\\Addins]\n"
            "[HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\Outlook\\Addins\\Other.AddIn]\n");
  EXPECT_EQ(DllUnregisterServer(), S_OK);  // nothing left to remove
}

TEST_F(ServerRegistration, UnregisterKeepsAKeyThatOthersAddedTo) {
  ASSERT_EQ(RegisterServerAt(kModulePath), S_OK);
  CreateKey(HKEY_CLASSES_ROOT, "AppID\\{C4E8A216-9F37-4B05-A1D2-6E93B7F04C58}\\Other");
  CreateKey(HKEY_CLASSES_ROOT, "CLSID\\{7B2C94E0-15DA-4F63-9E8B-0C4A6D1F2E85}\\Implemented");
  ASSERT_EQ(DllUnregisterServer(), S_OK);
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, "AppID\\Vantry.DLL"));
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, "CLSID\\{7B2C94E0-15DA-4F63-9E8B-0C4A6D1F2E85}\\Control"));
  EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, "AppID\\{C4E8A216-9F37-4B05-A1D2-6E93B7F04C58}\\Other"));
  EXPECT_TRUE(
      KeyExists(HKEY_CLASSES_ROOT, "CLSID\\{7B2C94E0-15DA-4F63-9E8B-0C4A6D1F2E85}\\Implemented"));
}

TEST_F(ServerRegistration, TheExportNamesTheModuleItIsIn) {
  ASSERT_EQ(DllRegisterServer(), S_OK);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT,
                          "CLSID\\{3E51D7B2-6A04-4C9E-8F1D-52B7C0A96E13}\\InprocServer32", 0,
                          KEY_READ, &key),
            ERROR_SUCCESS);
  char path[4096] = "";
  DWORD size = sizeof path;
  DWORD type = 0;
  ASSERT_EQ(RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(path), &size),
            ERROR_SUCCESS);
  RegCloseKey(key);
  // The test program links the module's code, so it is the module here.
  std::error_code error;
  EXPECT_TRUE(std::filesystem::equivalent(path, "/proc/self/exe", error)) << path;
}

}  // namespace
}  // namespace vantry::addin

#endif  // !defined(_WIN32)
