// template_bench: ExpandTemplate of the default Reply template, the engine
// created anew for each expansion as the compose actions do; expansions per
// second in the "expansions" counter. The reply's Body is a 4 KB quoted body.
// BM_LoadPropertyFile loads an item of 10,000 and 100,000 properties from
// its property file (vantry template takes item files of up to 64 MiB); the
// "properties" counter stays level when loading grows with their number
// alone.
#include <benchmark/benchmark.h>

#include <string>

#include "cli/filter/property_item.h"
#include "editor/message_template.h"
#include "platform/com/com_base.h"
#include "platform/com/variant_time.h"
#include "platform/script/jscript_registration.h"
#include "quoted_mail.h"
#include "resources/string_table.h"

namespace vantry::bench {
namespace {

constexpr std::size_t kQuotedBodySize = 4096;

struct Items {
  ComPtr<cli::PropertyItem> reply = MakeComObject<cli::PropertyItem>();
  ComPtr<cli::PropertyItem> original = MakeComObject<cli::PropertyItem>();
  std::u16string body = GenerateQuotedMail(kQuotedBodySize);
  Items() {
    SYSTEMTIME sent{};
    sent.wYear = 2026;
    sent.wMonth = 12;
    sent.wDay = 21;
    sent.wHour = 9;
    sent.wMinute = 14;
    DATE date = 0;
    SystemTimeToVariantTime(&sent, &date);
    original->SetDate(u"SentOn", date);
    original->SetText(u"SenderName", u"Ann Smith");
  }
};

void SetRate(benchmark::State& state) {
  state.counters["expansions"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ExpandDefaultReply(benchmark::State& state) {
  CoInitialize(nullptr);
  script::RegisterJScriptEngine();
  Items items;
  const editor::MessageTemplate reply(resources::StringTableText(resources::IDS_TEMPLATE_REPLY));
  for (auto _ : state) {
    items.reply->SetText(u"Body", items.body);
    reply.ExpandTemplate(items.reply.Get(), items.original.Get());
  }
  SetRate(state);
  CoUninitialize();
}
BENCHMARK(BM_ExpandDefaultReply)->Unit(benchmark::kMicrosecond);

void BM_LoadPropertyFile(benchmark::State& state) {
  std::u16string file;
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    for (char c : "P" + std::to_string(i) + " = v\n") file += static_cast<char16_t>(c);
  }
  for (auto _ : state) {
    ComPtr<cli::PropertyItem> item = MakeComObject<cli::PropertyItem>();
    item->Load(file, "item.txt");
    benchmark::DoNotOptimize(item.Get());
  }
  state.counters["properties"] = benchmark::Counter(
      static_cast<double>(state.range(0)) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoadPropertyFile)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantry::bench
BENCHMARK_MAIN();
