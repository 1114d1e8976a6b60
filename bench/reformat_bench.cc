// reformat_bench: ReformatBody on generated quoted bodies, line by line and
// with RefillParagraphs on, side by side with GNU `fmt -w 76` on the same
// text. All report characters per second in the "chars" counter. The
// Paragraphs cases hold quoted prose as mail programs wrap it (lines near
// 72 columns, a few levels of quoting, blank lines between paragraphs),
// where the refill has most to do.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "quote/body_reformatter.h"
#include "quoted_mail.h"
#include "settings/quote_settings.h"

namespace vantry::bench {
namespace {

constexpr std::size_t kKiB = 1024;
constexpr std::size_t kMiB = 1024 * kKiB;

void SetCharRate(benchmark::State& state, std::size_t chars) {
  state.counters["chars"] = benchmark::Counter(
      static_cast<double>(chars) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}

void Reformat(benchmark::State& state, const std::u16string& body, bool refill,
              const quote::BodyReformatter::Options& options = {}) {
  settings::QuoteSettings settings;
  settings.RefillParagraphs = refill ? 1 : 0;
  quote::BodyReformatter reformatter(quote::ReplyAction::Reply,
                                     quote::BodyReformatter::kDefaultStyleCode, "> ", settings);
  reformatter.set_options(options);
  for (auto _ : state) {
    std::u16string result = reformatter.ReformatBody(body);
    benchmark::DoNotOptimize(result.data());
  }
  SetCharRate(state, body.size());
}

void BM_ReformatBody(benchmark::State& state) {
  Reformat(state, GenerateQuotedMail(static_cast<std::size_t>(state.range(0))), false);
}
BENCHMARK(BM_ReformatBody)->Arg(64 * kKiB)->Arg(kMiB)->Arg(16 * kMiB)->Unit(benchmark::kMillisecond);

void BM_ReformatBodyRefilled(benchmark::State& state) {
  Reformat(state, GenerateQuotedMail(static_cast<std::size_t>(state.range(0))), true);
}
BENCHMARK(BM_ReformatBodyRefilled)
    ->Arg(64 * kKiB)
    ->Arg(kMiB)
    ->Arg(16 * kMiB)
    ->Unit(benchmark::kMillisecond);

void BM_ReformatParagraphs(benchmark::State& state) {
  Reformat(state, GenerateQuotedProse(static_cast<std::size_t>(state.range(0))), false);
}
BENCHMARK(BM_ReformatParagraphs)->Arg(kMiB)->Arg(16 * kMiB)->Unit(benchmark::kMillisecond);

void BM_ReformatParagraphsRefilled(benchmark::State& state) {
  Reformat(state, GenerateQuotedProse(static_cast<std::size_t>(state.range(0))), true);
}
BENCHMARK(BM_ReformatParagraphsRefilled)->Arg(kMiB)->Arg(16 * kMiB)->Unit(benchmark::kMillisecond);

// As `vantry reformat` rewrites by default: the layout of code, patches and
// the signature kept, which looks at each line's kind.
void BM_ReformatParagraphsKeptLayout(benchmark::State& state) {
  Reformat(state, GenerateQuotedProse(static_cast<std::size_t>(state.range(0))), false,
           {.keep_layout = true});
}
BENCHMARK(BM_ReformatParagraphsKeptLayout)->Arg(kMiB)->Arg(16 * kMiB)->Unit(benchmark::kMillisecond);

// The same text as bytes through `fmt -w 76`, one process per iteration.
void BM_GnuFmt(benchmark::State& state) {
  const std::u16string body = GenerateQuotedMail(static_cast<std::size_t>(state.range(0)));
  const std::string path = "/tmp/vantry_bench_fmt_" + std::to_string(state.range(0)) + ".txt";
  {
    std::ofstream file(path, std::ios::binary);
    for (char16_t c : body) file.put(static_cast<char>(c));  // the text is ASCII
  }
  const std::string command = "fmt -w 76 < " + path + " > /dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("fmt failed");
      break;
    }
  }
  SetCharRate(state, body.size());
  std::remove(path.c_str());
}
BENCHMARK(BM_GnuFmt)->Arg(64 * kKiB)->Arg(kMiB)->Arg(16 * kMiB)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vantry::bench

int main(int argc, char** argv) {
  // Keep freed blocks of every size in the heap, so that each iteration reuses
  // the memory of the last one whatever the body's size. By default glibc
  // hands blocks above 32 MiB back to the kernel on free, and only the 16 MiB
  // body's result (about 35 MiB) would pay for fresh zeroed pages every time.
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
