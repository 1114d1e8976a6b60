#include "cli/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/command.h"
#include "cli/input_file.h"

namespace vantry::cli {
namespace {

// Links followed before the name counts as a loop, as the system counts.
constexpr int kMaxLinkHops = 40;

[[noreturn]] void Fail(const std::string& path, int error) {
  throw CommandError(MessageFileName(path) + ": " + std::strerror(error));
}

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Writes all of `bytes` to `fd`; 0 or the error.
int WriteAll(int fd, std::string_view bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    written += static_cast<std::size_t>(n);
  }
  return 0;
}

// The name a link stands for, followed to its end; `path` itself when it is
// no link. 0 or the error (ELOOP).
int FollowLinks(const std::string& path, std::string& target) {
  target = path;
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    struct stat info {};
    if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return 0;
    std::string next(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
    const ssize_t n = readlink(target.c_str(), next.data(), next.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= next.size()) return n < 0 ? errno : EIO;
    next.resize(static_cast<std::size_t>(n));
    // A relative link is relative to the folder that holds it.
    if (next.front() != '/') {
      const std::size_t slash = target.rfind('/');
      if (slash != std::string::npos) next = target.substr(0, slash + 1) + next;
    }
    target = std::move(next);
  }
  return ELOOP;
}

// A FIFO, a terminal or a device: opened and written as it is. 0 or the
// error.
int WriteInPlace(const std::string& path, std::string_view bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = WriteAll(fd, bytes);
  // A pipe, a terminal or /dev/null has no disk to flush to: only a real
  // failure of the flush counts.
  if (error == 0 && fsync(fd) != 0 && errno != EINVAL && errno != EROFS) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  return error;
}

// A new file beside `path`, flushed and renamed over it. 0 or the error.
int ReplaceWhole(const std::string& path, std::string_view bytes) {
  std::string temporary = path + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return errno;
  int error = fchmod(fd, NewFileMode()) != 0 ? errno : 0;
  if (error == 0) error = WriteAll(fd, bytes);
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) unlink(temporary.c_str());
  return error;
}

}  // namespace

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  std::string target;
  int error = FollowLinks(path, target);
  if (error == 0) {
    struct stat info {};
    const bool special =
        stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
    error = special ? WriteInPlace(target, bytes) : ReplaceWhole(target, bytes);
  }
  if (error != 0) Fail(path, error);
}

}  // namespace vantry::cli
