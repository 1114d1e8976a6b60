// inspector_bench: one keystroke in an open reply of 1,000 and of 10,000
// paragraphs, with the inspector hook attached: the keystroke reaches the
// editor through the host's keyboard, and its EN_CHANGE runs the whole
// RecolourInspector (hidden copy, ColourDocument with the header block
// replaced, RTF out and back in as one undo step, the selection restored).
// Reported per keystroke; it should grow linearly with the reply.
//
// The same reply in Outlook for Microsoft 365's Word editor, with the Word
// hook: WordPoll is one round of its timer over an unchanged document (the
// cost of watching a message nobody types into), WordKeystroke one
// keystroke and the round that colours it (the header block replaced and
// the fonts compared run by run, through Word's object model).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "editor/inspector_hook.h"
#include "editor/word_inspector_hook.h"
#include "platform/outlook/outlook_host.h"
#include "platform/richedit/richedit.h"
#include "platform/window/window_proc.h"
#include "settings/quote_settings.h"

namespace {

// A reply as Outlook composes it, with the original quoted: a line of the
// reply, Outlook's header block, then `paragraphs` lines of the original at
// several quoting levels.
std::u16string Reply(int paragraphs) {
  static const char16_t* const kLines[] = {
      u"> Thanks for the note; I will look at it tomorrow morning.",
      u"> > On Monday the build broke again after the merge of the parser.",
      u"> > > That was the third time this week, and nobody knows why.",
      u"> ",
      u"> >> AB> The fix is in the branch but it needs a review first.",
  };
  std::u16string text =
      u"Sounds good.\r\n\r\n"
      u"> -----Original Message-----\r\n"
      u"> From: John Smith [mailto:john@example.com]\r\n"
      u"> Sent: Monday, January 10, 2005 10:30 AM\r\n"
      u"> To: Bob Jones\r\n"
      u"> Subject: RE: test\r\n"
      u"> \r\n";
  for (int i = 0; i < paragraphs; ++i) {
    text += kLines[i % 5];
    text += u"\r\n";
  }
  return text;
}

void Keystroke(benchmark::State& state) {
  // An empty registry of the benchmark's own: the settings' defaults.
  setenv("VANTRY_REGISTRY", "/nonexistent/vantry-bench/registry.txt", 1);
  {
    vantry::outlook::HostOptions options;
    options.errors_to_stderr = false;
    vantry::outlook::OutlookHost host(options);
    auto settings = std::make_shared<vantry::settings::QuoteSettings>();
    vantry::outlook::MailMessage message;
    message.body = Reply(static_cast<int>(state.range(0)));
    ComPtr<vantry::outlook::OutlookItem> item =
        host.app().MakeItem(std::move(message), vantry::outlook::ItemOrigin::Composed);
    ComPtr<vantry::outlook::Inspector> inspector;
    if (FAILED(host.app().InspectorFor(item.Get(), &inspector)) ||
        vantry::editor::AttachInspector(inspector.Get(), settings) != S_OK) {
      state.SkipWithError("no hook");
      return;
    }
    inspector->Show();
    host.RunMessageLoop();  // the first recolouring
    HWND editor = inspector->body_editor();
    CHARRANGE start{0, 0};
    SendMessageA(editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&start));
    for (auto _ : state) {
      host.TypeText("x");
    }
    state.SetItemsProcessed(state.iterations());
    host.Quit();
  }
}
BENCHMARK(Keystroke)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A Word inspector of the reply, hooked and coloured once; null on failure.
void InWord(benchmark::State& state, bool type) {
  setenv("VANTRY_REGISTRY", "/nonexistent/vantry-bench/registry.txt", 1);
  vantry::outlook::HostOptions options;
  options.version = u"16.0.17928.20114";
  options.errors_to_stderr = false;
  vantry::outlook::OutlookHost host(options);
  auto settings = std::make_shared<vantry::settings::QuoteSettings>();
  settings->OutlookVersion.Major = 16;
  vantry::outlook::MailMessage message;
  message.body = Reply(static_cast<int>(state.range(0)));
  ComPtr<vantry::outlook::OutlookItem> item =
      host.app().MakeItem(std::move(message), vantry::outlook::ItemOrigin::Composed);
  ComPtr<vantry::outlook::Inspector> inspector;
  if (FAILED(host.app().InspectorFor(item.Get(), &inspector)) ||
      vantry::editor::AttachInspector(inspector.Get(), settings) != S_OK) {
    state.SkipWithError("no hook");
    return;
  }
  inspector->Show();
  host.RunMessageLoop();  // the first colouring
  inspector->word_document()->story().Select(0, 0);
  for (auto _ : state) {
    if (type) host.TypeText("x");
    host.RunFor(vantry::editor::kWordRecolourIntervalMs);
  }
  state.SetItemsProcessed(state.iterations());
  host.Quit();
}

void WordPoll(benchmark::State& state) { InWord(state, false); }
void WordKeystroke(benchmark::State& state) { InWord(state, true); }
BENCHMARK(WordPoll)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(WordKeystroke)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
