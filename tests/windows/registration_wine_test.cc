// registration_wine_test.cc: the ways a user or an administrator registers
// Vantry.dll, under Wine: per user with no administrator rights
// (regsvr32 /n /i:user), for the whole machine (regsvr32 /n /i:machine),
// and both bitnesses side by side, where unregistering one must leave the
// other working.
#include <gtest/gtest.h>

#include <string>

#include "module_process.h"
#include "platform/com/com_ptr.h"
#include "platform/registry/temp_hive.h"
#include "resources/type_library.h"

namespace {

constexpr const char* kAddInClass = "CLSID\\{3E51D7B2-6A04-4C9E-8F1D-52B7C0A96E13}";
constexpr const char* kAddInEntry =
    "Software\\Microsoft\\Office\\Outlook\\Addins\\Vantry.Cadrelle.1";

bool KeyExists(HKEY root, const std::string& path, REGSAM view = 0) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ | view, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return text;
}

// The default value of `path` under `root`, "(none)" when it is missing.
std::string DefaultValue(HKEY root, const std::string& path, REGSAM view = 0) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ | view, &key) != ERROR_SUCCESS) return "(none)";
  char data[1024];
  DWORD size = sizeof data;
  DWORD type = 0;
  const LSTATUS status =
      RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || type != REG_SZ || size == 0) return "(none)";
  return std::string(data, size - 1);
}

std::string Regsvr32(const std::string& options, const std::string& module) {
  return "regsvr32.exe /s " + options + " \"" + module + "\"";
}

TEST(DllInstall, RegistersForOneUserOrForTheMachine) {
  TempHive registry;
  struct Case {
    const char* option;
    HKEY classes;  // where the classes go, below Software\Classes
    HKEY add_in;   // where Outlook's add-in entry goes
    HKEY not_add_in;
  };
  const Case cases[] = {
      {"/i:user", HKEY_CURRENT_USER, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE},
      {"/i:MACHINE", HKEY_LOCAL_MACHINE, HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER},
  };
  const std::string module = ModulePath();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    const HKEY other_classes = c.classes == HKEY_CURRENT_USER ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    const std::string classes = std::string("Software\\Classes\\");
    ASSERT_EQ(RunAndWait(Regsvr32(std::string("/n ") + c.option, module)), 0u);
    EXPECT_EQ(Lower(DefaultValue(c.classes, classes + kAddInClass + "\\InprocServer32")),
              Lower(module));
    EXPECT_EQ(DefaultValue(c.classes, classes + "Vantry.Cadrelle.1\\CLSID"),
              "{3E51D7B2-6A04-4C9E-8F1D-52B7C0A96E13}");
    EXPECT_EQ(DefaultValue(c.classes, classes + "AppID\\{C4E8A216-9F37-4B05-A1D2-6E93B7F04C58}"),
              "Vantry");
    EXPECT_FALSE(KeyExists(other_classes, classes + kAddInClass));
    EXPECT_TRUE(KeyExists(c.add_in, kAddInEntry));
    EXPECT_FALSE(KeyExists(c.not_add_in, kAddInEntry));

    ASSERT_EQ(RunAndWait(Regsvr32(std::string("/u /n ") + c.option, module)), 0u);
    EXPECT_FALSE(KeyExists(c.classes, classes + kAddInClass));
    EXPECT_FALSE(KeyExists(c.classes, classes + "Vantry.Cadrelle.1"));
    EXPECT_FALSE(KeyExists(c.classes, classes + "AppID\\Vantry.DLL"));
    EXPECT_FALSE(KeyExists(c.add_in, kAddInEntry));
    EXPECT_TRUE(KeyExists(c.classes, classes + "CLSID"));
  }
  // Any other word is refused.
  EXPECT_NE(RunAndWait(Regsvr32("/n /i:everyone", module)), 0u);
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kAddInClass));
}

