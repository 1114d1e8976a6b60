// The module functions as their documentation describes them: a handle from
// an address inside a module, and that module's full path.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/base/libloaderapi.h"

namespace {

int g_in_this_program = 0;

HMODULE ModuleHolding(const void* address) {
  HMODULE module = nullptr;
  EXPECT_TRUE(GetModuleHandleExA(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      static_cast<LPCSTR>(address), &module));
  return module;
}

TEST(ModuleFileName, TheModuleThatHoldsAnAddressAndItsPath) {
  const HMODULE program = ModuleHolding(&g_in_this_program);
  ASSERT_NE(program, nullptr);
  char path[4096];
  const DWORD length = GetModuleFileNameA(program, path, sizeof path);
  ASSERT_GT(length, 0u);
  EXPECT_EQ(std::string(path).size(), length);
  EXPECT_TRUE(std::filesystem::equivalent(path, "/proc/self/exe")) << path;

  // Another module: the layer's own shared object.
  const HMODULE layer = ModuleHolding(reinterpret_cast<const void*>(&GetModuleFileNameA));
  ASSERT_NE(layer, program);
  ASSERT_GT(GetModuleFileNameA(layer, path, sizeof path), 0u);
  EXPECT_NE(std::string(path).find("libvantry_platform"), std::string::npos) << path;
}

TEST(ModuleFileName, APathThatDoesNotFitIsCut) {
  const HMODULE program = ModuleHolding(&g_in_this_program);
  char path[8] = "xxxxxxx";
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(GetModuleFileNameA(program, path, sizeof path), sizeof path);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(std::string(path).size(), sizeof path - 1);
}

TEST(ModuleFileName, ErrorsOfBothFunctions) {
  HMODULE module = reinterpret_cast<HMODULE>(&g_in_this_program);
  EXPECT_FALSE(GetModuleHandleExA(0, "libc.so.6", &module));  // by name: not supported
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  EXPECT_EQ(module, nullptr);
  EXPECT_FALSE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, nullptr, &module));
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  EXPECT_FALSE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, "", nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

  char path[64];
  // An address inside a module is not its handle.
  const HMODULE inside = reinterpret_cast<HMODULE>(reinterpret_cast<char*>(
                                                       ModuleHolding(&g_in_this_program)) + 16);
  EXPECT_EQ(GetModuleFileNameA(inside, path, sizeof path), 0u);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  EXPECT_EQ(GetModuleFileNameA(nullptr, path, sizeof path), 0u);
}

}  // namespace
