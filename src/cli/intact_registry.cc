#include "cli/intact_registry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/command.h"
#include "platform/registry/hive.h"
#include "platform/registry/hive_file.h"
#include "platform/registry/hive_text.h"

namespace vantry::cli {
namespace {

// Why a file that ReadHiveFile could not read is unreadable.
std::string UnreadableReason(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::strerror(errno);
  struct stat st {};
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  ::close(fd);
  return regular ? "read error" : "not a regular file";
}

}  // namespace

void RequireIntactRegistry() {
  const std::string path = registry::HivePath();
  const std::string& file = path;
  std::string text;
  registry::FileVersion version;
  switch (registry::ReadHiveFile(path, text, version)) {
    case registry::ReadStatus::Missing:
      return;
    case registry::ReadStatus::TooLarge:
      throw CommandError(file + ": the registry file is too large to read");
    case registry::ReadStatus::Unreadable:
      throw CommandError(file + ": " + UnreadableReason(path));
    case registry::ReadStatus::Ok:
      break;
  }
  registry::Hive hive;
  registry::HiveTextError error;
  if (!registry::ParseHive(text, hive, error)) {
    throw CommandError(file + ": the registry file is damaged at line " +
                       std::to_string(error.line) + " (" + error.message +
                       "); mend that line and run the command again");
  }
}

}  // namespace vantry::cli
