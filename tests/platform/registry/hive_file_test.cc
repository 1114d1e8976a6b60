// The hive file under stress: damaged files read for what reads and kept
// aside before a change, files that cannot be read, writers killed at random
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
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <utility>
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

// The store's notices while it lives, one line each.
class Notices {
 public:
  Notices()
      : before_(SetHiveNoticeSink(
            [this](const HiveNotice& notice) { text_ += HiveNoticeLine(notice) + '\n'; })) {}
  Notices(const Notices&) = delete;
  Notices& operator=(const Notices&) = delete;
  ~Notices() { SetHiveNoticeSink(std::move(before_)); }

  // The lines so far, which are then forgotten.
  std::string Take() { return std::exchange(text_, {}); }

 private:
  std::string text_;
  HiveNoticeSink before_;
};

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

// The copies of damaged files kept in `folder`.
std::vector<std::string> KeptCopies(const std::string& folder) {
  std::vector<std::string> kept;
  for (const std::string& name : FilesIn(folder)) {
    if (name.starts_with("registry.txt.bad-")) kept.push_back(folder + "/" + name);
  }
  return kept;
}

std::vector<std::string> KeptCopies(const TempHive& hive) { return KeptCopies(hive.folder()); }

// Creates the key under HKEY_CURRENT_USER: a change of the hive file.
LSTATUS CreateKey(const char* path) {
  HKEY key = nullptr;
  const LSTATUS status = RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS,
                                         nullptr, &key, nullptr);
  if (status == ERROR_SUCCESS) RegCloseKey(key);
  return status;
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

DWORD QueryDword(const char* key_path, const char* name) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, key_path, 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
  DWORD value = 0;
  DWORD size = sizeof value;
  const LSTATUS status =
      RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  return status == ERROR_SUCCESS ? value : 0;
}

// Former fault: one hand-edited line made even a read move the whole file
// aside, and every setting fell back to its default.
TEST(HiveFile, DamagedFileIsReadForWhatReadsAndReadingNeverChangesIt) {
  TempHive hive;
  const std::string damaged =
      "[HKCU\\Software\\A]\n\"x\"=dword:00000007\nTextWrap=72\n\"y\"=dword:00000008\n"
      "[HKCU\\Software\\B\n";
  hive.Write(damaged);
  Notices notices;
  EXPECT_EQ(QueryDword("Software\\A", "x"), 7u);
  EXPECT_EQ(QueryDword("Software\\A", "y"), 8u);
  EXPECT_NE(ExportHiveText().find("\"y\"=dword:00000008"), std::string::npos);
  const std::string message = notices.Take();
  // Each bad line once, however often the registry is read.
  EXPECT_EQ(message, hive.path() + ":3: a line must be a [key], a \"value\"=data or a # comment\n" +
                         hive.path() + ":5: a key line has no closing bracket; the values under "
                                       "it are skipped\n");
  EXPECT_EQ(hive.Read(), damaged);
  EXPECT_EQ(FilesIn(hive.folder()), std::vector<std::string>{"registry.txt"});
}

// Former fault: a file saved with a byte-order mark (as some editors do)
// lost its first key line, and every value under it, as damaged.
TEST(HiveFile, AByteOrderMarkAtTheStartIsNoDamage) {
  TempHive hive;
  hive.Write("\xEF\xBB\xBF[HKCU\\Software\\A]\r\n\"x\"=dword:00000007\r\n");
  Notices notices;
  EXPECT_EQ(QueryDword("Software\\A", "x"), 7u);
  EXPECT_EQ(notices.Take(), "");
}

TEST(HiveFile, AChangeToADamagedFileKeepsACopyFirst) {
  TempHive hive;
  const std::string damaged = "[HKCU\\Software\\A]\n\"x\"=dword:00000007\nTextWrap=72\n";
  hive.Write(damaged);
  Notices notices;
  ASSERT_EQ(CreateKey("Software\\B"), ERROR_SUCCESS);
  const std::string message = notices.Take();
  const std::vector<std::string> kept = KeptCopies(hive);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(FileText(kept[0]), damaged);
  EXPECT_NE(message.find("it was kept as " + kept[0] + " before this change\n"), std::string::npos)
      << message;

  // The new file holds what read and the change, and reads whole.
  Hive loaded;
  std::string why;
  ASSERT_TRUE(LoadsWhole(hive.path(), loaded, why)) << why;
  EXPECT_NE(loaded.current_user.Find({"Software", "A"}), nullptr);
  EXPECT_NE(loaded.current_user.Find({"Software", "B"}), nullptr);
  // Later changes find nothing damaged: no second copy.
  ASSERT_EQ(CreateKey("Software\\C"), ERROR_SUCCESS);
  EXPECT_EQ(KeptCopies(hive).size(), 1u);
}

