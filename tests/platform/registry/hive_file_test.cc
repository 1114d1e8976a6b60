// The hive file under stress: bad files set aside, writers killed at random
// moments, a full disk, several writers at once.
#include "platform/registry/hive_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/registry/hive_store.h"
#include "platform/registry/temp_hive.h"
#include "platform/registry/winreg.h"

namespace vantry::registry {
namespace {

const BYTE* Bytes(const std::string& text) { return reinterpret_cast<const BYTE*>(text.data()); }

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Parses the file as another process would find it.
bool LoadsWhole(const std::string& path, Hive& hive, std::string& why) {
  std::string text;
  FileVersion version;
  if (ReadHiveFile(path, text, version) != ReadStatus::Ok) {
    why = "cannot read";
    return false;
  }
  HiveTextError error;
  if (!ParseHive(text, hive, error)) {
    why = "line " + std::to_string(error.line) + ": " + error.message;
    return false;
  }
  return true;
}

// Runs `body` in a child process; returns its exit status.
template <typename Body>
int InChild(Body body) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string SetText(const std::string& name, const std::string& data) {
  return "[HKCU\\Software\\Test]\n\"" + name + "\"=sz:\"" + data + "\"\n";
}

TEST(HiveFile, PathFollowsTheEnvironment) {
  TempHive hive;
  EXPECT_EQ(HivePath(), hive.path());
  ::unsetenv("VANTRY_REGISTRY");
  ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(HivePath(), "/cfg/vantry/registry.txt");
  ::unsetenv("XDG_CONFIG_HOME");
  const std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
  ::setenv("HOME", "/home/u", 1);
  EXPECT_EQ(HivePath(), "/home/u/.config/vantry/registry.txt");
  ::setenv("HOME", home.c_str(), 1);
}

TEST(HiveFile, BadFileIsSetAsideAndTheRegistryStartsEmpty) {
  TempHive hive;
  const std::string garbage = "[HKCU\\Software\\A]\n\"x\"=dword:00000001\nnot a hive line\n";
  hive.Write(garbage);
  ::testing::internal::CaptureStderr();
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\A", 0, KEY_READ, &key),
            ERROR_FILE_NOT_FOUND);
  const std::string message = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(message.find("cannot be read (line 3: "), std::string::npos) << message;
  EXPECT_NE(message.find("starting with an empty registry"), std::string::npos);
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1);

  std::vector<std::string> kept;
  for (const std::string& name : FilesIn(hive.folder())) {
    if (name.starts_with("registry.txt.bad-")) kept.push_back(name);
  }
  ASSERT_EQ(kept.size(), 1u);
  std::ifstream in(hive.folder() + "/" + kept[0]);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
  EXPECT_FALSE(std::filesystem::exists(hive.path()));

  // The registry works on: the next change writes a fresh file.
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\B", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(key);
  Hive loaded;
  std::string why;
  EXPECT_TRUE(LoadsWhole(hive.path(), loaded, why)) << why;
}

TEST(HiveFile, OversizedFileIsSetAside) {
  TempHive hive;
  hive.Write("");
  ASSERT_EQ(::truncate(hive.path().c_str(), static_cast<off_t>(kMaxHiveFileBytes) + 1), 0);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ExportHiveText(), FormatHive(Hive{}));
  const std::string message = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(message.find("larger than"), std::string::npos) << message;
  EXPECT_FALSE(std::filesystem::exists(hive.path()));
}

TEST(HiveFile, UnreadableFileIsNeverOverwritten) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  TempHive hive;
  hive.Write("[HKCU\\Software\\A]\n");
  ::chmod(hive.path().c_str(), 0);
  HKEY key = nullptr;
  EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\B", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_ACCESS_DENIED);
  ::chmod(hive.path().c_str(), 0600);
  EXPECT_EQ(hive.Read(), "[HKCU\\Software\\A]\n");
}

