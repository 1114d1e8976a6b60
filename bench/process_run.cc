#include "process_run.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <thread>

extern char** environ;

namespace vantry::bench {
namespace {

constexpr std::size_t kChunkBytes = std::size_t{1} << 20;
// Reads of the program's output between two looks at its resident set.
constexpr int kReadsPerSample = 8;

}  // namespace

long HighWaterKib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmHWM:")) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return 0;
}

RunResult RunProgram(const std::vector<std::string>& arguments, int input_fd,
                     const std::function<void()>& feed) {
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input_fd, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<char*> argv;
  for (const std::string& arg : arguments) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t child;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return {};
  }
  std::thread feeder(feed);
  std::vector<char> chunk(kChunkBytes);
  long sampled_kib = 0;
  for (int reads = 0; read(out[0], chunk.data(), chunk.size()) > 0; ++reads) {
    if (reads % kReadsPerSample == 0) sampled_kib = std::max(sampled_kib, HighWaterKib(child));
  }
  close(out[0]);
  feeder.join();
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return {};
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return {WIFEXITED(status) && WEXITSTATUS(status) == 0,
          sampled_kib > 0 ? sampled_kib : usage.ru_maxrss,
          seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

}  // namespace vantry::bench
