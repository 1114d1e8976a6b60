#include "cli/response_eml.h"

#include <ctime>

#include "cli/command.h"
#include "platform/base/lazy_library.h"
#include "platform/formats/formats_library.h"
#include "platform/outlook/mail_file.h"
#include "platform/text/string_convert.h"

namespace vantry::cli {
namespace {

void Add(AddressBook& book, const std::vector<formats::MimeAddress>& addresses) {
  for (const formats::MimeAddress& address : addresses) {
    if (address.address.empty()) continue;
    // Outlook shows a mailbox by its name, or by its address when it has none.
    const std::optional<std::u16string> name =
        text::Utf8ToUtf16(address.name.empty() ? address.address : address.name);
    if (name) book.emplace(*name, address.address);
  }
}

void AddAll(AddressBook& book, const formats::MimeMessage& message) {
  Add(book, message.from);
  Add(book, message.to);
  Add(book, message.cc);
}

std::string ReadSmallFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return {};
  std::string bytes;
  char chunk[65536];
  std::size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, n);
  std::fclose(file);
  return bytes;
}

bool LooksLikeAddress(std::u16string_view text) {
  return text.find(u'@') != std::u16string_view::npos &&
         text.find(u' ') == std::u16string_view::npos;
}

// "; "-separated display names, each with its address.
std::vector<formats::MimeAddress> Recipients(
    std::u16string_view names, const AddressBook& book,
    const std::function<void(const std::string&)>& warnings) {
  std::vector<formats::MimeAddress> out;
  while (!names.empty()) {
    const std::size_t end = names.find(u';');
    std::u16string_view name = names.substr(0, end);
    names = end == std::u16string_view::npos ? std::u16string_view() : names.substr(end + 1);
    while (!name.empty() && name.front() == u' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == u' ') name.remove_suffix(1);
    if (name.empty()) continue;
    const auto found = book.find(std::u16string(name));
    if (found != book.end()) {
      out.push_back({text::Utf16ToUtf8(name), found->second});
    } else if (LooksLikeAddress(name)) {
      out.push_back({"", text::Utf16ToUtf8(name)});
    } else {
      warnings("no address for \"" + text::Utf16ToUtf8(name) + "\": left out of the message");
    }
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

AddressBook AddressBookOf(const std::string& path, std::int32_t index,
                          const outlook::MailMessage& original) {
  AddressBook book;
  if (!original.sender_email_address.empty()) {
    const std::u16string& name =
        original.sender_name.empty() ? original.sender_email_address : original.sender_name;
    book.emplace(name, text::Utf16ToUtf8(original.sender_email_address));
  }
  // The loaders gave names only; the Internet message's headers have the
  // addresses. (The file was read once already, so a failure here leaves
  // the book as it is.)
  try {
    const outlook::MailFileKind kind = outlook::DetectMailFile(path);
    const formats::MimeApi& mime = formats::Mime();
    std::string error;
    if (kind == outlook::MailFileKind::Eml) {
      formats::MimeMessage message;
      if (mime.ParseMessage(ReadSmallFile(path), message, error)) AddAll(book, message);
    } else if (kind == outlook::MailFileKind::Mbox) {
      std::int32_t number = 0;
      mime.ReadMbox(
          path,
          [&](formats::MimeMessage& message) {
            if (++number < index) return true;
            AddAll(book, message);
            return false;
          },
          nullptr, error);
    }
  } catch (const outlook::MailFileError&) {
  } catch (const base::LazyLibraryError&) {
  }
  return book;
}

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

std::string ResponseEml(const outlook::MailMessage& response,
                        const outlook::MailMessage* original, ResponseKind kind,
                        const AddressBook& book, const std::optional<formats::MimeAddress>& from,
                        const std::function<void(const std::string&)>& warnings) {
  formats::MimeDraft draft;
  if (from) draft.from.push_back(*from);
  draft.to = Recipients(response.to, book, warnings);
  draft.cc = Recipients(response.cc, book, warnings);
  draft.subject = text::Utf16ToUtf8(response.subject);
  draft.date = std::time(nullptr);
  if (kind == ResponseKind::Reply && original != nullptr &&
      !original->internet_message_id.empty()) {
    draft.in_reply_to = original->internet_message_id;
    draft.references = Trimmed(original->references);
    if (!draft.references.empty()) draft.references += ' ';
    draft.references += "<" + original->internet_message_id + ">";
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