TEST(HiveFile, FullDiskLeavesTheOldFileWhole) {
  TempHive hive;
  HiveTextError error;
  ASSERT_EQ(ImportHiveText(SetText("v", "old"), error), ERROR_SUCCESS);
  const std::string before = hive.Read();
  const int status = InChild([&] {
    // Writes past 4 KB fail as on a full disk.
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, SIG_IGN);
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Test", 0, KEY_ALL_ACCESS, &key) != 0) return 3;
    const std::string big(20000, 'x');
    if (RegSetValueExA(key, "v", 0, REG_BINARY, Bytes(big), 20000) != ERROR_DISK_FULL) return 4;
    // The failed change is not kept in memory either.
    DWORD size = 0;
    if (RegQueryValueExA(key, "v", nullptr, nullptr, nullptr, &size) != 0 || size != 4) return 5;
    return 0;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(hive.Read(), before);
  EXPECT_FALSE(std::filesystem::exists(hive.path() + ".tmp"));
}

TEST(HiveFile, WriterKilledAtRandomMomentsLeavesOldOrNew) {
  TempHive hive;
  std::mt19937 random(12345);
  const std::string blob(40000, 'b');
  int last_seen = -1;
  for (int round = 0; round < 25; ++round) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      for (int i = round * 1000;; ++i) {
        const std::string n = std::to_string(i);
        // One change sets three values: all three or none must show.
        const std::string text = "[HKCU\\Software\\Test]\n\"First\"=sz:\"" + n +
                                 "\"\n\"Blob\"=sz:\"" + n + blob + n + "\"\n\"Last\"=sz:\"" + n +
                                 "\"\n";
        HiveTextError error;
        if (ImportHiveText(text, error) != ERROR_SUCCESS) ::_exit(1);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";

    if (!std::filesystem::exists(hive.path())) continue;  // killed before the first rename
    Hive loaded;
    std::string why;
    ASSERT_TRUE(LoadsWhole(hive.path(), loaded, why)) << "round " << round << ": " << why;
    const RegistryKey* key = loaded.current_user.Find({"Software", "Test"});
    ASSERT_NE(key, nullptr);
    const std::string first = key->values.at("First").data;
    EXPECT_EQ(key->values.at("Last").data, first);
    const std::string n = first.substr(0, first.size() - 1);
    EXPECT_EQ(key->values.at("Blob").data, n + blob + n + '\0');
    const int seen = std::stoi(n);
    EXPECT_GE(seen, last_seen);
    last_seen = seen;
  }
  for (const std::string& name : FilesIn(hive.folder())) {
    EXPECT_FALSE(name.find(".bad-") != std::string::npos) << name;
  }
  // The process's own view agrees with the file.
  HiveTextError error;
  EXPECT_EQ(ImportHiveText(SetText("After", "kill"), error), ERROR_SUCCESS);
}

TEST(HiveFile, ConcurrentWritersLoseNoChange) {
  TempHive hive;
  constexpr int kWriters = 3;
  constexpr int kChanges = 30;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      HKEY key = nullptr;
      if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Test", 0, nullptr, 0, KEY_ALL_ACCESS,
                          nullptr, &key, nullptr) != ERROR_SUCCESS) {
        ::_exit(1);
      }
      for (int i = 0; i < kChanges; ++i) {
        const std::string name = "w" + std::to_string(w) + "-" + std::to_string(i);
        if (RegSetValueExA(key, name.c_str(), 0, REG_SZ, Bytes(name), 1) != ERROR_SUCCESS) {
          ::_exit(2);
        }
      }
      ::_exit(0);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Test", 0, KEY_READ, &key), ERROR_SUCCESS);
  for (int w = 0; w < kWriters; ++w) {
    for (int i = 0; i < kChanges; ++i) {
      const std::string name = "w" + std::to_string(w) + "-" + std::to_string(i);
      DWORD size = 0;
      EXPECT_EQ(RegQueryValueExA(key, name.c_str(), nullptr, nullptr, nullptr, &size),
                ERROR_SUCCESS)
          << name;
    }
  }
  RegCloseKey(key);
}

}  // namespace
}  // namespace vantry::registry
