// Modules found by address and the resources they register.
#include <gtest/gtest.h>

#include "platform/base/libloaderapi.h"

namespace vantry::base {
namespace {

HMODULE ThisModule() {
  HMODULE module = nullptr;
  EXPECT_TRUE(GetModuleHandleExA(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCSTR>(&ThisModule), &module));
  return module;
}

TEST(ModuleResources, FoundByTypeAndNameUntilUnregistered) {
  HMODULE module = ThisModule();
  ASSERT_NE(module, nullptr);
  static const char dialog[] = "dialog bytes";
  static const char other[] = "string bytes";
  RegisterModuleResource(module, RT_DIALOG, MAKEINTRESOURCEA(111), dialog, sizeof dialog);
  RegisterModuleResource(module, RT_STRING, "Named", other, sizeof other);

  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(111), RT_DIALOG);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(LockResource(LoadResource(module, found)), dialog);
  EXPECT_EQ(SizeofResource(module, found), sizeof dialog);
  EXPECT_NE(FindResourceA(module, "NAMED", RT_STRING), nullptr);  // names ignore case

  EXPECT_EQ(FindResourceA(module, MAKEINTRESOURCEA(112), RT_DIALOG), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
  EXPECT_EQ(FindResourceA(module, MAKEINTRESOURCEA(111), RT_ICON), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_TYPE_NOT_FOUND);
  EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCEA(111), RT_DIALOG), nullptr);
  EXPECT_EQ(LoadResource(module, reinterpret_cast<HRSRC>(0x1234)), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_DATA_NOT_FOUND);

  UnregisterModuleResources(module);
  EXPECT_EQ(FindResourceA(module, MAKEINTRESOURCEA(111), RT_DIALOG), nullptr);
}

TEST(ModuleResources, ModuleHandleNeedsAnAddress) {
  HMODULE module = reinterpret_cast<HMODULE>(1);
  EXPECT_FALSE(GetModuleHandleExA(0, "Vantry.dll", &module));
  EXPECT_EQ(module, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  EXPECT_FALSE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

}  // namespace
}  // namespace vantry::base
