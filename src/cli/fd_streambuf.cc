#include "cli/fd_streambuf.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/command.h"

namespace vantry::cli {
namespace {

// Waits until `fd` is ready for `events` after a non-blocking descriptor
// answered EAGAIN.
void AwaitReady(int fd, short events) {
  pollfd ready{fd, events, 0};
  while (poll(&ready, 1, -1) < 0 && errno == EINTR) {
  }
}

bool WouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

}  // namespace

FdInputBuffer::FdInputBuffer(int fd, std::string name, std::size_t buffer_bytes)
    : fd_(fd), name_(std::move(name)), buffer_(buffer_bytes) {
  setg(buffer_.data(), buffer_.data(), buffer_.data());
}

std::size_t FdInputBuffer::ReadSome(char* data, std::size_t count) {
  for (;;) {
    const ssize_t got = read(fd_, data, count);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno == EINTR) continue;
    if (WouldBlock(errno)) {
      AwaitReady(fd_, POLLIN);
      continue;
    }
    throw CommandError(name_ + ": " + std::strerror(errno));
  }
}

FdInputBuffer::int_type FdInputBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  const std::size_t got = ReadSome(buffer_.data(), buffer_.size());
  setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
  return got == 0 ? traits_type::eof() : traits_type::to_int_type(*gptr());
}

std::streamsize FdInputBuffer::xsgetn(char* data, std::streamsize count) {
  std::streamsize done = 0;
  while (done < count) {
    const std::streamsize buffered = egptr() - gptr();
    if (buffered > 0) {
      const std::streamsize take = std::min(buffered, count - done);
      std::memcpy(data + done, gptr(), static_cast<std::size_t>(take));
      gbump(static_cast<int>(take));
      done += take;
      continue;
    }
    const auto want = static_cast<std::size_t>(count - done);
    if (want < buffer_.size()) {
      if (traits_type::eq_int_type(underflow(), traits_type::eof())) break;
      continue;
    }
    const std::size_t got = ReadSome(data + done, want);
    if (got == 0) break;
    done += static_cast<std::streamsize>(got);
  }
  return done;
}

FdOutputBuffer::FdOutputBuffer(int fd, std::size_t buffer_bytes) : fd_(fd), buffer_(buffer_bytes) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

FdOutputBuffer::~FdOutputBuffer() {
  if (failed_) return;
  try {
    Drain();
  } catch (const CommandError&) {
    // Nowhere left to report it; a caller that cares flushed first.
  }
}

void FdOutputBuffer::WriteAll(const char* data, std::size_t count) {
  if (count == 0) return;
  if (failed_) throw WriteError("write error: an earlier write failed");
  while (count > 0) {
    const ssize_t wrote = write(fd_, data, count);
    if (wrote >= 0) {
      data += wrote;
      count -= static_cast<std::size_t>(wrote);
      continue;
    }
    if (errno == EINTR) continue;
    if (WouldBlock(errno)) {
      AwaitReady(fd_, POLLOUT);
      continue;
    }
    failed_ = true;
    throw WriteError(std::string("write error: ") + std::strerror(errno));
  }
}

void FdOutputBuffer::Drain() {
  const std::size_t pending = static_cast<std::size_t>(pptr() - pbase());
  // Emptied first, so that a failed write is not written again.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  WriteAll(buffer_.data(), pending);
}

FdOutputBuffer::int_type FdOutputBuffer::overflow(int_type c) {
  Drain();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

std::streamsize FdOutputBuffer::xsputn(const char* data, std::streamsize count) {
  const auto size = static_cast<std::size_t>(count);
  if (size <= static_cast<std::size_t>(epptr() - pptr())) {
    std::memcpy(pptr(), data, size);
    pbump(static_cast<int>(count));
    return count;
  }
  Drain();
  if (size < buffer_.size()) {
    std::memcpy(pptr(), data, size);
    pbump(static_cast<int>(count));
  } else {
    WriteAll(data, size);
  }
  return count;
}

int FdOutputBuffer::sync() {
  Drain();
  return 0;
}

int TakeStandardDescriptor(int fd) {
  if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) return fd;
  const int taken = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
  if (taken != -1 && taken != fd) {
    dup2(taken, fd);
    close(taken);
  }
  return -1;
}

}  // namespace vantry::cli
