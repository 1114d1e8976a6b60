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
#include "support/compound_file_writer.h"

namespace vantry::bench {
namespace {

using test_support::CompoundNode;
using test_support::Utf16Bytes;

std::u16string Wide(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

std::string MessageWithRecipients(int count) {
  CompoundNode root = CompoundNode::Storage(u"Root Entry");
  root.children.push_back(CompoundNode::Stream(u"__properties_version1.0", std::string(32, '\0')));
  root.children.push_back(CompoundNode::Stream(u"__substg1.0_0037001F", Utf16Bytes(u"Many")));
  for (int i = 0; i < count; ++i) {
    char name[40];
    std::snprintf(name, sizeof name, "__recip_version1.0_#%08X", i);
    CompoundNode recipient = CompoundNode::Storage(Wide(name));
    std::string properties(8, '\0');
    properties += std::string("\x03\x00\x15\x0C\x06\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00", 16);
    recipient.children.push_back(CompoundNode::Stream(u"__properties_version1.0", properties));
    recipient.children.push_back(
        CompoundNode::Stream(u"__substg1.0_3001001F", Utf16Bytes(u"Recipient " + Wide(name + 20))));
    root.children.push_back(std::move(recipient));
  }
  return test_support::WriteCompoundFile(root);
}

void BM_LoadMsgRecipients(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("vantry_bench_msg_" + std::to_string(getpid()) + ".msg"))
                               .string();
  std::ofstream(path, std::ios::binary) << MessageWithRecipients(count);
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
