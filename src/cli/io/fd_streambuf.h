// fd_streambuf.h: stream buffers over POSIX file descriptors, for the vantry
// command's standard streams and the files it reads.
//
// Unlike std::filebuf they say why a read or a write failed, in the system's
// words: a read error raises CommandError(`cannot read NAME: REASON`), a write
// error CommandError(`write error: REASON`), e.g. "write error: No space left
// on device". A stream whose exceptions() include badbit passes that error on
// from every extraction or insertion, so a command stops at the first failure:
//
//   FdOutputBuffer buffer(STDOUT_FILENO);
//   std::ostream out(&buffer);
//   out.exceptions(std::ios::badbit);
//   out << text;   // raises CommandError when the disk is full
//   out.flush();   // so does the final flush
//
// A descriptor of -1 stands for a standard stream that was closed: every read
// or write of it fails with "Bad file descriptor".
#pragma once

#include <cstddef>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/command.h"

namespace vantry::cli {

// The failure of a write: a command that goes on after a bad input stops at it.
class WriteError : public CommandError {
 public:
  using CommandError::CommandError;
};

// Bytes per read or write of the buffers below unless told otherwise.
inline constexpr std::size_t kFdBufferBytes = std::size_t{64} << 10;

class FdInputBuffer : public std::streambuf {
 public:
  // Reads `fd` (not owned); `name` stands in error messages, e.g.
  // "standard input" or "\"mail.txt\"".
  FdInputBuffer(int fd, std::string name, std::size_t buffer_bytes = kFdBufferBytes);

  [[nodiscard]] const std::string& name() const { return name_; }

 protected:
  // One read(2): what the descriptor has now, up to the buffer's size, so a
  // reader of a pipe gets each line as it comes.
  int_type underflow() override;
  // A request larger than the buffer reads straight into the caller's memory.
  std::streamsize xsgetn(char* data, std::streamsize count) override;

 private:
  // One read of at most `count` bytes into `data`; 0 at the end of the input.
  std::size_t ReadSome(char* data, std::size_t count);

  int fd_;
  std::string name_;
  std::vector<char> buffer_;
};

class FdOutputBuffer : public std::streambuf {
 public:
  // Writes to `fd` (not owned).
  explicit FdOutputBuffer(int fd, std::size_t buffer_bytes = kFdBufferBytes);
  FdOutputBuffer(const FdOutputBuffer&) = delete;
  FdOutputBuffer& operator=(const FdOutputBuffer&) = delete;
  // Writes what is left, unless a write has failed; a failure here is not
  // reported (flush the stream first to see it).
  ~FdOutputBuffer() override;

 protected:
  int_type overflow(int_type c) override;
  // A block larger than the buffer goes out in one write, after what is buffered.
  std::streamsize xsputn(const char* data, std::streamsize count) override;
  int sync() override;

 private:
  // Writes every byte of [data, data + count), or raises WriteError.
  void WriteAll(const char* data, std::size_t count);
  void Drain();

  int fd_;
  std::vector<char> buffer_;
  bool failed_ = false;
};

// Makes sure `fd`, a standard descriptor (0, 1 or 2), is open: one that is
// closed is taken by /dev/null so that no file the command opens later gets
// its number. Returns `fd`, or -1 when it was closed.
int TakeStandardDescriptor(int fd);

}  // namespace vantry::cli
