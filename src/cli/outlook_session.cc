#include "cli/outlook_session.h"

#include <ostream>

#include "cli/addin_module.h"
#include "cli/command.h"
#include "cli/hresult_text.h"
#include "platform/script/jscript_registration.h"
#include "platform/text/string_convert.h"

namespace vantry::cli {

OutlookSession::OutlookSession(const std::string& module, std::ostream& err,
                               std::vector<outlook::MailMessage> messages,
                               std::u16string_view version,
                               std::u16string account_address) {
  CheckAddinModuleLoads(module);

  outlook::HostOptions options;
  options.version = std::u16string(version);
  options.errors = &host_errors_;
  options.account_address = std::move(account_address);
  host_ = std::make_unique<outlook::OutlookHost>(options);
  if (!host_->ready()) throw CommandError("the Outlook host cannot start");
  // The JScript engine, as Windows provides it to the add-in's templates.
  const HRESULT script = script::RegisterJScriptEngine();
  if (FAILED(script)) {
    throw CommandError("the JScript engine cannot be registered: HRESULT " + HResultText(script));
  }
  const bool any = !messages.empty();
  inbox_ = host_->OpenFolder(u"Inbox", olMailItem, std::move(messages));
  if (inbox_->frame() == nullptr) throw CommandError("the Outlook host cannot open a window");
  inbox_->Show();
  host_->LoadAddIns();

  // The host reports each add-in that fails as "vantry: add-in "X" ...".
  const std::string vantry = "\"" + text::Utf16ToUtf8(kAddinProgId) + "\"";
  std::istringstream reports(host_errors_.str());
  std::string ours;
  for (std::string line; std::getline(reports, line);) {
    if (line.find(vantry) != std::string::npos) {
      if (ours.empty()) ours = line.substr(line.find("add-in"));
    } else {
      err << line << '\n';
    }
  }
  bool loaded = false;
  for (const std::u16string& prog_id : app().addins().LoadedProgIds()) {
    loaded = loaded || prog_id == kAddinProgId;
  }
  if (!loaded) throw CommandError(ours.empty() ? "Outlook did not load the add-in " + vantry : ours);

  if (any) inbox_->Select({0});
  Settle();
}

OutlookSession::~OutlookSession() {
  if (host_) host_->Quit();
  script::RevokeJScriptEngine();
}

void OutlookSession::Settle() { host_->RunFor(kSettleMilliseconds); }

ComPtr<outlook::Inspector> OutlookSession::ComposedInspector() const {
  const auto& inspectors = host_->app().inspectors()->windows();
  for (auto it = inspectors.rbegin(); it != inspectors.rend(); ++it) {
    const ComPtr<outlook::Inspector>& inspector = *it;
    if (!inspector->closed() && inspector->item() != nullptr &&
        inspector->item()->origin() == outlook::ItemOrigin::Composed) {
      return inspector;
    }
  }
  return nullptr;
}

ComPtr<outlook::OutlookItem> OutlookSession::ComposedItem() const {
  if (const ComPtr<outlook::Inspector> inspector = ComposedInspector()) {
    return ComPtr<outlook::OutlookItem>(inspector->item());
  }
  return ComPtr<outlook::OutlookItem>(inbox_ ? inbox_->inline_response() : nullptr);
}

}  // namespace vantry::cli
