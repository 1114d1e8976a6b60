// input_file.h: a file named on the command line, open for reading.
//
// Opening fails with CommandError in the system's words, in the one form of
// every command's errors, FILE: reason (`nope.txt: No such file or
// directory`, which the dispatcher writes as `vantry CMD: nope.txt: ...`); a
// later read failure (a directory, an I/O error) says the same of the file.
//
//   InputFile file("mail.txt");
//   std::string bytes = ReadStreamOrFail(file.stream(), file.name(), kMaxBytes);
#pragma once

#include <istream>
#include <optional>
#include <string>

#include "cli/fd_streambuf.h"

namespace vantry::cli {

class InputFile {
 public:
  explicit InputFile(const std::string& path);
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile();

  // Raises the buffer's CommandError from every read that fails.
  [[nodiscard]] std::istream& stream() { return stream_; }
  // The file's name as error messages give it.
  [[nodiscard]] const std::string& name() const { return buffer_->name(); }

 private:
  int fd_;
  std::optional<FdInputBuffer> buffer_;
  std::istream stream_;
};

// How error messages name the file at `path`.
std::string MessageFileName(const std::string& path);

// Whether the file at `path` is read away as it is read (a pipe, a FIFO, a
// terminal, /dev/stdin), so that it must be opened only once.
bool ReadsOnlyOnce(const std::string& path);

}  // namespace vantry::cli
