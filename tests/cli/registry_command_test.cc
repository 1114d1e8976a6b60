#include <gtest/gtest.h>

#include <fstream>

#include "cli_test_support.h"
#include "platform/registry/hive.h"
#include "platform/registry/temp_hive.h"

namespace vantry::cli {
namespace {

constexpr const char* kPrefs =
    "[HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\11.0\\Outlook\\Preferences]\n"
    "\"PrefixText\"=sz:\"| \"\n"
    "\"ReplyStyle\"=dword:000003e8\n";

std::string WriteFile(const TempHive& hive, const std::string& name, const std::string& text) {
  const std::string path = hive.folder() + "/" + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

TEST(RegistryCommand, ImportMergesAndExportPrints) {
  TempHive hive;
  const RunResult empty = RunCli({"registry", "export"});
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.out.find("\n[HKEY_CURRENT_USER\\"), std::string::npos);

  EXPECT_EQ(RunCli({"registry", "import", WriteFile(hive, "prefs.txt", kPrefs)}).status, 0);
  const RunResult stdin_import = RunCli(
      {"registry", "import", "-"},
      "[HKCU\\Software\\Microsoft\\Office\\11.0\\Outlook\\Preferences]\n\"ReplyStyle\"=dword:2\n");
  EXPECT_EQ(stdin_import.status, 0) << stdin_import.err;

  const RunResult exported = RunCli({"registry", "export"});
  EXPECT_EQ(exported.status, 0);
  EXPECT_NE(exported.out.find("Preferences]\n\"PrefixText\"=sz:\"| \"\n"
                              "\"ReplyStyle\"=dword:00000002\n"),
            std::string::npos)
      << exported.out;
  // What export prints imports again unchanged.
  EXPECT_EQ(RunCli({"registry", "import", WriteFile(hive, "again.txt", exported.out)}).status, 0);
  EXPECT_EQ(RunCli({"registry", "export"}).out, exported.out);
}

TEST(RegistryCommand, ImportUndoesWhatAnImportSet) {
  TempHive hive;
  ASSERT_EQ(RunCli({"registry", "import", "-"},
                   "[HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\11.0\\Outlook\\Preferences]\n"
                   "\"PrefixText\"=sz:\"| \"\n\"ReplyStyle\"=dword:000003e8\n")
                .status,
            0);
  // A value goes with "Name"=-, a key and all below it with [-KEY].
  ASSERT_EQ(RunCli({"registry", "import", "-"},
                   "[HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\11.0\\Outlook\\Preferences]\n"
                   "\"PrefixText\"=-\n")
                .status,
            0);
  std::string exported = RunCli({"registry", "export"}).out;
  EXPECT_EQ(exported.find("PrefixText"), std::string::npos) << exported;
  EXPECT_NE(exported.find("\"ReplyStyle\"=dword:000003e8"), std::string::npos) << exported;
  ASSERT_EQ(RunCli({"registry", "import", "-"}, "[-HKEY_CURRENT_USER\\Software\\Microsoft]\n").status, 0);
  exported = RunCli({"registry", "export"}).out;
  EXPECT_EQ(exported.find("Microsoft"), std::string::npos) << exported;
}

TEST(RegistryCommand, FaultsAreOneLineAndChangeNothing) {
  TempHive hive;
  EXPECT_EQ(RunCli({"registry", "import", WriteFile(hive, "prefs.txt", kPrefs)}).status, 0);
  const std::string before = hive.Read();
  const std::string bad = WriteFile(hive, "bad.txt", "[HKCU\\A]\n\"x\"=dword:1\n\"y\"=nope\n");
  const struct {
    std::vector<std::string> args;
    int status;
    std::string message;
  } cases[] = {
      {{"registry", "import", bad}, 1, "vantry registry: " + bad + ":3: unknown value type"},
      {{"registry", "import", hive.folder() + "/missing"}, 1,
       "vantry registry: " + hive.folder() + "/missing: No such file or directory"},
      {{"registry", "import", hive.folder()}, 1, "vantry registry: " + hive.folder() +
       ": Is a directory"},
      {{"registry"}, 2, "vantry registry: expected"},
      {{"registry", "import"}, 2, "vantry registry: expected"},
      {{"registry", "export", "extra"}, 2, "vantry registry: expected"},
      {{"registry", "--bogus"}, 2, "vantry registry: "},
  };
  for (const auto& c : cases) {
    const RunResult r = RunCli(c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_TRUE(r.err.starts_with(c.message)) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  EXPECT_EQ(hive.Read(), before);

  // Former fault: standard input was read without a bound, so an endless one
  // took all memory; it has the file's bound now.
  const RunResult endless =
      RunCli({"registry", "import", "-"}, std::string(registry::kMaxHiveFileBytes + 1, '#'));
  EXPECT_EQ(endless.status, 1);
  EXPECT_EQ(endless.err, "vantry registry: standard input is larger than " +
                             std::to_string(registry::kMaxHiveFileBytes) + " bytes\n");
  EXPECT_EQ(hive.Read(), before);
}

}  // namespace
}  // namespace vantry::cli
