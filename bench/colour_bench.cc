// colour_bench: ColourDocument on rich edit documents of 1,000, 10,000 and
// 100,000 paragraphs (mixed quoting levels, an Outlook header block every 50
// paragraphs), in paragraphs per second, and ReformatBody on the same text
// beside it.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/com/com_base.h"
#include "platform/com/com_ptr.h"
#include "platform/richedit/rich_edit_control.h"
#include "platform/richedit/tom.h"
#include "platform/window/window.h"
#include "platform/window/window_proc.h"
#include "quote/body_reformatter.h"
#include "settings/quote_settings.h"

namespace {

constexpr int kHeaderEvery = 50;

// `paragraphs` lines of quoted mail, CR LF between them.
std::u16string MakeBody(int paragraphs) {
  static const char16_t* const kLines[] = {
      u"Plain text of the reply, a sentence of ordinary length.",
      u"> Quoted once, with a few more words to make it a line.",
      u"> > Quoted twice; the prefix has a blank between the symbols.",
      u"> JD> Quoted with initials, as some mail programs write it.",
      u">>> Three levels deep, no blanks at all in the prefix here.",
      u"",
  };
  static const char16_t* const kHeader[] = {
      u"> -----Original Message-----",
      u"> From: John Smith [mailto:john@example.com]",
      u"> Sent: Monday, January 10, 2005 10:30 AM",
      u"> To: \"Bob Jones\" <bob@example.com>",
      u"> Subject: RE: test",
      u"> ",
  };
  std::u16string body;
  for (int i = 0; i < paragraphs;) {
    if (i % kHeaderEvery == 0 && i + 6 <= paragraphs) {
      for (const char16_t* line : kHeader) body += std::u16string(line) + u"\r\n";
      i += 6;
    } else {
      body += std::u16string(kLines[i % 6]) + u"\r\n";
      ++i;
    }
  }
  return body;
}

struct Editor {
  Editor() {
    CoInitialize(nullptr);
    vantry::richedit::RegisterRichEditClass();
    window = CreateWindowExA(0, RICHEDIT_CLASSA, "", ES_MULTILINE, CW_USEDEFAULT, 0,
                             CW_USEDEFAULT, 0, nullptr, nullptr, nullptr, nullptr);
    ComPtr<IRichEditOle> ole;
    SendMessageA(window, EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(ole.GetAddressOf()));
    ole.As(&document);
  }
  ~Editor() {
    document.Reset();
    DestroyWindow(window);
    CoUninitialize();
  }
  void SetText(const std::u16string& text) {
    SETTEXTEX how{ST_DEFAULT, CP_UNICODE};
    SendMessageA(window, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&how),
                 reinterpret_cast<LPARAM>(text.c_str()));
  }
  HWND window = nullptr;
  ComPtr<ITextDocument> document;
};

void BM_ColourDocument(benchmark::State& state) {
  const int paragraphs = static_cast<int>(state.range(0));
  const std::u16string body = MakeBody(paragraphs);
  Editor editor;
  vantry::settings::QuoteSettings settings;
  for (auto _ : state) {
    state.PauseTiming();
    editor.SetText(body);  // the header blocks come back each time
    state.ResumeTiming();
    if (FAILED(settings.ColourDocument(editor.document.Get()))) {
      state.SkipWithError("ColourDocument failed");
      break;
    }
  }
  state.counters["paragraphs"] = benchmark::Counter(
      static_cast<double>(paragraphs) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ColourDocument)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ReformatBodySameText(benchmark::State& state) {
  const int paragraphs = static_cast<int>(state.range(0));
  const std::u16string body = MakeBody(paragraphs);
  vantry::settings::QuoteSettings settings;
  const vantry::quote::BodyReformatter reformatter(
      vantry::quote::ReplyAction::Reply, vantry::quote::BodyReformatter::kDefaultStyleCode, "> ",
      settings);
  for (auto _ : state) {
    std::u16string result = reformatter.ReformatBody(body);
    benchmark::DoNotOptimize(result.data());
  }
  state.counters["paragraphs"] = benchmark::Counter(
      static_cast<double>(paragraphs) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReformatBodySameText)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
