#include "cli/fd_streambuf.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <istream>
#include <ostream>
#include <string>
#include <thread>

#include "cli/command.h"

namespace vantry::cli {
namespace {

struct Pipe {
  Pipe() { EXPECT_EQ(pipe(fds), 0); }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  void CloseRead() {
    if (fds[0] >= 0) close(fds[0]);
    fds[0] = -1;
  }
  void CloseWrite() {
    if (fds[1] >= 0) close(fds[1]);
    fds[1] = -1;
  }
  int fds[2] = {-1, -1};
};

TEST(FdInputBuffer, HandsOutWhatAPipeHoldsWithoutWaitingForMore) {
  Pipe pipe;
  ASSERT_EQ(write(pipe.fds[1], "line\n", 5), 5);
  FdInputBuffer buffer(pipe.fds[0], "standard input");
  // The writer is still open: one read gives what is there and returns.
  EXPECT_EQ(buffer.sgetc(), 'l');
  EXPECT_EQ(buffer.in_avail(), 5);

  ASSERT_EQ(write(pipe.fds[1], "more", 4), 4);
  pipe.CloseWrite();
  std::string all(kFdBufferBytes * 2, '\0');  // larger than the buffer: read straight in
  all.resize(static_cast<std::size_t>(buffer.sgetn(all.data(), static_cast<std::streamsize>(all.size()))));
  EXPECT_EQ(all, "line\nmore");
  EXPECT_EQ(buffer.sgetc(), std::streambuf::traits_type::eof());
}

TEST(FdInputBuffer, AFailedReadRaisesTheSystemsReason) {
  const int folder = open(".", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(folder, 0);
  const struct {
    int fd;
    std::string message;
  } cases[] = {
      {folder, "here: Is a directory"},
      {-1, "here: Bad file descriptor"},  // a closed standard input
  };
  for (const auto& c : cases) {
    FdInputBuffer buffer(c.fd, "here");
    std::istream in(&buffer);
    in.exceptions(std::ios::badbit);
    try {
      std::string line;
      std::getline(in, line);
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const CommandError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
  close(folder);
}

TEST(FdOutputBuffer, AFullDeviceFailsTheWriteOrTheFlush) {
  const int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  {
    FdOutputBuffer buffer(full);
    std::ostream out(&buffer);
    out.exceptions(std::ios::badbit);
    out << "short";  // buffered
    EXPECT_THROW(
        {
          try {
            out.flush();
          } catch (const CommandError& e) {
            EXPECT_STREQ(e.what(), "write error: No space left on device");
            throw;
          }
        },
        CommandError);
  }
  {
    FdOutputBuffer buffer(full);
    std::ostream out(&buffer);
    out.exceptions(std::ios::badbit);
    const std::string block(kFdBufferBytes * 3, 'x');  // past the buffer: written at once
    EXPECT_THROW(out << block, CommandError);
  }
  close(full);
}

TEST(FdOutputBuffer, EveryByteArrivesInOrder) {
  Pipe pipe;
  std::string received;
  std::thread reader([&] {
    char chunk[4096];
    ssize_t got;
    while ((got = read(pipe.fds[0], chunk, sizeof chunk)) > 0) {
      received.append(chunk, static_cast<std::size_t>(got));
    }
  });
  std::string expected;
  {
    FdOutputBuffer buffer(pipe.fds[1], 1000);
    std::ostream out(&buffer);
    out.exceptions(std::ios::badbit);
    for (int i = 0; i < 2000; ++i) {
      const std::string piece(static_cast<std::size_t>(i % 1500), static_cast<char>('a' + i % 26));
      out << piece << '\n';
      expected += piece + '\n';
    }
    out.flush();
  }
  pipe.CloseWrite();
  reader.join();
  EXPECT_EQ(received, expected);
}

}  // namespace
}  // namespace vantry::cli
