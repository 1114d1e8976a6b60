// The vantry command: see `vantry --help`.
#include <malloc.h>
#include <unistd.h>

#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/fd_streambuf.h"
#include "cli/terminal_text.h"

namespace {

// The largest block glibc's allocator will take from its heap rather than
// map on its own (the most mallopt accepts on 64-bit systems).
constexpr int kLargestHeapBlock = 32 << 20;

// A command holds a message's body in several forms at once, each a block
// of megabytes, made and freed in turn. By default glibc maps every such
// block afresh and hands it back on free, so the kernel zeroes new pages
// for each copy; kept in the heap instead, freed blocks serve the next ones.
// A command's life is short: nothing is given back before it exits.
void KeepLargeBlocksInTheHeap() {
  mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
  mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vantry::cli;
  KeepLargeBlocksInTheHeap();
  std::ios::sync_with_stdio(false);
  const int in_fd = TakeStandardDescriptor(STDIN_FILENO);
  const int out_fd = TakeStandardDescriptor(STDOUT_FILENO);
  TakeStandardDescriptor(STDERR_FILENO);

  FdInputBuffer in_buffer(in_fd, "standard input");
  FdOutputBuffer out_buffer(out_fd);
  std::istream in(&in_buffer);
  std::ostream out(&out_buffer);
  // A failed read or write raises its CommandError out of every stream
  // operation, for RunVantry to report.
  in.exceptions(std::ios::badbit);
  out.exceptions(std::ios::badbit);

  const std::vector<std::string> args(argv + 1, argv + argc);
  // Error lines name files and quote input: on a terminal, their control
  // characters show as "?".
  const ControlFilter error_filter(std::cerr, isatty(STDERR_FILENO) != 0);
  CommandIo io{in, out, std::cerr};
  return RunVantry(args, io);
}
