// long_line_bench: the vantry command's text paths on one long line. The
// two streaming readers get a line with no line end in it, 1, 4 and 16 MiB
// long, read through a stream buffer that hands the text out 64 KiB at a
// time, as a pipe does:
//   BM_ReformatStreamLongLine  vantry reformat's ReformatStream
//   BM_BodyPiecesLongLine      vantry colour's BodyPieces (the cutting only,
//                              not the colouring)
//   BM_HtmlLinksClosingBrackets  vantry colour --html's links on a web
//                              address followed by 64 Ki, 256 Ki and 1 Mi
//                              closing parentheses
// The "chars" counter (input characters per second) stays level from one
// size to the next when the work grows with the line's length alone; work
// that grew with its square would fall by a factor of about four per row.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <istream>
#include <ostream>
#include <streambuf>
#include <string>

#include "cli/colour/colour_html.h"
#include "cli/colour/colour_pieces.h"
#include "cli/filter/reformat_stream.h"
#include "cli/io/charset.h"
#include "quote/body_reformatter.h"
#include "settings/quote_settings.h"

namespace vantry::bench {
namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;
constexpr std::size_t kPipeBytes = std::size_t{64} << 10;

// Serves a text a pipe's worth at a time: in_avail() never says more.
class PipeBuffer : public std::streambuf {
 public:
  explicit PipeBuffer(const std::string& text) : text_(text) {}

 protected:
  int_type underflow() override {
    if (next_ == text_.size()) return traits_type::eof();
    char* start = const_cast<char*>(text_.data()) + next_;
    const std::size_t size = std::min(kPipeBytes, text_.size() - next_);
    next_ += size;
    setg(start, start, start + size);
    return traits_type::to_int_type(*start);
  }

 private:
  const std::string& text_;
  std::size_t next_ = 0;
};

class NullBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// A quoted line of words: wrapping cuts it at many blanks.
std::string LongLine(std::size_t bytes) {
  std::string line = "> ";
  while (line.size() < bytes) line += "word ";
  line.resize(bytes);
  return line;
}

void SetCharRate(benchmark::State& state, std::size_t chars) {
  state.counters["chars"] = benchmark::Counter(
      static_cast<double>(chars) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}

void BM_ReformatStreamLongLine(benchmark::State& state) {
  const std::string line = LongLine(static_cast<std::size_t>(state.range(0)));
  const settings::QuoteSettings settings;
  const quote::BodyReformatter reformatter(quote::ReplyAction::Reply,
                                           quote::BodyReformatter::kDefaultStyleCode, "> ",
                                           settings);
  cli::Charset charset("UTF-8");
  NullBuffer sink;
  std::ostream out(&sink);
  for (auto _ : state) {
    PipeBuffer source(line);
    std::istream in(&source);
    cli::ReformatStream stream(reformatter, charset, /*raw=*/false);
    stream.Run(in, "input", out);
  }
  SetCharRate(state, line.size());
}
BENCHMARK(BM_ReformatStreamLongLine)
    ->Arg(kMiB)
    ->Arg(4 * kMiB)
    ->Arg(16 * kMiB)
    ->Unit(benchmark::kMillisecond);

void BM_BodyPiecesLongLine(benchmark::State& state) {
  const std::string line = LongLine(static_cast<std::size_t>(state.range(0)));
  const settings::QuoteSettings settings;
  for (auto _ : state) {
    PipeBuffer source(line);
    std::istream in(&source);
    cli::BodyPieces pieces(in, "input", settings);
    std::u16string piece;
    while (pieces.Next(piece)) benchmark::DoNotOptimize(piece.data());
  }
  SetCharRate(state, line.size());
}
BENCHMARK(BM_BodyPiecesLongLine)->Arg(kMiB)->Arg(4 * kMiB)->Arg(16 * kMiB)->Unit(benchmark::kMillisecond);

void BM_HtmlLinksClosingBrackets(benchmark::State& state) {
  const std::u16string text =
      u"http://x.example/" + std::u16string(static_cast<std::size_t>(state.range(0)), u')');
  for (auto _ : state) {
    std::string html = cli::HtmlWithLinks(text);
    benchmark::DoNotOptimize(html.data());
  }
  SetCharRate(state, text.size());
}
BENCHMARK(BM_HtmlLinksClosingBrackets)
    ->Arg(64 << 10)
    ->Arg(256 << 10)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantry::bench

BENCHMARK_MAIN();
