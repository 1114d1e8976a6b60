// process_run.h: a program run as a whole process for the benchmarks that
// time commands from the outside: its standard input from a descriptor, its
// standard output into a pipe that is read to the end, and what the kernel
// and /proc say it cost.
//
//   const RunResult result = RunProgram({"/usr/bin/fmt", "-w", "76"}, input_fd, [] {});
//   result.ok;  result.peak_kib;  result.cpu_seconds;
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace vantry::bench {

struct RunResult {
  bool ok = false;  // exited with status 0
  long peak_kib = 0;
  double cpu_seconds = 0;  // the program's user and system time
};

// The largest resident set that process `pid` has had since it started its
// program (VmHWM), or 0 once it has ended.
long HighWaterKib(pid_t pid);

// Runs `argv` (argv[0] a path) with standard input from `input_fd` and
// standard output into a pipe read to its end; `feed`, run on its own thread
// meanwhile, may write the input. The peak is sampled from /proc while the
// program runs: the kernel's own figure for a child starts at this process's
// size.
RunResult RunProgram(const std::vector<std::string>& argv, int input_fd,
                     const std::function<void()>& feed);

}  // namespace vantry::bench
