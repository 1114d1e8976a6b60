#include "platform/registry/hive_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <atomic>
#include <cstdio>
#include <random>

#include "platform/base/last_error.h"
#include "platform/registry/hive.h"

namespace vantry::registry {
namespace {

constexpr std::string_view kGenerationPrefix = "# generation ";
// Enough of the file's head to hold the generation line.
constexpr std::size_t kHeadBytes = 64;

std::string EnvOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::string ParentFolder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

DWORD ErrorFromErrno(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return ERROR_DISK_FULL;
    case EACCES:
    case EPERM:
    case EROFS:
      return ERROR_ACCESS_DENIED;
    default:
      return ERROR_WRITE_FAULT;
  }
}

// Creates the folder and its missing parents (mode 0700, as for a user's
// configuration).
bool MakeFolders(const std::string& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  const std::string parent = ParentFolder(folder);
  if (parent != folder && !MakeFolders(parent)) return false;
  return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

FileVersion VersionOf(const struct stat& st, std::string_view head) {
  FileVersion version;
  version.exists = true;
  version.device = st.st_dev;
  version.inode = st.st_ino;
  version.size = st.st_size;
  version.mtime_ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  if (head.substr(0, kGenerationPrefix.size()) == kGenerationPrefix) {
    version.stamp = std::string(head.substr(0, head.find('\n')));
  }
  return version;
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A new file of its own beside `path`, never one that was there: a name no
// other writer uses, created exclusively and never through a symbolic link
// (a link planted in a shared folder cannot turn the write elsewhere).
int CreateTempBeside(const std::string& path, std::string& temp) {
  static std::atomic<unsigned> counter{0};
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".tmp-%ld-%u-%08x", static_cast<long>(::getpid()),
                  counter.fetch_add(1), static_cast<unsigned>(random()));
    temp = path + suffix;
    const int fd =
        ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

std::string HivePath() {
  std::string path = EnvOrEmpty("VANTRY_REGISTRY");
  if (!path.empty()) return path;
  std::string config = EnvOrEmpty("XDG_CONFIG_HOME");
  if (config.empty()) {
    std::string home = EnvOrEmpty("HOME");
    config = (home.empty() ? std::string(".") : home) + "/.config";
  }
  return config + "/vantry/registry.txt";
}

std::string LinkTarget(const std::string& path) {
  std::string current = path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    char target[PATH_MAX];
    const ssize_t n = ::readlink(current.c_str(), target, sizeof target);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof target) return current;
    std::string next(target, static_cast<std::size_t>(n));
    // A relative link is relative to the folder that holds it.
    if (next.front() != '/') next = ParentFolder(current) + "/" + next;
    current = std::move(next);
  }
  return current;
}

ReadStatus ReadHiveFile(const std::string& path, std::string& text, FileVersion& version,
                        std::string* why) {
  text.clear();
  version = FileVersion{};
  const auto unreadable = [why](const char* reason) {
    if (why != nullptr) *why = reason;
    return ReadStatus::Unreadable;
  };
  // Non-blocking, so that a FIFO in the file's place is refused instead of
  // waiting for a writer; a regular file reads as ever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return ReadStatus::Missing;
    return unreadable(std::strerror(errno));
  }
  ReadStatus status = ReadStatus::Ok;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    status = unreadable(std::strerror(errno));
  } else if (!S_ISREG(st.st_mode)) {
    status = unreadable(S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "not a regular file");
  } else if (static_cast<std::uint64_t>(st.st_size) > kMaxHiveFileBytes) {
    status = ReadStatus::TooLarge;
  } else {
    char buffer[1 << 16];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        status = unreadable(std::strerror(errno));
        break;
      }
      if (n == 0) break;
      text.append(buffer, static_cast<std::size_t>(n));
      // The file may have grown since fstat; never hold more than the limit.
      if (text.size() > kMaxHiveFileBytes) {
        status = ReadStatus::TooLarge;
        break;
      }
    }
  }
  if (status != ReadStatus::Unreadable) version = VersionOf(st, text);
  ::close(fd);
  return status;
}

FileVersion CurrentFileVersion(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return FileVersion{};
  FileVersion version;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    char head[kHeadBytes];
    const ssize_t n = ::pread(fd, head, sizeof head, 0);
    version = VersionOf(st, std::string_view(head, n > 0 ? static_cast<std::size_t>(n) : 0));
  }
  ::close(fd);
  return version;
}

std::string NewGenerationLine() {
  static std::mt19937_64 generator{std::random_device{}() ^
                                   static_cast<std::uint64_t>(::getpid()) << 32};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string line(kGenerationPrefix);
  std::uint64_t bits = generator();
  for (int i = 0; i < 16; ++i, bits >>= 4) line += kHex[bits & 0xF];
  line += '\n';
  return line;
}

DWORD ReplaceHiveFile(const std::string& path, std::string_view text, FileVersion& version) {
  const std::string folder = ParentFolder(path);
  if (!MakeFolders(folder)) return ErrorFromErrno(errno);
  std::string temp;
  const int fd = CreateTempBeside(path, temp);
  if (fd < 0) return ErrorFromErrno(errno);
  // The new file keeps the old one's permissions (and, for root, its owner);
  // a file made for the first time is the user's alone.
  struct stat old {};
  bool ok = true;
  if (::stat(path.c_str(), &old) == 0) {
    if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) && ::geteuid() == 0) {
      ok = ::fchown(fd, old.st_uid, old.st_gid) == 0;
    }
    ok = ok && ::fchmod(fd, old.st_mode & 07777) == 0;
  }
  struct stat st {};
  ok = ok && WriteAll(fd, text) && ::fsync(fd) == 0 && ::fstat(fd, &st) == 0;
  int error = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return ErrorFromErrno(error);
  }
  // The rename itself must reach the disk before the change counts as made.
  const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd >= 0) {
    ::fsync(folder_fd);
    ::close(folder_fd);
  }
  version = VersionOf(st, text);
  return ERROR_SUCCESS;
}

std::string KeepHiveFileCopy(const std::string& path) {
  const std::time_t now = std::time(nullptr);
  std::tm local {};
  ::localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = path + ".bad-" + stamp;
  for (int n = 0; n < 100; ++n) {
    const std::string name = n == 0 ? base : base + "-" + std::to_string(n);
    // A second name for the file: the replacement that follows leaves it
    // with the old contents. Where the file system has no links, a copy.
    if (::link(path.c_str(), name.c_str()) == 0) return name;
    if (errno == EEXIST) continue;
    std::string text;
    FileVersion version;
    if (ReadHiveFile(path, text, version) != ReadStatus::Ok) return "";  // never a part of it
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return "";
    }
    const bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !ok) {
      ::unlink(name.c_str());
      return "";
    }
    return name;
  }
  return "";
}

HiveFileLock::HiveFileLock(const std::string& path) : status_(ERROR_SUCCESS) {
  const std::string folder = ParentFolder(path);
  if (!MakeFolders(folder)) {
    status_ = ErrorFromErrno(errno);
    return;
  }
  fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) {
    status_ = ErrorFromErrno(errno);
    return;
  }
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno != EINTR) {
      status_ = ErrorFromErrno(errno);
      break;
    }
  }
}

HiveFileLock::~HiveFileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace vantry::registry
