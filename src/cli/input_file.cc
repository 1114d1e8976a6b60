#include "cli/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/command.h"

namespace vantry::cli {

std::string MessageFileName(const std::string& path) { return path; }

InputFile::InputFile(const std::string& path)
    : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC)), stream_(nullptr) {
  if (fd_ < 0) {
    throw CommandError(MessageFileName(path) + ": " + std::strerror(errno));
  }
  try {
    buffer_.emplace(fd_, MessageFileName(path));
  } catch (...) {
    close(fd_);
    throw;
  }
  stream_.rdbuf(&*buffer_);
  stream_.exceptions(std::ios::badbit);
}

InputFile::~InputFile() { close(fd_); }

bool ReadsOnlyOnce(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode) &&
         !S_ISBLK(st.st_mode);
}

}  // namespace vantry::cli
