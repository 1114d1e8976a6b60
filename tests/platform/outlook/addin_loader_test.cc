// addin_loader_test.cc: a test add-in module registered, loaded through the
// registry, connected, unloaded and shut down as Outlook does it; modules
// that fail a step are skipped with one line each.
#include "platform/outlook/addin_loader.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "outlook_test_support.h"
#include "platform/registry/winreg.h"

namespace vantry::outlook {
namespace {

using testing::HostTest;

constexpr char kAddIn[] = "VantryTest.AddIn.1";
constexpr char kAddInClass[] = "{8F1A3C20-5B7E-4D41-9C2A-6E0B1D7F4A01}";
constexpr char kNotAnAddInClass[] = "{8F1A3C20-5B7E-4D41-9C2A-6E0B1D7F4A02}";

std::string ClassEntries(const char* prog_id, const char* clsid, const std::string& path) {
  return std::string("[HKEY_CLASSES_ROOT\\CLSID\\") + clsid + "\\InprocServer32]\n\"\"=sz:\"" +
         path + "\"\n[HKEY_CLASSES_ROOT\\" + prog_id + "\\CLSID]\n\"\"=sz:\"" + clsid + "\"\n";
}

std::string AddInEntry(const char* prog_id, int load_behavior) {
  char behavior[16];
  std::snprintf(behavior, sizeof behavior, "%08x", load_behavior);
  return std::string("[HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\Outlook\\Addins\\") +
         prog_id + "]\n\"LoadBehavior\"=dword:" + behavior + "\n";
}

bool ModuleLoaded() {
  void* handle = dlopen(VANTRY_TEST_ADDIN, RTLD_NOW | RTLD_NOLOAD);
  if (handle != nullptr) dlclose(handle);
  return handle != nullptr;
}

class AddInLoaderTest : public HostTest {
 protected:
  void Register(const std::string& extra = "") {
    hive_.Write(ClassEntries(kAddIn, kAddInClass, VANTRY_TEST_ADDIN) + AddInEntry(kAddIn, 3) +
                extra);
  }
  // What the add-in wrote to its log since the last call.
  std::string Calls() {
    HKEY key = nullptr;
    std::string log;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\VantryTest\\AddIn", 0, KEY_ALL_ACCESS, &key) ==
        ERROR_SUCCESS) {
      char data[4096] = "";
      DWORD size = sizeof data - 1;
      DWORD type = 0;
      if (RegQueryValueExA(key, "Log", nullptr, &type, reinterpret_cast<LPBYTE>(data), &size) ==
          ERROR_SUCCESS) {
        log = data;
      }
      RegDeleteValueA(key, "Log");
      RegCloseKey(key);
    }
    return log;
  }
};

TEST_F(AddInLoaderTest, LoadedConnectedAndShutDownInOutlooksOrder) {
  Register();
  host_.LoadAddIns();
  EXPECT_EQ(Calls(), "OnConnection(1);Version 11.0.6568;OnAddInsUpdate;OnStartupComplete;");
  EXPECT_EQ(host_.app().addins().LoadedProgIds(),
            std::vector<std::u16string>{u"VantryTest.AddIn.1"});
  EXPECT_TRUE(ModuleLoaded());
  EXPECT_EQ(errors_.str(), "");

  // The module shares the host's windows, hooks and events: its keyboard hook
  // sees what is typed, its sink the options dialog.
  ComPtr<Explorer> inbox = host_.OpenFolder(u"Inbox", olMailItem, {});
  host_.Type({'Q'});
  host_.OpenOptions();
  EXPECT_EQ(Calls(), "key Q;OptionsPagesAdd;");

  host_.Quit();
  EXPECT_EQ(Calls(), "OnBeginShutdown;OnDisconnection(0);released;");
  EXPECT_TRUE(host_.app().addins().LoadedProgIds().empty());
  EXPECT_FALSE(ModuleLoaded());
}

TEST_F(AddInLoaderTest, UnloadingOneAddInDisconnectsItAsUserClosed) {
  Register();
  host_.LoadAddIns();
  Calls();
  EXPECT_TRUE(host_.UnloadAddIn(u"VantryTest.AddIn.1"));
  EXPECT_EQ(Calls(), "OnDisconnection(1);released;");
  EXPECT_FALSE(host_.UnloadAddIn(u"VantryTest.AddIn.1"));
  // Its hook is gone with it.
  ComPtr<Explorer> inbox = host_.OpenFolder(u"Inbox", olMailItem, {});
  host_.Type({'Q'});
  EXPECT_EQ(Calls(), "");
  host_.Quit();
  EXPECT_EQ(Calls(), "");
}

TEST_F(AddInLoaderTest, OnlyLoadBehaviorThreeIsLoaded) {
  Register(AddInEntry("VantryTest.Off.1", 2) + AddInEntry("VantryTest.Demand.1", 9));
  host_.LoadAddIns();
  EXPECT_EQ(host_.app().addins().LoadedProgIds().size(), 1u);
  EXPECT_EQ(errors_.str(), "");
}

TEST_F(AddInLoaderTest, AModuleThatFailsAStepIsSkippedWithOneLine) {
  Register(AddInEntry("VantryTest.Unregistered.1", 3) +
           ClassEntries("VantryTest.Missing.1", "{8F1A3C20-5B7E-4D41-9C2A-6E0B1D7F4A03}",
                        "/nonexistent/libmissing.so") +
           AddInEntry("VantryTest.Missing.1", 3) +
           ClassEntries("VantryTest.NotAnAddIn.1", kNotAnAddInClass, VANTRY_TEST_ADDIN) +
           AddInEntry("VantryTest.NotAnAddIn.1", 3));
  host_.LoadAddIns();
  // Keys are read in name order.
  EXPECT_EQ(errors_.str(),
            "vantry: add-in \"VantryTest.Missing.1\" not loaded: CoCreateInstance failed "
            "with 0x800401F8 (module not found)\n"
            "vantry: add-in \"VantryTest.NotAnAddIn.1\" not loaded: QueryInterface for "
            "_IDTExtensibility2 failed with 0x80004002 (interface not supported)\n"
            "vantry: add-in \"VantryTest.Unregistered.1\" not loaded: CLSIDFromProgID failed "
            "with 0x800401F3 (invalid class string)\n");
  EXPECT_EQ(host_.app().addins().LoadedProgIds(),
            std::vector<std::u16string>{u"VantryTest.AddIn.1"});
}

TEST_F(AddInLoaderTest, FailingAConnectionStepLeavesOutlookRunning) {
  struct Case {
    const char* fail;
    const char* calls;
    const char* error;
  };
  const Case cases[] = {
      {"OnConnection(1)", "OnConnection(1);released;", "OnConnection"},
      {"OnAddInsUpdate",
       "OnConnection(1);Version 11.0.6568;OnAddInsUpdate;OnDisconnection(1);released;",
       "OnAddInsUpdate"},
      {"OnStartupComplete",
       "OnConnection(1);Version 11.0.6568;OnAddInsUpdate;OnStartupComplete;OnDisconnection(1);"
       "released;",
       "OnStartupComplete"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fail);
    Register("[HKEY_CURRENT_USER\\Software\\VantryTest\\AddIn]\n\"Fail\"=sz:\"" +
             std::string(c.fail) + "\"\n");
    errors_.str("");
    host_.LoadAddIns();
    EXPECT_EQ(Calls(), c.calls);
    EXPECT_EQ(errors_.str(), std::string("vantry: add-in \"VantryTest.AddIn.1\" not loaded: ") +
                                 c.error + " failed with 0x80004005 (unspecified failure)\n");
    EXPECT_TRUE(host_.app().addins().LoadedProgIds().empty());
  }
}

}  // namespace
}  // namespace vantry::outlook
