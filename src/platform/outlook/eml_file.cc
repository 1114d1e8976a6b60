#include "platform/outlook/eml_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/base/lazy_library.h"
#include "platform/formats/formats_library.h"
#include "platform/outlook/mail_file.h"
#include "platform/outlook/mail_text.h"

namespace vantry::outlook {
namespace {

std::u16string Shown(const formats::MimeAddress& address) {
  return TextFromUtf8(address.name.empty() ? address.address : address.name);
}

std::vector<MailRecipient> RecipientsOf(const std::vector<formats::MimeAddress>& addresses) {
  std::vector<MailRecipient> recipients;
  for (const formats::MimeAddress& address : addresses) {
    if (address.name.empty() && address.address.empty()) continue;
    recipients.push_back({Shown(address), TextFromUtf8(address.address)});
  }
  return recipients;
}

std::string ReadEmlFile(const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                       std::fclose);
  if (!file) throw MailFileError(path, std::strerror(errno));
  std::string bytes;
  char chunk[65536];
  for (;;) {
    const std::size_t n = std::fread(chunk, 1, sizeof chunk, file.get());
    if (n == 0) break;
    if (bytes.size() + n > kMaxEmlFileBytes) {
      throw MailFileError(path, "message file larger than 64 MiB");
    }
    bytes.append(chunk, n);
  }
  if (std::ferror(file.get()) != 0) throw MailFileError(path, std::strerror(errno));
  return bytes;
}

}  // namespace

MailMessage MailMessageFromMime(const formats::MimeMessage& mime) {
  MailMessage message;
  message.subject = TextFromUtf8(mime.subject);
  if (!mime.from.empty()) {
    message.sender_name = Shown(mime.from.front());
    message.sender_email_address = TextFromUtf8(mime.from.front().address);
  }
  message.to_recipients = RecipientsOf(mime.to);
  message.cc_recipients = RecipientsOf(mime.cc);
  message.reply_recipients = RecipientsOf(mime.reply_to);
  message.to = DisplayNames(message.to_recipients);
  message.cc = DisplayNames(message.cc_recipients);
  message.unsent = mime.unsent;
  if (mime.date && !mime.unsent) message.sent_on = LocalDateFromUnixTime(*mime.date);
  message.internet_message_id = mime.message_id;
  message.in_reply_to = mime.in_reply_to;
  message.references = mime.references;
  // The RTF body that Outlook keeps beside the text is made from the HTML or
  // the text when someone asks for it (item_rtf.h).
  if (mime.html) {
    message.html = WithCrLf(TextFromUtf8(*mime.html));
    message.body = WithCrLf(
        TextFromUtf8(mime.plain ? *mime.plain : formats::Mime().HtmlToText(*mime.html)));
  } else {
    message.body = WithCrLf(TextFromUtf8(mime.plain.value_or("")));
  }
  return message;
}

MailMessage ParseEml(std::string_view bytes, const std::string& file) {
  try {
    formats::MimeMessage mime;
    std::string error;
    if (!formats::Mime().ParseMessage(bytes, mime, error)) throw MailFileError(file, error);
    return MailMessageFromMime(mime);
  } catch (const base::LazyLibraryError& e) {
    throw MailFileError(file, e.what());
  }
}

MailMessage LoadEmlFile(const std::string& path) { return ParseEml(ReadEmlFile(path), path); }

}  // namespace vantry::outlook
