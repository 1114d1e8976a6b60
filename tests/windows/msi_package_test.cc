// msi_package_test.cc: Vantry's Windows Installer package (scripts/package-windows,
// src/windows/vantry.wxs) as a user and an administrator install it, under
// Wine's msiexec: per user by default, for the machine with ALLUSERS=1. The
// package writes the keys that regsvr32 /n /i:user and /i:machine write for
// the same DLL (compared whole), msiexec /x takes every one away again, and a
// newer package replaces the DLL in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "module_process.h"
#include "platform/registry/temp_hive.h"

#include <msi.h>  // after the SDK's windows.h
#include <msiquery.h>

namespace {

// The package of this build, and a newer one of a changed DLL.
const char* const kPackage = sizeof(void*) == 8 ? "Vantry-x64.msi" : "Vantry-x86.msi";
const char* const kNextPackage = sizeof(void*) == 8 ? "Vantry-x64-next.msi" : "Vantry-x86-next.msi";

// What the module registers, below Software\Classes, and its add-in entry.
const char* const kClassKeys[] = {
    "AppID\\{C4E8A216-9F37-4B05-A1D2-6E93B7F04C58}",
    "AppID\\Vantry.DLL",
    "Vantry.Cadrelle.1",
    "Vantry.Cadrelle",
    "Vantry.CadrellePage.1",
    "Vantry.CadrellePage",
    "CLSID\\{3E51D7B2-6A04-4C9E-8F1D-52B7C0A96E13}",
    "CLSID\\{7B2C94E0-15DA-4F63-9E8B-0C4A6D1F2E85}",
    "TypeLib\\{61F0B9D4-2C7E-4A83-B5E6-D83A0F1C7B29}",
    "Interface\\{A7D3E520-48B1-4F96-8C0E-1B5F6A2D9C74}",
    "Interface\\{E0B64C19-7D25-4A3F-96B8-F2C15D0E8A63}",
};
constexpr const char* kAddInEntry =
    "Software\\Microsoft\\Office\\Outlook\\Addins\\Vantry.Cadrelle.1";

std::string BuildFolder() {
  std::string folder = ModulePath();
  folder.resize(folder.find_last_of('\\'));       // bin
  folder.resize(folder.find_last_of('\\') + 1);   // the build folder
  return folder;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return text;
}

// `text` with every `from` (compared without case) made `to`.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  if (from.empty()) return text;
  for (std::size_t at = Lower(text).find(Lower(from)); at != std::string::npos;
       at = Lower(text).find(Lower(from), at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// One line for each key and value below `path`, the module's file and
// folder written as %MODULE% and %MODULEDIR%.
void Dump(HKEY root, const std::string& path, const std::string& module,
          std::map<std::string, std::string>* lines) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
  const std::string folder = module.substr(0, module.find_last_of('\\'));
  (*lines)[Lower(path)] = "";
  for (DWORD i = 0;; ++i) {
    char name[256];
    DWORD name_size = sizeof name;
    BYTE data[2048];
    DWORD size = sizeof data;
    DWORD type = 0;
    if (RegEnumValueA(key, i, name, &name_size, nullptr, &type, data, &size) != ERROR_SUCCESS) {
      break;
    }
    std::string text = type == REG_DWORD ? "dword:" + std::to_string(*reinterpret_cast<DWORD*>(data))
                                         : std::string(reinterpret_cast<char*>(data),
                                                       size > 0 ? size - 1 : 0);
    // Wine's RegisterTypeLib writes paths in their \\?\ form.
    if (text.rfind("\\\\?\\", 0) == 0) text.erase(0, 4);
    text = ReplaceAll(ReplaceAll(text, module, "%MODULE%"), folder, "%MODULEDIR%");
    if (!text.empty() && text.back() == '\\') text.pop_back();
    (*lines)[Lower(path) + " " + name] = text;
  }
  std::vector<std::string> subkeys;
  for (DWORD i = 0;; ++i) {
    char name[256];
    DWORD name_size = sizeof name;
    if (RegEnumKeyExA(key, i, name, &name_size, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS) {
      break;
    }
    subkeys.emplace_back(name);
  }
  RegCloseKey(key);
  for (const std::string& subkey : subkeys) Dump(root, path + "\\" + subkey, module, lines);
}

// The module's keys as a COM client finds them: each class key from the
// user's classes, else the machine's (Wine registers a per-user type
// library for the machine), and the add-in entry from `add_in`. The type
// library's FLAGS are left out: Wine adds its own flag there.
std::map<std::string, std::string> Registration(HKEY add_in, const std::string& module) {
  std::map<std::string, std::string> lines;
  for (const char* key : kClassKeys) {
    const std::string path = std::string("Software\\Classes\\") + key;
    std::map<std::string, std::string> found;
    Dump(HKEY_CURRENT_USER, path, module, &found);
    if (found.empty()) Dump(HKEY_LOCAL_MACHINE, path, module, &found);
    lines.insert(found.begin(), found.end());
  }
  Dump(add_in, kAddInEntry, module, &lines);
  for (auto it = lines.begin(); it != lines.end();) {
    it = it->first.find("\\1.0\\flags") != std::string::npos ? lines.erase(it) : std::next(it);
  }
  return lines;
}

std::string Join(const std::map<std::string, std::string>& lines) {
  std::string text;
  for (const auto& [key, value] : lines) text += key + " = " + value + "\n";
  return text;
}

// A folder named by an environment variable.
std::string Folder(const char* variable) {
  char path[MAX_PATH];
  const DWORD n = GetEnvironmentVariableA(variable, path, MAX_PATH);
  return std::string(path, n);
}

DWORD Msiexec(const std::string& arguments) {
  return RunAndWait("msiexec.exe " + arguments + " /qn");
}

// The products installed from packages of this bitness.
int InstalledProducts(const std::string& package) {
  char upgrade_code[39] = {};
  DWORD size = sizeof upgrade_code;
  MSIHANDLE database = 0;
  if (MsiOpenDatabaseA(package.c_str(), MSIDBOPEN_READONLY, &database) != ERROR_SUCCESS) return -1;
  MSIHANDLE view = 0;
  MSIHANDLE record = 0;
  if (MsiDatabaseOpenViewA(database,
                           "SELECT `Value` FROM `Property` WHERE `Property` = 'UpgradeCode'",
                           &view) == ERROR_SUCCESS &&
      MsiViewExecute(view, 0) == ERROR_SUCCESS && MsiViewFetch(view, &record) == ERROR_SUCCESS) {
    MsiRecordGetStringA(record, 1, upgrade_code, &size);
  }
  MsiCloseHandle(record);
  MsiCloseHandle(view);
  MsiCloseHandle(database);
  int count = 0;
  char product[39];
  while (MsiEnumRelatedProductsA(upgrade_code, 0, count, product) == ERROR_SUCCESS) ++count;
  return count;
}

struct Scope {
  const char* name;
  const char* msiexec_option;   // added to msiexec /i and /x
  const char* regsvr32_option;  // the DllInstall that writes the same
  HKEY add_in;
  HKEY other_add_in;
  const char* folder_variable;  // where the DLL goes
};

const Scope kScopes[] = {
    {"per user", "", "/i:user", HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, "LOCALAPPDATA"},
    {"per machine", " ALLUSERS=1", "/i:machine", HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER,
     sizeof(void*) == 8 ? "ProgramW6432" : "ProgramFiles"},
};

TEST(MsiPackage, InstallsWhatDllInstallWritesAndRemovesIt) {
  TempHive registry;
  const std::string package = BuildFolder() + kPackage;
  ASSERT_NE(GetFileAttributesA(package.c_str()), INVALID_FILE_ATTRIBUTES) << package;
  for (const Scope& scope : kScopes) {
    SCOPED_TRACE(scope.name);
    const std::string installed = Folder(scope.folder_variable) + "\\Vantry\\Vantry.dll";
    ASSERT_TRUE(Registration(scope.add_in, installed).empty());

    ASSERT_EQ(Msiexec("/i \"" + package + "\"" + scope.msiexec_option), 0u);
    EXPECT_NE(GetFileAttributesA(installed.c_str()), INVALID_FILE_ATTRIBUTES) << installed;
    const std::map<std::string, std::string> from_package = Registration(scope.add_in, installed);
    EXPECT_EQ(from_package.count(
                  "software\\classes\\clsid\\{3e51d7b2-6a04-4c9e-8f1d-52b7c0a96e13}"
                  "\\inprocserver32 "),
              1u)
        << Join(from_package);
    HKEY other = nullptr;
    EXPECT_NE(RegOpenKeyExA(scope.other_add_in, kAddInEntry, 0, KEY_READ, &other), ERROR_SUCCESS)
        << "an add-in entry for the other scope";
    ASSERT_EQ(Msiexec("/x \"" + package + "\"" + scope.msiexec_option), 0u);
    EXPECT_EQ(GetFileAttributesA(installed.c_str()), INVALID_FILE_ATTRIBUTES) << installed;
    EXPECT_EQ(Join(Registration(scope.add_in, installed)), "");

    const std::string module = ModulePath();
    ASSERT_EQ(RunAndWait("regsvr32.exe /s /n " + std::string(scope.regsvr32_option) + " \"" +
                         module + "\""),
              0u);
    const std::map<std::string, std::string> from_dll = Registration(scope.add_in, module);
    ASSERT_EQ(RunAndWait("regsvr32.exe /s /u /n " + std::string(scope.regsvr32_option) + " \"" +
                         module + "\""),
              0u);
    EXPECT_EQ(Join(from_package), Join(from_dll));
  }
}

TEST(MsiPackage, ANewerPackageReplacesTheDll) {
  TempHive registry;
  const std::string package = BuildFolder() + kPackage;
  const std::string next = BuildFolder() + kNextPackage;
  const std::string installed = Folder("LOCALAPPDATA") + "\\Vantry\\Vantry.dll";
  ASSERT_EQ(Msiexec("/i \"" + package + "\""), 0u);
  WIN32_FILE_ATTRIBUTE_DATA before{};
  ASSERT_TRUE(GetFileAttributesExA(installed.c_str(), GetFileExInfoStandard, &before));
  ASSERT_EQ(Msiexec("/i \"" + next + "\""), 0u);
  WIN32_FILE_ATTRIBUTE_DATA after{};
  ASSERT_TRUE(GetFileAttributesExA(installed.c_str(), GetFileExInfoStandard, &after));
  // The newer DLL (a few bytes longer), one product installed.
  EXPECT_GT(after.nFileSizeLow, before.nFileSizeLow);
  EXPECT_EQ(InstalledProducts(next), 1);
  // An older package does not go over it.
  EXPECT_NE(Msiexec("/i \"" + package + "\""), 0u);
  ASSERT_EQ(Msiexec("/x \"" + next + "\""), 0u);
  EXPECT_EQ(GetFileAttributesA(installed.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(InstalledProducts(next), 0);
}

}  // namespace