// Former fault: a change renamed the new file over the link, so a registry
// kept elsewhere (a folder of dotfiles) was cut off from it.
TEST(HiveFile, ALinkStaysALinkAndTheFileItPointsToIsChanged) {
  TempHive hive;
  const std::string dotfiles = hive.folder() + "/dotfiles";
  std::filesystem::create_directories(dotfiles + "/vantry");
  const std::string real = dotfiles + "/vantry/registry.txt";
  const std::string damaged = "[HKCU\\Software\\A]\nbad line\n";
  std::ofstream(real, std::ios::binary) << damaged;
  // Two links, the first one relative to its folder.
  std::filesystem::create_symlink(real, dotfiles + "/current.txt");
  std::filesystem::create_symlink("dotfiles/current.txt", hive.path());
  EXPECT_EQ(LinkTarget(hive.path()), real);
  EXPECT_EQ(LinkTarget(real), real);

  ASSERT_EQ(CreateKey("Software\\B"), ERROR_SUCCESS);

  EXPECT_TRUE(std::filesystem::is_symlink(hive.path()));
  EXPECT_TRUE(std::filesystem::is_symlink(dotfiles + "/current.txt"));
  Hive loaded;
  std::string why;
  ASSERT_TRUE(LoadsWhole(real, loaded, why)) << why;
  EXPECT_NE(loaded.current_user.Find({"Software", "B"}), nullptr);
  // The damaged file was kept beside the file itself, as it was.
  const std::vector<std::string> kept = KeptCopies(dotfiles + "/vantry");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(FileText(kept[0]), damaged);
}

TEST(HiveFile, OversizedFileIsReadAsEmptyAndKeptBeforeAChange) {
  TempHive hive;
  hive.Write("");
  ASSERT_EQ(::truncate(hive.path().c_str(), static_cast<off_t>(kMaxHiveFileBytes) + 1), 0);
  Notices notices;
  EXPECT_EQ(ExportHiveText(), FormatHive(Hive{}));
  const std::string message = notices.Take();
  EXPECT_EQ(message, hive.path() + ": larger than " + std::to_string(kMaxHiveFileBytes) +
                         " bytes; nothing of it is read\n");
  EXPECT_EQ(std::filesystem::file_size(hive.path()), kMaxHiveFileBytes + 1);

  HiveTextError error;
  EXPECT_EQ(ImportHiveText(SetText("v", "new"), error), ERROR_SUCCESS);
  const std::vector<std::string> kept = KeptCopies(hive);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(std::filesystem::file_size(kept[0]), kMaxHiveFileBytes + 1);
  EXPECT_LT(std::filesystem::file_size(hive.path()), 1000u);
}

// A hive file that exists but cannot be read is never replaced, and says so
// once (former fault: it was taken for an empty one without a word). These
// ways of making it unreadable hold whoever runs the tests, root included
// (CI runs as root); a file without read permission is one more for others.
TEST(HiveFile, UnreadableFileIsNeverOverwritten) {
  struct Case {
    const char* what;
    const char* why;
    std::function<void(const std::string&)> make;
    std::function<bool(const std::string&)> still_there;
  };
  std::vector<Case> cases = {
      {"a directory", "Is a directory",
       [](const std::string& path) {
         std::filesystem::create_directory(path);
         std::ofstream(path + "/inside") << "kept";
       },
       [](const std::string& path) { return FileText(path + "/inside") == "kept"; }},
      // Opening a FIFO to read would wait for a writer: it must not hang.
      {"a FIFO", "not a regular file",
       [](const std::string& path) { ::mkfifo(path.c_str(), 0600); },
       [](const std::string& path) {
         struct stat st {};
         return ::lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
       }},
  };
  if (::geteuid() != 0) {
    cases.push_back({"a file without read permission", "Permission denied",
                     [](const std::string& path) {
                       std::ofstream(path) << "[HKCU\\Software\\A]\n";
                       ::chmod(path.c_str(), 0);
                     },
                     [](const std::string& path) {
                       ::chmod(path.c_str(), 0600);
                       return FileText(path) == "[HKCU\\Software\\A]\n";
                     }});
  }
  for (const Case& c : cases) {
    TempHive hive;
    c.make(hive.path());
    HKEY key = nullptr;
    Notices notices;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND)
        << c.what;
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\B", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_ACCESS_DENIED)
        << c.what;
    EXPECT_EQ(notices.Take(),
              hive.path() + ": cannot be read (" + c.why +
                  "); nothing of it is read, and no change is stored in it\n")
        << c.what;
    EXPECT_TRUE(c.still_there(hive.path())) << c.what;
    EXPECT_TRUE(KeptCopies(hive).empty()) << c.what;
  }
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
  EXPECT_EQ(FilesIn(hive.folder()), std::vector<std::string>{"registry.txt"});
}

// In a folder that others can write to, a link planted where the new file
// would go cannot turn the write elsewhere; the file's permissions stay.
TEST(HiveFile, TheNewFileIsOurOwnAndKeepsTheOldPermissions) {
  TempHive hive;
  HiveTextError error;
  ASSERT_EQ(ImportHiveText(SetText("v", "old"), error), ERROR_SUCCESS);
  const std::string victim = hive.folder() + "/victim";
  std::ofstream(victim) << "precious\n";
  std::filesystem::create_symlink(victim, hive.path() + ".tmp");
  ASSERT_EQ(::chmod(hive.path().c_str(), 0644), 0);
  ASSERT_EQ(ImportHiveText(SetText("v", "new"), error), ERROR_SUCCESS);
  EXPECT_EQ(FileText(victim), "precious\n");
  EXPECT_NE(hive.Read().find("\"new\""), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat(hive.path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  EXPECT_EQ(FilesIn(hive.folder()),
            (std::vector<std::string>{"registry.txt", "registry.txt.tmp", "victim"}));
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
  // The writers' lock is on the folder: no lock file is left behind.
  EXPECT_EQ(FilesIn(hive.folder()), std::vector<std::string>{"registry.txt"});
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