#if defined(_WIN64)
// The 32-bit Vantry.dll of the i686 build beside this one, in Wine's path.
std::string OtherBitnessModule() {
  std::string path = "Z:" VANTRY_SOURCE_DIR "/build-win32/bin/Vantry.dll";
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}
#endif

// Both bitnesses registered (each with its own regsvr32); either one
// unregistered first leaves the other's registration whole.
TEST(Regsvr32, UnregisteringOneBitnessLeavesTheOther) {
#if !defined(_WIN64)
  GTEST_SKIP() << "a 32-bit Wine prefix has one view of the registry (the x86_64 run covers it)";
#else
  const std::string other = OtherBitnessModule();
  if (GetFileAttributesA(other.c_str()) == INVALID_FILE_ATTRIBUTES) {
    GTEST_SKIP() << "no 32-bit Vantry.dll at " << other << " (scripts/build-windows builds it)";
  }
  TempHive registry;
  const std::string own = ModulePath();
  const std::string wow64_regsvr32 = "C:\\windows\\syswow64\\regsvr32.exe";
  struct Module {
    std::string path;
    std::string regsvr32;
    REGSAM view;
    const char* platform;
  };
  const Module sixty_four{own, "regsvr32.exe", KEY_WOW64_64KEY, "win64"};
  const Module thirty_two{other, wow64_regsvr32, KEY_WOW64_32KEY, "win32"};
  const std::string type_library =
      "TypeLib\\{61F0B9D4-2C7E-4A83-B5E6-D83A0F1C7B29}\\1.0\\0\\";
  for (const auto& [first, second] : {std::pair{&thirty_two, &sixty_four},
                                      std::pair{&sixty_four, &thirty_two}}) {
    SCOPED_TRACE(std::string("first unregistered: ") + first->platform);
    for (const Module* m : {first, second}) {
      ASSERT_EQ(RunAndWait(m->regsvr32 + " /s \"" + m->path + "\""), 0u) << m->path;
    }
    ASSERT_EQ(RunAndWait(first->regsvr32 + " /s /u \"" + first->path + "\""), 0u);
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kAddInClass, first->view));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, type_library + first->platform));
    // The other one's, and everything the two share.
    EXPECT_EQ(Lower(DefaultValue(HKEY_CLASSES_ROOT, std::string(kAddInClass) + "\\InprocServer32",
                                 second->view)),
              Lower(second->path));
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, type_library + second->platform));
    for (const char* shared :
         {"Vantry.Cadrelle.1", "Vantry.Cadrelle", "Vantry.CadrellePage.1",
          "AppID\\{C4E8A216-9F37-4B05-A1D2-6E93B7F04C58}", "AppID\\Vantry.DLL",
          "Interface\\{E0B64C19-7D25-4A3F-96B8-F2C15D0E8A63}"}) {
      EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, shared)) << shared;
    }
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, kAddInEntry));
    if (second == &sixty_four) {
      // And it still serves this 64-bit process, its type library included.
      ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
      ComPtr<IUnknown> addin;
      EXPECT_EQ(CoCreateInstance(vantry::resources::kClsidCadrelle, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_IUnknown, reinterpret_cast<void**>(addin.GetAddressOf())),
                S_OK);
      ComPtr<ITypeLib> library;
      EXPECT_EQ(LoadRegTypeLib(vantry::resources::kLibidVantryLib, 1, 0, 0, library.GetAddressOf()),
                S_OK);
      library.Reset();
      addin.Reset();
      CoUninitialize();
    }
    ASSERT_EQ(RunAndWait(second->regsvr32 + " /s /u \"" + second->path + "\""), 0u);
    for (const char* gone : {"Vantry.Cadrelle.1", "AppID\\Vantry.DLL",
                             "Interface\\{E0B64C19-7D25-4A3F-96B8-F2C15D0E8A63}"}) {
      EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, gone)) << gone;
    }
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, kAddInClass, second->view));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kAddInEntry));
  }
#endif
}

}  // namespace
