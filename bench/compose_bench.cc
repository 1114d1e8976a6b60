// compose_bench: Reply on a plain-text message of 1,000 and 10,000 lines,
// with the add-in loaded by the Outlook host through the registry, as a user
// runs it: the click, the sniffing of the original, Outlook's own response,
// the body rewrite, the template, Display and the message loop run once (the
// first recolouring of the new window). Per action, in the "replies" counter.
//
// Beside it, the steps on their own with the same message, so that the
// whole can be read as its parts: sniffing the original's RTF body,
// ReformatBody of Outlook's response body, and expanding the default Reply
// template over the rewritten body.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <string>

#include "editor/message_template.h"
#include "editor/sniff_body_format.h"
#include "platform/com/com_base.h"
#include "platform/com/com_variant.h"
#include "platform/outlook/outlook_host.h"
#include "platform/outlook/response.h"
#include "platform/registry/hive_store.h"
#include "temp_hive.h"
#include "platform/script/jscript_registration.h"
#include "quote/body_reformatter.h"
#include "resources/string_table.h"
#include "settings/quote_settings.h"

namespace vantry::bench {
namespace {

constexpr const char16_t* kLongLine =
    u"The quick brown fox jumps over the lazy dog, then jumps over it again and again and "
    u"again until the line wraps.";

// A quoted plain-text body of `lines` lines, CR LF ends: unquoted text and
// nested prefixes with and without initials, some lines long enough to wrap.
std::u16string QuotedBody(std::size_t lines) {
  static constexpr const char16_t* kPrefixes[] = {u"", u"> ", u"> > ", u"JD> ", u">> AB> ",
                                                  u"> "};
  static constexpr const char16_t* kTexts[] = {
      u"See you at noon, and bring the minutes of the last meeting.",
      kLongLine,
      u"",
      u"Agreed."};
  std::u16string body;
  for (std::size_t i = 0; i < lines; ++i) {
    body += kPrefixes[i % 6];
    body += kTexts[i % 4];
    body += u"\r\n";
  }
  return body;
}

outlook::MailMessage Message(std::size_t lines) {
  outlook::MailMessage message;
  message.subject = u"Minutes";
  message.sender_name = u"Ann Smith";
  message.sender_email_address = u"ann@example.com";
  message.to = u"Bob Jones";
  message.body = QuotedBody(lines);
  message.sent_on = 46377.4;
  return message;
}

void SetRate(benchmark::State& state, const char* name) {
  state.counters[name] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The module registered in a hive of its own, as DllRegisterServer writes it.
void RegisterModule() {
  void* module = dlopen(VANTRY_MODULE, RTLD_NOW);
  if (module == nullptr) return;
  using Export = HRESULT (*)();
  reinterpret_cast<Export>(dlsym(module, "DllRegisterServer"))();
  dlclose(module);
}

void BM_Reply(benchmark::State& state) {
  TempHive hive;
  RegisterModule();
  outlook::HostOptions options;
  options.errors_to_stderr = true;
  outlook::OutlookHost host(options);
  script::RegisterJScriptEngine();
  host.LoadAddIns();
  if (host.app().addins().LoadedProgIds().empty()) {
    state.SkipWithError("the add-in did not load");
    return;
  }
  ComPtr<outlook::Explorer> inbox = host.OpenFolder(
      u"Inbox", olMailItem, {Message(static_cast<std::size_t>(state.range(0)))});
  for (auto _ : state) {
    inbox->Show();
    inbox->Select({0});
    inbox->Button(outlook::kReplyControlId)->Execute();
    host.RunMessageLoop();
    state.PauseTiming();
    const auto& inspectors = host.app().inspectors()->windows();
    if (inspectors.size() != 1) {
      state.SkipWithError("no reply, or Outlook's own too");
      break;
    }
    ComPtr<outlook::Inspector> reply = inspectors.back();
    reply->Close(olDiscard);
    host.RunMessageLoop();
    state.ResumeTiming();
  }
  SetRate(state, "replies");
  host.Quit();
  script::RevokeJScriptEngine();
}
BENCHMARK(BM_Reply)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The steps alone, on the host's items.
struct Steps {
  TempHive hive;
  outlook::OutlookHost host{[] {
    outlook::HostOptions options;
    options.errors_to_stderr = false;
    return options;
  }()};
  ComPtr<outlook::OutlookItem> original;
  std::u16string response_body;
  settings::QuoteSettings settings;

  explicit Steps(std::size_t lines) {
    script::RegisterJScriptEngine();
    original = host.app().MakeItem(Message(lines), outlook::ItemOrigin::Received);
    response_body =
        outlook::ResponseMessage(original->message(), original->Body(),
                                 outlook::ResponseAction::Reply, outlook::ResponseQuoting::AsIs, {})
            .body;
  }
  ~Steps() { script::RevokeJScriptEngine(); }
};

void BM_Sniff(benchmark::State& state) {
  Steps steps(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    ComVariant format;
    V_VT(format.Get()) = VT_I4;
    V_I4(format.Get()) = 1;
    benchmark::DoNotOptimize(editor::SniffBodyFormat(steps.original.Get(), format.Get()));
  }
  SetRate(state, "sniffs");
}
BENCHMARK(BM_Sniff)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ReformatBody(benchmark::State& state) {
  Steps steps(static_cast<std::size_t>(state.range(0)));
  const quote::BodyReformatter reformatter(quote::ReplyAction::Reply, 1000, "> ", steps.settings);
  for (auto _ : state) benchmark::DoNotOptimize(reformatter.ReformatBody(steps.response_body));
  SetRate(state, "bodies");
}
BENCHMARK(BM_ReformatBody)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ExpandTemplate(benchmark::State& state) {
  Steps steps(static_cast<std::size_t>(state.range(0)));
  const quote::BodyReformatter reformatter(quote::ReplyAction::Reply, 1000, "> ", steps.settings);
  const std::u16string rewritten = reformatter.ReformatBody(steps.response_body);
  ComPtr<outlook::OutlookItem> reply =
      steps.host.app().MakeItem(outlook::MailMessage{}, outlook::ItemOrigin::Composed);
  const editor::MessageTemplate reply_template(
      resources::StringTableText(resources::IDS_TEMPLATE_REPLY));
  for (auto _ : state) {
    reply->SetBody(rewritten);
    reply_template.ExpandTemplate(reply.Get(), steps.original.Get());
  }
  SetRate(state, "expansions");
}
BENCHMARK(BM_ExpandTemplate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantry::bench
BENCHMARK_MAIN();
