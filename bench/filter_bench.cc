// filter_bench: `vantry reformat` as a whole process beside GNU `fmt -w 76`,
// `par 76` and `cat`, each reading the same 16 MiB of quoted mail (Unix line
// ends) from a file and writing into a pipe that this process drains, one
// process per iteration. Reported per program:
//   chars      characters per second of input, over wall-clock time
//   peak_MiB   the largest resident set of the program's processes
// BM_Startup_* runs each on a one-line input: the time per process is the
// start-up cost. BM_Vantry1GiB streams 1 GiB through vantry from a pipe, for
// its peak resident set on an input far larger than memory would hold.
//
// A program that is not installed (par is Debian's `par`) is skipped.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "process_run.h"
#include "quoted_mail.h"

namespace vantry::bench {
namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;
constexpr std::size_t kCorpusBytes = 16 * kMiB;
constexpr int kGiBRepeats = 64;  // 64 copies of the 16 MiB corpus

struct Program {
  const char* name;
  std::vector<std::string> argv;
};

const Program& ProgramNamed(std::string_view name) {
  static const std::vector<Program> programs = {
      {"vantry", {VANTRY_BINARY, "reformat"}},
      {"fmt", {"/usr/bin/fmt", "-w", "76"}},
      {"par", {"/usr/bin/par", "76"}},
      {"cat", {"/bin/cat"}},
  };
  for (const Program& program : programs) {
    if (program.name == name) return program;
  }
  std::abort();
}

// The corpus as a file: ASCII, LF line ends. It is made by a child process,
// so that this one stays small: a process started from here begins with this
// one's peak resident set as its own, and would report no less.
const std::string& CorpusFile() {
  static const std::string path = [] {
    const std::string file = "/tmp/vantry_filter_bench_" + std::to_string(getpid()) + ".txt";
    const pid_t maker = fork();
    if (maker == 0) {
      const std::u16string body = GenerateQuotedMail(kCorpusBytes);
      std::string bytes;
      bytes.reserve(body.size());
      for (char16_t c : body) {
        if (c != u'\r') bytes += static_cast<char>(c);
      }
      std::ofstream(file, std::ios::binary) << bytes;
      _exit(0);
    }
    int status = 0;
    waitpid(maker, &status, 0);
    return file;
  }();
  return path;
}

const std::string& OneLineFile() {
  static const std::string path = [] {
    const std::string file = "/tmp/vantry_filter_bench_line_" + std::to_string(getpid()) + ".txt";
    std::ofstream(file, std::ios::binary) << "> JD> one quoted line\n";
    return file;
  }();
  return path;
}

std::size_t FileSize(const std::string& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  return static_cast<std::size_t>(file.tellg());
}

bool Installed(const Program& program) { return access(program.argv[0].c_str(), X_OK) == 0; }

// `chars` is left out for inputs too short for a rate to mean anything.
void RunOnFile(benchmark::State& state, const Program& program, const std::string& path,
               bool chars) {
  if (!Installed(program)) {
    state.SkipWithError((std::string(program.argv[0]) + " is not installed").c_str());
    return;
  }
  long peak_kib = 0;
  double cpu_seconds = 0;
  for (auto _ : state) {
    const int input = open(path.c_str(), O_RDONLY);
    const RunResult result = RunProgram(program.argv, input, [] {});
    close(input);
    if (!result.ok) {
      state.SkipWithError("the program failed");
      return;
    }
    peak_kib = std::max(peak_kib, result.peak_kib);
    cpu_seconds += result.cpu_seconds;
  }
  if (chars) {
    state.counters["chars"] = benchmark::Counter(
        static_cast<double>(FileSize(path)) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
  }
  state.counters["peak_MiB"] = static_cast<double>(peak_kib) / 1024.0;
  // CPU time per run, steadier than wall time on a busy machine.
  state.counters["cpu_ms"] =
      1000.0 * cpu_seconds / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

void BM_Filter(benchmark::State& state, const char* name) {
  RunOnFile(state, ProgramNamed(name), CorpusFile(), /*chars=*/true);
}
BENCHMARK_CAPTURE(BM_Filter, vantry, "vantry")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Filter, fmt, "fmt")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Filter, par, "par")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Filter, cat, "cat")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Startup(benchmark::State& state, const char* name) {
  RunOnFile(state, ProgramNamed(name), OneLineFile(), /*chars=*/false);
}
BENCHMARK_CAPTURE(BM_Startup, vantry, "vantry")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Startup, fmt, "fmt")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Startup, par, "par")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Startup, cat, "cat")->Unit(benchmark::kMicrosecond)->UseRealTime();

// 1 GiB through a pipe that this process fills, a MiB at a time from the
// corpus file.
void BM_Vantry1GiB(benchmark::State& state) {
  long peak_kib = 0;
  for (auto _ : state) {
    int in[2];
    if (pipe(in) != 0) {
      state.SkipWithError("no pipe");
      return;
    }
    const int write_end = in[1];
    fcntl(write_end, F_SETFD, FD_CLOEXEC);
    const RunResult result = RunProgram(ProgramNamed("vantry").argv, in[0], [&] {
      std::vector<char> chunk(kMiB);
      for (int i = 0; i < kGiBRepeats; ++i) {
        const int corpus = open(CorpusFile().c_str(), O_RDONLY);
        ssize_t got;
        while ((got = read(corpus, chunk.data(), chunk.size())) > 0) {
          for (ssize_t done = 0; done < got;) {
            const ssize_t wrote = write(write_end, chunk.data() + done, static_cast<std::size_t>(got - done));
            if (wrote <= 0) break;
            done += wrote;
          }
        }
        close(corpus);
      }
      close(write_end);
    });
    close(in[0]);
    if (!result.ok) {
      state.SkipWithError("vantry failed");
      return;
    }
    peak_kib = std::max(peak_kib, result.peak_kib);
  }
  state.counters["chars"] = benchmark::Counter(
      static_cast<double>(FileSize(CorpusFile())) * kGiBRepeats *
          static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
  state.counters["peak_MiB"] = static_cast<double>(peak_kib) / 1024.0;
}
BENCHMARK(BM_Vantry1GiB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace vantry::bench

int main(int argc, char** argv) {
  // The stored settings of whoever runs this must not change the rewrite.
  const std::string registry = "/tmp/vantry_filter_bench_registry_" + std::to_string(getpid());
  setenv("VANTRY_REGISTRY", (registry + "/registry.txt").c_str(), 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::remove(("/tmp/vantry_filter_bench_" + std::to_string(getpid()) + ".txt").c_str());
  std::remove(("/tmp/vantry_filter_bench_line_" + std::to_string(getpid()) + ".txt").c_str());
  return 0;
}
