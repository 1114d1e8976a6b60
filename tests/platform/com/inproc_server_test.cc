#include "platform/com/inproc_server.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "platform/com/com_base.h"
#include "platform/registry/temp_hive.h"
#include "platform/registry/winreg.h"

namespace {

constexpr CLSID kServedClass =
    MakeGuid(0x5D1C0E7A, 0x3B2F, 0x4C11, {0x9E, 0x42, 0x7A, 0x10, 0x66, 0x0B, 0xD3, 0x01});
constexpr CLSID kOtherClass =
    MakeGuid(0x5D1C0E7A, 0x3B2F, 0x4C11, {0x9E, 0x42, 0x7A, 0x10, 0x66, 0x0B, 0xD3, 0x02});
constexpr char kServedKey[] = "CLSID\\{5D1C0E7A-3B2F-4C11-9E42-7A10660BD301}\\InprocServer32";
constexpr char kOtherKey[] = "CLSID\\{5D1C0E7A-3B2F-4C11-9E42-7A10660BD302}\\InprocServer32";

void SetDefaultValue(const char* path, const std::string& value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                           static_cast<DWORD>(value.size() + 1)),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

bool ServerLoaded() {
  void* handle = dlopen(VANTRY_TEST_INPROC_SERVER, RTLD_NOW | RTLD_NOLOAD);
  if (handle != nullptr) dlclose(handle);
  return handle != nullptr;
}

class InprocServerTest : public testing::Test {
 protected:
  void SetUp() override {
    CoInitialize(nullptr);
    SetDefaultValue(kServedKey, VANTRY_TEST_INPROC_SERVER);
    SetDefaultValue("Test.Served.1\\CLSID", "{5D1C0E7A-3B2F-4C11-9E42-7A10660BD301}");
  }
  void TearDown() override { CoUninitialize(); }
  TempHive hive_;
};

TEST_F(InprocServerTest, CreatesThroughTheRegisteredSharedObjectAndUnloadsIt) {
  CLSID clsid{};
  ASSERT_EQ(CLSIDFromProgID(u"Test.Served.1", &clsid), S_OK);
  EXPECT_TRUE(IsEqualCLSID(clsid, kServedClass));

  IUnknown* object = nullptr;
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                             reinterpret_cast<void**>(&object)),
            S_OK);
  ASSERT_NE(object, nullptr);
  CoFreeUnusedLibraries();
  EXPECT_TRUE(ServerLoaded());  // an object is still alive
  object->Release();
  CoFreeUnusedLibraries();
  EXPECT_FALSE(ServerLoaded());
}

TEST_F(InprocServerTest, Failures) {
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(CoCreateInstance(kServedClass, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, &object),
            REGDB_E_CLASSNOTREG);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(CoCreateInstance(kOtherClass, nullptr, CLSCTX_ALL, IID_IUnknown, &object),
            REGDB_E_CLASSNOTREG);
  SetDefaultValue(kOtherKey, "/nonexistent/libnothing.so");
  EXPECT_EQ(CoCreateInstance(kOtherClass, nullptr, CLSCTX_ALL, IID_IUnknown, &object),
            CO_E_DLLNOTFOUND);
  // The shared object is found but does not serve that class.
  SetDefaultValue(kOtherKey, VANTRY_TEST_INPROC_SERVER);
  EXPECT_EQ(CoCreateInstance(kOtherClass, nullptr, CLSCTX_ALL, IID_IUnknown, &object),
            CLASS_E_CLASSNOTAVAILABLE);

  CLSID clsid{};
  EXPECT_EQ(CLSIDFromProgID(u"No.Such.1", &clsid), CO_E_CLASSSTRING);
  SetDefaultValue("Bad.Clsid.1\\CLSID", "not a guid");
  EXPECT_EQ(CLSIDFromProgID(u"Bad.Clsid.1", &clsid), CO_E_CLASSSTRING);
  EXPECT_EQ(CLSIDFromProgID(nullptr, &clsid), E_INVALIDARG);
  CoFreeUnusedLibraries();
}

}  // namespace
