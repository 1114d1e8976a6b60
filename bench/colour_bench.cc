// colour_bench: ColourDocument on rich edit documents of 1,000, 10,000 and
// 100,000 paragraphs (mixed quoting levels, an Outlook header block every 50
// paragraphs), in paragraphs per second, and ReformatBody on the same text
// beside it. The Localised case has the same text with its header blocks
// taken in turn from the languages and forms Outlook writes (dashed lines in
// several languages, the underscore separator).
#include <benchmark/benchmark.h>

#include <iterator>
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
constexpr int kHeaderLines = 6;

using HeaderBlock = const char16_t* const[kHeaderLines];

const HeaderBlock kEnglishBlock = {
    u"> -----Original Message-----",
    u"> From: John Smith [mailto:john@example.com]",
    u"> Sent: Monday, January 10, 2005 10:30 AM",
    u"> To: \"Bob Jones\" <bob@example.com>",
    u"> Subject: RE: test",
    u"> ",
};

// One block per language or form, each of kHeaderLines lines.
const HeaderBlock kLocalisedBlocks[] = {
    {u"> -----Urspr\u00FCngliche Nachricht-----", u"> Von: Hans Meier [mailto:hans@example.de]",
     u"> Gesendet: Dienstag, 9. August 2016 16:32", u"> An: Kurt Kropf",
     u"> Betreff: AW: Test", u"> "},
    {u"> -----Message d'origine-----", u"> De\u00A0: Jean Dupont <jean@example.fr>",
     u"> Envoy\u00E9\u00A0: dimanche 26 d\u00E9cembre 2021 23:50",
     u"> \u00C0\u00A0: Florent <florent@example.fr>", u"> Objet\u00A0: RE: essai", u"> "},
    {u"> -----Mensaje original-----", u"> De: Ana Ruiz <ana@example.es>",
     u"> Enviado el: viernes, 18 de octubre de 2019 16:41", u"> Para: eva@example.es",
     u"> Asunto: RE: prueba", u"> "},
    {u"> ________________________________", u"> From: John Smith <john@example.com>",
     u"> Sent: Monday, January 10, 2005 10:30 AM", u"> To: Bob Jones",
     u"> Subject: RE: test", u"> "},
    {u"> ________________________________", u"> \u041E\u0442: Ivan <ivan@example.ru>",
     u"> \u041E\u0442\u043F\u0440\u0430\u0432\u043B\u0435\u043D\u043E: 12 "
     u"\u043D\u043E\u044F\u0431\u0440\u044F 2020 \u0433. 1:44",
     u"> \u041A\u043E\u043C\u0443: Dmitry", u"> \u0422\u0435\u043C\u0430: Re: test", u"> "},
    {u"> -----\u539F\u59CB\u90AE\u4EF6-----", u"> \u53D1\u4EF6\u4EBA: \"Li\" <li@example.cn>",
     u"> \u53D1\u9001\u65F6\u95F4: 2021-03-11 17:22:03",
     u"> \u6536\u4EF6\u4EBA: \"Lv\" <lv@example.cn>", u"> \u4E3B\u9898: Re: test", u"> "},
};

// `paragraphs` lines of quoted mail, CR LF between them, a header block
// every kHeaderEvery lines, the blocks taken in turn from `blocks` (none
// when `block_count` is 0).
std::u16string MakeBody(int paragraphs, const HeaderBlock* blocks, int block_count) {
  static const char16_t* const kLines[] = {
      u"Plain text of the reply, a sentence of ordinary length.",
      u"> Quoted once, with a few more words to make it a line.",
      u"> > Quoted twice; the prefix has a blank between the symbols.",
      u"> JD> Quoted with initials, as some mail programs write it.",
      u">>> Three levels deep, no blanks at all in the prefix here.",
      u"",
  };
  std::u16string body;
  int block = 0;
  for (int i = 0; i < paragraphs;) {
    if (block_count > 0 && i % kHeaderEvery == 0 && i + kHeaderLines <= paragraphs) {
      for (const char16_t* line : blocks[block % block_count]) {
        body += std::u16string(line) + u"\r\n";
      }
      ++block;
      i += kHeaderLines;
    } else {
      body += std::u16string(kLines[i % 6]) + u"\r\n";
      ++i;
    }
  }
  return body;
}

std::u16string MakeBody(int paragraphs) { return MakeBody(paragraphs, &kEnglishBlock, 1); }

std::u16string MakeLocalisedBody(int paragraphs) {
  return MakeBody(paragraphs, kLocalisedBlocks, static_cast<int>(std::size(kLocalisedBlocks)));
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

void ColourDocuments(benchmark::State& state, const std::u16string& body) {
  const int paragraphs = static_cast<int>(state.range(0));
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

void BM_ColourDocument(benchmark::State& state) {
  ColourDocuments(state, MakeBody(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ColourDocument)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ColourDocumentLocalised(benchmark::State& state) {
  ColourDocuments(state, MakeLocalisedBody(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ColourDocumentLocalised)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

void BM_ColourDocumentOrdinary(benchmark::State& state) {
  ColourDocuments(state, MakeBody(static_cast<int>(state.range(0)), nullptr, 0));
}
BENCHMARK(BM_ColourDocumentOrdinary)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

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
