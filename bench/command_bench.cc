// command_bench: the whole command, from process start to the last byte of
// output, for what Vantry does in Outlook: `vantry reply --plain` (the host
// started, the add-in module loaded through the registry, the message shown
// and answered, the reply printed) and `vantry show --plain` (the reading
// pane coloured), on an Internet message whose body has 1,000 or 10,000
// lines of quoted mail, and on one of 10 lines, the cost of starting.
// Reported per case:
//   lines/s    body lines answered per second of wall-clock time
//   cpu_ms     the process's user and system time per run
//   peak_MiB   its largest resident set
// The add-in is registered in a registry of the benchmark's own before the
// first timed run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "process_run.h"
#include "quoted_mail.h"

namespace vantry::bench {
namespace {

std::string Folder() {
  static const std::string folder = "/tmp/vantry_command_bench_" + std::to_string(getpid());
  return folder;
}

// A plain-text message whose body is `lines` lines of quoted mail.
const std::string& MessageFile(int lines) {
  static std::map<int, std::string> files;
  auto [it, added] = files.try_emplace(lines);
  if (!added) return it->second;
  std::filesystem::create_directories(Folder());
  it->second = Folder() + "/message-" + std::to_string(lines) + ".eml";
  std::string body;
  int count = 0;
  const std::u16string generated = GenerateQuotedMail(static_cast<std::size_t>(lines) * 120 + 4096);
  for (std::size_t i = 0; i < generated.size() && count < lines; ++i) {
    if (generated[i] == u'\r') continue;
    body += static_cast<char>(generated[i]);
    if (generated[i] == u'\n') ++count;
  }
  std::ofstream(it->second, std::ios::binary)
      << "From: Dana Whitfield <dana.whitfield@example.com>\n"
         "To: Sam Okafor <sam.okafor@example.com>\n"
         "Subject: Quarterly report draft\n"
         "Date: Mon, 21 Dec 2026 09:14:00 +0000\n"
         "Message-ID: <bench@example.com>\n"
         "MIME-Version: 1.0\n"
         "Content-Type: text/plain; charset=us-ascii\n"
         "\n"
      << body;
  return it->second;
}

void BM_Command(benchmark::State& state, const char* command) {
  const int lines = static_cast<int>(state.range(0));
  const std::vector<std::string> argv = {VANTRY_BINARY, command, "--plain", MessageFile(lines)};
  long peak_kib = 0;
  double cpu_seconds = 0;
  for (auto _ : state) {
    const int input = open("/dev/null", O_RDONLY);
    const RunResult result = RunProgram(argv, input, [] {});
    close(input);
    if (!result.ok) {
      state.SkipWithError("vantry failed");
      return;
    }
    peak_kib = std::max(peak_kib, result.peak_kib);
    cpu_seconds += result.cpu_seconds;
  }
  state.counters["lines/s"] = benchmark::Counter(
      static_cast<double>(lines) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
  state.counters["peak_MiB"] = static_cast<double>(peak_kib) / 1024.0;
  state.counters["cpu_ms"] =
      1000.0 * cpu_seconds /
      static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK_CAPTURE(BM_Command, reply, "reply")
    ->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Command, show, "show")
    ->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vantry::bench

int main(int argc, char** argv) {
  using namespace vantry::bench;
  setenv("VANTRY_REGISTRY", (Folder() + "/registry.txt").c_str(), 1);
  // Registered once, outside the timed runs (a first run would say so).
  const std::string register_command = std::string("'") + VANTRY_BINARY + "' register >/dev/null";
  if (std::system(register_command.c_str()) != 0) {
    std::fprintf(stderr, "command_bench: vantry register failed\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(Folder(), ignored);
  return 0;
}
