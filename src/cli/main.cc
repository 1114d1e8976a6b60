// The vantry command: see `vantry --help`.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/io/fd_streambuf.h"
#include "cli/io/terminal_text.h"

int main(int argc, char** argv) {
  using namespace vantry::cli;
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
