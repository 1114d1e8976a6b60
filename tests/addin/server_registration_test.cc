// The in-process server's exports and its registry entries, against a hive
// written for each case.
#include "addin/server_registration.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/com/class_factory.h"
#include "platform/com/guid_util.h"
#include "platform/com/unknwn.h"
#include "platform/registry/hive_store.h"
#include "platform/registry/temp_hive.h"
#include "platform/registry/winreg.h"

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID, REFIID, LPVOID* ppv);
extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow();
extern "C" HRESULT STDAPICALLTYPE DllRegisterServer();
extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer();

#include "settings/cadrelle_page.h"

namespace vantry::addin {
namespace {

constexpr const char* kAppIdKey =
    "[HKEY_CLASSES_ROOT\\AppID\\{C4E8A216-9F37-4B05-A1D2-6E93B7F04C58}]";
constexpr const char* kModuleKey = "[HKEY_CLASSES_ROOT\\AppID\\Vantry.DLL]";

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

bool KeyExists(const char* path) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

class ServerRegistration : public ::testing::Test {
 protected:
  TempHive hive_;
};

TEST_F(ServerRegistration, RegisterWritesTheAppIdEntriesAndUnregisterRemovesThem) {
  ASSERT_EQ(DllRegisterServer(), S_OK);
  ASSERT_EQ(DllRegisterServer(), S_OK);  // again: the same entries
  const std::string text = registry::ExportHiveText();
  EXPECT_TRUE(Has(text, std::string(kAppIdKey) + "\n\"\"=sz:\"Vantry\"\n")) << text;
  EXPECT_TRUE(Has(text, std::string(kModuleKey) +
                            "\n\"AppID\"=sz:\"{C4E8A216-9F37-4B05-A1D2-6E93B7F04C58}\"\n"))
      << text;

  ASSERT_EQ(DllUnregisterServer(), S_OK);
  EXPECT_FALSE(KeyExists("AppID\\{C4E8A216-9F37-4B05-A1D2-6E93B7F04C58}"));
  EXPECT_FALSE(KeyExists("AppID\\Vantry.DLL"));
  EXPECT_TRUE(KeyExists("AppID"));         // the shared parent stays
  EXPECT_EQ(DllUnregisterServer(), S_OK);  // nothing left to remove
}

TEST_F(ServerRegistration, UnregisterKeepsAKeyThatOthersAddedTo) {
  ASSERT_EQ(DllRegisterServer(), S_OK);
  HKEY other = nullptr;
  ASSERT_EQ(
      RegCreateKeyExA(HKEY_CLASSES_ROOT, "AppID\\{C4E8A216-9F37-4B05-A1D2-6E93B7F04C58}\\Other", 0,
                      nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &other, nullptr),
      ERROR_SUCCESS);
  RegCloseKey(other);
  ASSERT_EQ(DllUnregisterServer(), S_OK);
  EXPECT_FALSE(KeyExists("AppID\\Vantry.DLL"));
  EXPECT_TRUE(KeyExists("AppID\\{C4E8A216-9F37-4B05-A1D2-6E93B7F04C58}\\Other"));
}

TEST(ServerExports, ServeTheOptionsPageAndAllowUnloadingWhenNoneIsLeft) {
  void* object = &object;
  const CLSID any =
      MakeGuid(0x3E51D7B2, 0x6A04, 0x4C9E, {0x8F, 0x1D, 0x52, 0xB7, 0xC0, 0xA9, 0x6E, 0x13});
  EXPECT_EQ(DllGetClassObject(any, IID_IUnknown, &object), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(DllGetClassObject(any, IID_IUnknown, nullptr), E_POINTER);
  EXPECT_EQ(DllCanUnloadNow(), S_OK);

  ComPtr<IClassFactory> factory;
  ASSERT_EQ(DllGetClassObject(CLSID_CadrellePage, UuidOf<IClassFactory>(),
                              reinterpret_cast<void**>(factory.GetAddressOf())),
            S_OK);
  ComPtr<IDispatch> page;
  ASSERT_EQ(factory->CreateInstance(nullptr, UuidOf<IDispatch>(),
                                    reinterpret_cast<void**>(page.GetAddressOf())),
            S_OK);
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE);  // a page lives
  page.Reset();
  EXPECT_EQ(DllCanUnloadNow(), S_OK);
  factory->LockServer(TRUE);
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
  factory->LockServer(FALSE);
  EXPECT_EQ(DllCanUnloadNow(), S_OK);
}

}  // namespace
}  // namespace vantry::addin
