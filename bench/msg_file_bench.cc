// msg_file_bench: an Outlook .msg of 1,000 to 8,000 recipients loaded as a
// MailMessage (the compound file opened, every recipient storage and its
// streams looked up). "items_per_second" is recipients per second; a rate
// that falls with the size shows work that grows faster than the file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/outlook/msg_file.h"
#include "support/many_recipients_msg.h"

namespace vantry::bench {
namespace {

void BM_LoadMsgRecipients(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("vantry_bench_msg_" + std::to_string(getpid()) + ".msg"))
                               .string();
  std::ofstream(path, std::ios::binary) << test_support::ManyRecipientsMsg(count, 0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(outlook::LoadMsgFile(path));
  }
  std::filesystem::remove(path);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LoadMsgRecipients)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantry::bench
BENCHMARK_MAIN();
