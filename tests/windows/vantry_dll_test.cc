// Vantry.dll as a user installs it: its version resource, and regsvr32 and
// regsvr32 /u with the entries they write and remove.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/registry/temp_hive.h"
#include "platform/registry/winreg.h"

namespace {

constexpr const char* kAppIdKey = "AppID\\{C4E8A216-9F37-4B05-A1D2-6E93B7F04C58}";
constexpr const char* kModuleKey = "AppID\\Vantry.DLL";

// Vantry.dll of this build, beside the test program.
std::string ModulePath() {
  char path[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string program(path, n);
  return program.substr(0, program.find_last_of('\\') + 1) + "Vantry.dll";
}

// Runs `command` and waits for it: its exit code, or ~0 when it cannot start.
DWORD RunAndWait(std::string command) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return ~DWORD{0};
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = ~DWORD{0};
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
}

// The string value `name` (nullptr: the default value) of `path` under
// HKEY_CLASSES_ROOT; "(none)" when the key or value is missing.
std::string ClassesValue(const char* path, const char* name) {
  char data[256];
  DWORD size = sizeof data;
  DWORD type = 0;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return "(none)";
  const LSTATUS status =
      RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || type != REG_SZ || size == 0) return "(none)";
  return std::string(data, size - 1);
}

bool ClassesKeyExists(const char* path) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

TEST(Regsvr32, RegistersTheModuleAndUnregistersIt) {
  TempHive registry;  // the module's keys cleared before and after
  const std::string module = "\"" + ModulePath() + "\"";
  ASSERT_EQ(RunAndWait("regsvr32.exe /s " + module), 0u) << module;
  EXPECT_EQ(ClassesValue(kAppIdKey, nullptr), "Vantry");
  EXPECT_EQ(ClassesValue(kModuleKey, "AppID"), "{C4E8A216-9F37-4B05-A1D2-6E93B7F04C58}");

  ASSERT_EQ(RunAndWait("regsvr32.exe /s /u " + module), 0u) << module;
  EXPECT_FALSE(ClassesKeyExists(kAppIdKey));
  EXPECT_FALSE(ClassesKeyExists(kModuleKey));
  EXPECT_TRUE(ClassesKeyExists("AppID"));
}

TEST(VantryDll, CarriesItsVersionResource) {
  const std::string module = ModulePath();
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(module.c_str(), &ignored);
  ASSERT_GT(size, 0u) << module;
  std::vector<char> data(size);
  ASSERT_TRUE(GetFileVersionInfoA(module.c_str(), 0, size, data.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);  // 1.0
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));
  for (const auto& [name, text] : {std::pair{"OriginalFilename", "Vantry.DLL"},
                                   std::pair{"ProductName", "Vantry"}}) {
    char* value = nullptr;
    const std::string path = std::string("\\StringFileInfo\\040904B0\\") + name;
    ASSERT_TRUE(VerQueryValueA(data.data(), path.c_str(), reinterpret_cast<void**>(&value),
                               &length))
        << name;
    EXPECT_STREQ(value, text);
  }
}

}  // namespace
