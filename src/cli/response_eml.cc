#include "cli/response_eml.h"

#include <ctime>

#include "cli/command.h"
#include "platform/base/lazy_library.h"
#include "platform/formats/formats_library.h"
#include "platform/text/string_convert.h"

namespace vantry::cli {
namespace {

// The recipients as mailboxes: the display name beside the address, unless
// it is the address itself.
std::vector<formats::MimeAddress> Mailboxes(
    const std::vector<outlook::MailRecipient>& recipients,
    const std::function<void(const std::string&)>& warnings) {
  std::vector<formats::MimeAddress> out;
  for (const outlook::MailRecipient& recipient : recipients) {
    const std::string name = text::Utf16ToUtf8(recipient.name);
    if (recipient.address.empty()) {
      warnings("no address for \"" + name + "\": left out of the message");
      continue;
    }
    out.push_back({recipient.name == recipient.address ? std::string() : name,
                   text::Utf16ToUtf8(recipient.address)});
  }
  return out;
}

std::string WithLf(std::u16string_view text) {
  std::u16string lf;
  lf.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r') {
      lf += u'\n';
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      lf += text[i];
    }
  }
  return text::Utf16ToUtf8(lf);
}

std::string Trimmed(std::string text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

formats::MimeAddress ParseMailbox(const std::string& text) {
  const std::size_t open = text.rfind('<');
  formats::MimeAddress mailbox;
  if (open != std::string::npos) {
    const std::size_t close = text.find('>', open);
    if (close == std::string::npos || Trimmed(text.substr(close + 1)) != "") {
      throw UsageError("--from needs \"Name <address>\" or an address, not \"" + text + "\"");
    }
    mailbox.address = Trimmed(text.substr(open + 1, close - open - 1));
    mailbox.name = Trimmed(text.substr(0, open));
    if (mailbox.name.size() >= 2 && mailbox.name.front() == '"' && mailbox.name.back() == '"') {
      mailbox.name = mailbox.name.substr(1, mailbox.name.size() - 2);
    }
  } else {
    mailbox.address = Trimmed(text);
  }
  const std::size_t at = mailbox.address.find('@');
  if (at == std::string::npos || at == 0 || at + 1 == mailbox.address.size() ||
      mailbox.address.find_first_of(" \t<>") != std::string::npos ||
      !text::Utf8ToUtf16(text)) {
    throw UsageError("--from needs \"Name <address>\" or an address, not \"" + text + "\"");
  }
  return mailbox;
}

std::string ResponseEml(const outlook::MailMessage& response, ResponseKind kind,
                        const std::optional<formats::MimeAddress>& from,
                        const std::function<void(const std::string&)>& warnings) {
  formats::MimeDraft draft;
  if (from) draft.from.push_back(*from);
  draft.to = Mailboxes(response.to_recipients, warnings);
  draft.cc = Mailboxes(response.cc_recipients, warnings);
  draft.subject = text::Utf16ToUtf8(response.subject);
  draft.date = std::time(nullptr);
  if (kind == ResponseKind::Reply) {
    draft.in_reply_to = response.in_reply_to;
    draft.references = response.references;
  }
  draft.body = WithLf(response.body);
  std::string bytes;
  std::string error;
  try {
    if (!formats::MimeWriter().WriteMessage(draft, bytes, error)) {
      throw CommandError("cannot make the message: " + error);
    }
  } catch (const base::LazyLibraryError& e) {
    throw CommandError(e.what());
  }
  return bytes;
}

}  // namespace vantry::cli
