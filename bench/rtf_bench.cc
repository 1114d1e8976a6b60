// rtf_bench: compressed RTF bodies of 64 KiB, 1 MiB and 16 MiB (of RTF):
// decompression, decompression through WrapCompressedRTFStream plus the
// format sniffer (one byte per Read), and the sniffer alone. Rates are MB/s
// of uncompressed RTF ("bytes_per_second"). When libytnef is at hand, the
// decompression benchmark also times its DecompressRTF on the same values in
// the same run and reports our speed over its speed ("vs_ytnef").
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "editor/body_format_sniffer.h"
#include "platform/mapi/compressed_rtf.h"
#include "platform/mapi/read_only_stream.h"
#include "platform/mapi/wrap_compressed_rtf_stream.h"

#ifdef VANTRY_HAVE_YTNEF
// libytnef's decompressor, declared here because its headers define their
// own Windows types: a value in, a malloc'ed RTF out.
extern "C" {
struct YtnefVariableLength {
  unsigned char* data;
  int size;
};
unsigned char* DecompressRTF(YtnefVariableLength* p, int* size);
}
#endif

namespace vantry::bench {
namespace {

constexpr std::size_t kKiB = 1024;
constexpr std::size_t kMiB = 1024 * kKiB;

// An RTF body of about `size` bytes as Outlook writes a plain-text message:
// the header with fromtext, a font table, then quoted paragraphs.
std::string GenerateRtf(std::size_t size) {
  std::string rtf =
      "{\\rtf1\\ansi\\ansicpg1252\\fromtext \\fbidis \\deff0{\\fonttbl\r\n"
      "{\\f0\\fswiss Arial;}\r\n{\\f1\\fmodern Courier New;}\r\n{\\f2\\fnil\\fcharset2 Symbol;}}\r\n"
      "{\\colortbl\\red0\\green0\\blue0;\\red0\\green0\\blue255;}\r\n\\uc1\\pard\\plain\\deftab360 "
      "\\f0\\fs20 ";
  unsigned line = 0;
  while (rtf.size() + 200 < size) {
    ++line;
    switch (line % 5) {
      case 0: rtf += "\\par\r\n"; break;
      case 1: rtf += "> > On Monday, J\\'f6rg Schmidt wrote about item " + std::to_string(line) + ":\\par\r\n"; break;
      case 2: rtf += "> > The quick brown fox jumps over the lazy dog, again and again.\\par\r\n"; break;
      case 3: rtf += "> Caf\\'e9 au lait {\\b costs} \\{2\\} euros; see \\'93the list\\'94.\\par\r\n"; break;
      default: rtf += "Thanks for the note, line " + std::to_string(line * 7919 % 10007) + ".\\par\r\n"; break;
    }
  }
  rtf += "}\r\n";
  return rtf;
}

struct Body {
  std::string rtf;
  std::string value;
};

const Body& BodyOfSize(std::size_t size) {
  static std::map<std::size_t, std::unique_ptr<Body>> bodies;
  auto& body = bodies[size];
  if (!body) {
    body = std::make_unique<Body>();
    body->rtf = GenerateRtf(size);
    body->value = mapi::CompressRtf(body->rtf);
  }
  return *body;
}

template <typename F>
double SecondsPerRun(F&& run) {
  using Clock = std::chrono::steady_clock;
  int runs = 0;
  const auto start = Clock::now();
  auto now = start;
  do {
    run();
    ++runs;
    now = Clock::now();
  } while (runs < 3 || now - start < std::chrono::milliseconds(300));
  return std::chrono::duration<double>(now - start).count() / runs;
}

void BM_DecompressRtf(benchmark::State& state) {
  const Body& body = BodyOfSize(static_cast<std::size_t>(state.range(0)));
#ifdef VANTRY_HAVE_YTNEF
  // Timed outside the benchmark loop, both the same way.
  std::string theirs;
  const double their_seconds = SecondsPerRun([&] {
    YtnefVariableLength value{reinterpret_cast<unsigned char*>(const_cast<char*>(body.value.data())),
                              static_cast<int>(body.value.size())};
    int size = 0;
    unsigned char* rtf = DecompressRTF(&value, &size);
    if (rtf != nullptr && theirs.empty()) theirs.assign(reinterpret_cast<char*>(rtf), size);
    std::free(rtf);
  });
  const double our_seconds = SecondsPerRun([&] { benchmark::DoNotOptimize(mapi::DecompressRtf(body.value)); });
  state.counters["vs_ytnef"] = their_seconds / our_seconds;
  state.counters["ytnef_MB/s"] = static_cast<double>(body.rtf.size()) / their_seconds / 1e6;
  state.counters["ytnef_same"] = theirs.compare(0, body.rtf.size(), body.rtf) == 0 ? 1 : 0;
#endif
  for (auto _ : state) {
    mapi::DecompressedRtf result = mapi::DecompressRtf(body.value);
    if (result.Error != mapi::CompressedRtfError::None) state.SkipWithError("decompression failed");
    benchmark::DoNotOptimize(result.Rtf.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.rtf.size()));
  state.SetComplexityN(state.range(0));
}

void BM_WrapAndSniff(benchmark::State& state) {
  const Body& body = BodyOfSize(static_cast<std::size_t>(state.range(0)));
  auto value = std::make_shared<const std::string>(body.value);
  for (auto _ : state) {
    ComPtr<IStream> compressed, rtf;
    mapi::CreateReadOnlyStream(value, compressed.ReleaseAndGetAddressOf());
    if (FAILED(WrapCompressedRTFStream(compressed.Get(), 0, rtf.ReleaseAndGetAddressOf()))) {
      state.SkipWithError("wrap failed");
      break;
    }
    const editor::BodyFormatSniffer sniffer(rtf.Get());
    if (sniffer.format() != editor::BodyFormat::Plain) state.SkipWithError("wrong format");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.rtf.size()));
  state.SetComplexityN(state.range(0));
}

void BM_SniffOnly(benchmark::State& state) {
  const Body& body = BodyOfSize(static_cast<std::size_t>(state.range(0)));
  auto rtf = std::make_shared<const std::string>(body.rtf);
  for (auto _ : state) {
    ComPtr<IStream> stream;
    mapi::CreateReadOnlyStream(rtf, stream.ReleaseAndGetAddressOf());
    const editor::BodyFormatSniffer sniffer(stream.Get());
    benchmark::DoNotOptimize(sniffer.format());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.rtf.size()));
  state.SetComplexityN(state.range(0));
}

#define VANTRY_RTF_SIZES ->Arg(64 * kKiB)->Arg(kMiB)->Arg(16 * kMiB)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN)
BENCHMARK(BM_DecompressRtf) VANTRY_RTF_SIZES;
BENCHMARK(BM_WrapAndSniff) VANTRY_RTF_SIZES;
BENCHMARK(BM_SniffOnly) VANTRY_RTF_SIZES;

}  // namespace
}  // namespace vantry::bench

BENCHMARK_MAIN();
