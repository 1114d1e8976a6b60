#include "platform/outlook/msg_file.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

#include "platform/base/lazy_library.h"
#include "platform/com/com_base.h"
#include "platform/com/com_ptr.h"
#include "platform/com/error_info.h"
#include "platform/com/hresult_meaning.h"
#include "platform/formats/formats_library.h"
#include "platform/mapi/mapi_prop.h"
#include "platform/outlook/code_page_text.h"
#include "platform/outlook/mail_file.h"
#include "platform/outlook/mail_text.h"
#include "platform/outlook/msg_addresses.h"
#include "platform/storage/storage.h"
#include "platform/text/string_convert.h"
#include "platform/text/utf8.h"

namespace vantry::outlook {
namespace {

constexpr char16_t kPropertiesStream[] = u"__properties_version1.0";
constexpr char16_t kRecipientPrefix[] = u"__recip_version1.0_#";
constexpr std::size_t kMessageHeaderBytes = 32;
constexpr std::size_t kRecipientHeaderBytes = 8;
constexpr std::size_t kPropertyEntryBytes = 16;
constexpr DWORD kOpenMode = STGM_READ | STGM_SHARE_DENY_WRITE;
constexpr DWORD kChildMode = STGM_READ | STGM_SHARE_EXCLUSIVE;

constexpr ULONG kPtLong = 0x0003;
constexpr ULONG kPtSysTime = 0x0040;

// Property identifiers (the tag's high word).
constexpr ULONG kMessageClass = 0x001A;
constexpr ULONG kSubject = 0x0037;
constexpr ULONG kClientSubmitTime = 0x0039;
constexpr ULONG kSentRepresentingName = 0x0042;
constexpr ULONG kReplyRecipientEntries = 0x004F;
constexpr ULONG kSentRepresentingAddressType = 0x0064;
constexpr ULONG kSentRepresentingEmailAddress = 0x0065;
constexpr ULONG kTransportMessageHeaders = 0x007D;
constexpr ULONG kSenderName = 0x0C1A;
constexpr ULONG kSenderAddressType = 0x0C1E;
constexpr ULONG kSenderEmailAddress = 0x0C1F;
constexpr ULONG kRecipientType = 0x0C15;
constexpr ULONG kDisplayCc = 0x0E03;
constexpr ULONG kDisplayTo = 0x0E04;
constexpr ULONG kMessageDeliveryTime = 0x0E06;
constexpr ULONG kMessageFlags = 0x0E07;
constexpr ULONG kBody = 0x1000;
constexpr ULONG kRtfCompressed = 0x1009;
constexpr ULONG kHtml = 0x1013;
constexpr ULONG kInternetMessageId = 0x1035;
constexpr ULONG kInternetReferences = 0x1039;
constexpr ULONG kInReplyToId = 0x1042;
constexpr ULONG kDisplayName = 0x3001;
constexpr ULONG kAddressType = 0x3002;
constexpr ULONG kEmailAddress = 0x3003;
constexpr ULONG kSmtpAddress = 0x39FE;
constexpr ULONG kInternetCodePage = 0x3FDE;
constexpr ULONG kMessageLocaleId = 0x3FF1;
constexpr ULONG kMessageCodePage = 0x3FFD;
constexpr ULONG kSenderSmtpAddress = 0x5D01;
constexpr ULONG kSentRepresentingSmtpAddress = 0x5D02;

constexpr DWORD kRecipientTo = 1;
constexpr DWORD kRecipientCc = 2;
constexpr DWORD kMessageFlagUnsent = 0x0008;
constexpr UINT kDefaultCodePage = 1252;
constexpr UINT kUtf8CodePage = 65001;

// FILETIME counts 100 ns from 1601-01-01 UTC.
constexpr std::int64_t kFileTimeTicksPerSecond = 10000000;
constexpr std::int64_t kFileTimeToUnixSeconds = 11644473600;

// The thread's error description for a failed call, else its code.
std::string Describe(HRESULT hr) {
  ComPtr<IErrorInfo> info;
  if (GetErrorInfo(0, info.ReleaseAndGetAddressOf()) == S_OK) {
    BSTR text = nullptr;
    const bool got = SUCCEEDED(info->GetDescription(&text)) && text != nullptr && text[0] != 0;
    std::string description = got ? text::Utf16ToUtf8(text) : std::string();
    SysFreeString(text);
    if (got) return description;
  }
  return "error " + HResultCode(hr);
}

bool IsUtf8(std::string_view bytes) {
  std::u16string ignored;
  return text::DecodeUtf8(bytes, ignored, /*replace=*/false);
}

std::u16string StreamName(ULONG id, ULONG type) {
  char name[32];
  std::snprintf(name, sizeof name, "__substg1.0_%04X%04X", static_cast<unsigned>(id),
                static_cast<unsigned>(type));
  return text::AnsiToUtf16(name);
}

std::uint64_t LittleEndian(const std::string& bytes, std::size_t at, std::size_t count) {
  std::uint64_t value = 0;
  for (std::size_t i = count; i > 0; --i) {
    value = value << 8 | static_cast<unsigned char>(bytes[at + i - 1]);
  }
  return value;
}

// The properties of one object of the file (the message, a recipient).
class PropertyBag {
 public:
  PropertyBag(ComPtr<IStorage> storage, std::size_t header_bytes, const std::string& file)
      : storage_(std::move(storage)), file_(file) {
    const std::optional<std::string> table = Stream(kPropertiesStream);
    if (!table) throw MailFileError(file_, "not an Outlook message (it has no property stream)");
    for (std::size_t at = header_bytes; at + kPropertyEntryBytes <= table->size();
         at += kPropertyEntryBytes) {
      fixed_[static_cast<ULONG>(LittleEndian(*table, at, 4))] = LittleEndian(*table, at + 8, 8);
    }
  }

  // 8-bit strings are in `code_page`; when it is UTF-8 and a string is not,
  // in `fallback`.
  [[nodiscard]] UINT code_page() const { return code_page_; }
  [[nodiscard]] UINT fallback_code_page() const { return fallback_code_page_; }
  void set_code_page(UINT code_page, UINT fallback) {
    code_page_ = code_page;
    fallback_code_page_ = fallback;
  }

  std::optional<std::uint32_t> Long(ULONG id) const {
    const auto it = fixed_.find(PROP_TAG(kPtLong, id));
    if (it == fixed_.end()) return std::nullopt;
    return static_cast<std::uint32_t>(it->second);
  }

  // A PT_SYSTIME as seconds since 1970 (UTC); a zero FILETIME is no time.
  std::optional<std::int64_t> Time(ULONG id) const {
    const auto it = fixed_.find(PROP_TAG(kPtSysTime, id));
    if (it == fixed_.end() || it->second == 0) return std::nullopt;
    return static_cast<std::int64_t>(it->second / kFileTimeTicksPerSecond) - kFileTimeToUnixSeconds;
  }

  // A string property stored as PT_UNICODE or PT_STRING8; the value ends at
  // its first NUL.
  std::optional<std::u16string> Text(ULONG id) const {
    std::u16string text;
    if (const std::optional<std::string> wide = Stream(StreamName(id, PT_UNICODE))) {
      text.resize(wide->size() / 2);
      for (std::size_t i = 0; i < text.size(); ++i) {
        text[i] = static_cast<char16_t>(LittleEndian(*wide, 2 * i, 2));
      }
    } else if (const std::optional<std::string> narrow = Stream(StreamName(id, PT_STRING8))) {
      text = Decode(narrow->substr(0, narrow->find('\0')));
    } else {
      return std::nullopt;
    }
    text.resize(std::min(text.size(), text.find(u'\0')));
    return text;
  }

  std::u16string TextOr(std::initializer_list<ULONG> ids) const {
    for (const ULONG id : ids) {
      if (std::optional<std::u16string> text = Text(id); text && !text->empty()) return *text;
    }
    return {};
  }

  std::optional<std::string> Binary(ULONG id) const { return Stream(StreamName(id, PT_BINARY)); }

  // The whole stream `name`, or nullopt when there is none.
  std::optional<std::string> Stream(const std::u16string& name) const {
    ComPtr<IStream> stream;
    const HRESULT hr =
        storage_->OpenStream(name.c_str(), nullptr, kChildMode, 0, stream.ReleaseAndGetAddressOf());
    if (hr == STG_E_FILENOTFOUND) return std::nullopt;
    Check(hr);
    STATSTG stat{};
    Check(stream->Stat(&stat, STATFLAG_NONAME));
    if (stat.cbSize.QuadPart > kMaxMsgPropertyBytes) {
      throw MailFileError(file_, text::Utf16ToUtf8(name) + " is larger than 64 MiB");
    }
    std::string bytes(static_cast<std::size_t>(stat.cbSize.QuadPart), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
      ULONG n = 0;
      Check(stream->Read(bytes.data() + done, static_cast<ULONG>(bytes.size() - done), &n));
      if (n == 0) break;
      done += n;
    }
    bytes.resize(done);
    return bytes;
  }

  IStorage* storage() const { return storage_.Get(); }

  // 8-bit text in the strings' code page.
  std::u16string Decode(std::string_view bytes) const {
    if (code_page_ == kUtf8CodePage && !IsUtf8(bytes)) {
      return DecodeCodePage(bytes, fallback_code_page_);
    }
    return DecodeCodePage(bytes, code_page_);
  }

 private:
  void Check(HRESULT hr) const {
    if (FAILED(hr)) throw MailFileError(file_, Describe(hr));
  }

  ComPtr<IStorage> storage_;
  std::string file_;
  std::map<ULONG, std::uint64_t> fixed_;
  UINT code_page_ = kDefaultCodePage;
  UINT fallback_code_page_ = kDefaultCodePage;
};

struct Recipients {
  std::vector<MailRecipient> to;
  std::vector<MailRecipient> cc;
};

// To and Cc gathered from the recipient storages, in their stored order,
// each with its Internet address: its own, else the one the transport
// headers give its name.
Recipients ReadRecipients(const PropertyBag& message, const formats::MimeMessage* headers,
                          const std::string& file) {
  auto fail = [&](HRESULT hr) {
    if (FAILED(hr)) throw MailFileError(file, Describe(hr));
  };
  ComPtr<IEnumSTATSTG> elements;
  fail(message.storage()->EnumElements(0, nullptr, 0, elements.ReleaseAndGetAddressOf()));
  std::vector<std::u16string> names;
  STATSTG stat;
  while (elements->Next(1, &stat, nullptr) == S_OK) {
    std::u16string name = stat.pwcsName;
    CoTaskMemFree(stat.pwcsName);
    if (stat.type == STGTY_STORAGE && name.rfind(kRecipientPrefix, 0) == 0) {
      names.push_back(std::move(name));
    }
  }
  std::sort(names.begin(), names.end());
  Recipients recipients;
  for (const std::u16string& name : names) {
    ComPtr<IStorage> storage;
    fail(message.storage()->OpenStorage(name.c_str(), nullptr, kChildMode, nullptr, 0,
                                        storage.ReleaseAndGetAddressOf()));
    PropertyBag recipient(std::move(storage), kRecipientHeaderBytes, file);
    recipient.set_code_page(message.code_page(), message.fallback_code_page());
    const std::optional<std::uint32_t> type = recipient.Long(kRecipientType);
    if (type != kRecipientTo && type != kRecipientCc) continue;
    MailRecipient entry;
    entry.address =
        InternetAddressOf(recipient.TextOr({kSmtpAddress}), recipient.TextOr({kEmailAddress}),
                          recipient.TextOr({kAddressType}));
    entry.name = recipient.TextOr({kDisplayName});
    if (entry.address.empty() && headers != nullptr) {
      entry.address = AddressByName(entry.name, type == kRecipientTo ? headers->to : headers->cc);
    }
    if (entry.name.empty()) entry.name = entry.address;
    if (entry.name.empty()) continue;
    (type == kRecipientTo ? recipients.to : recipients.cc).push_back(std::move(entry));
  }
  return recipients;
}

// Mailboxes of the transport headers as recipients.
std::vector<MailRecipient> RecipientsOf(const std::vector<formats::MimeAddress>& mailboxes) {
  std::vector<MailRecipient> recipients;
  for (const formats::MimeAddress& mailbox : mailboxes) {
    const std::u16string address = TextFromUtf8(mailbox.address);
    recipients.push_back({mailbox.name.empty() ? address : TextFromUtf8(mailbox.name), address});
  }
  return recipients;
}

std::string WithoutAngleBrackets(const std::u16string& id) {
  std::string text = text::Utf16ToUtf8(id);
  if (text.size() >= 2 && text.front() == '<' && text.back() == '>') {
    text = text.substr(1, text.size() - 2);
  }
  return text;
}

// The code page of the message's 8-bit strings: PR_MESSAGE_CODEPAGE; else
// the ANSI code page of its locale (PR_MESSAGE_LOCALE_ID), which Outlook
// writes them in whatever PR_INTERNET_CPID says of the body; else
// PR_INTERNET_CPID, as UTF-8 only where they are UTF-8; else 1252.
void SetStringCodePage(PropertyBag& properties) {
  const std::optional<std::uint32_t> code_page = properties.Long(kMessageCodePage);
  const std::optional<std::uint32_t> locale = properties.Long(kMessageLocaleId);
  const std::optional<std::uint32_t> internet = properties.Long(kInternetCodePage);
  if (code_page) {
    properties.set_code_page(*code_page, locale ? AnsiCodePageOfLocale(*locale) : kDefaultCodePage);
  } else if (locale) {
    properties.set_code_page(AnsiCodePageOfLocale(*locale), AnsiCodePageOfLocale(*locale));
  } else if (internet && (*internet == kUtf8CodePage || !IsUnicodeCodePage(*internet))) {
    properties.set_code_page(*internet, kDefaultCodePage);
  } else {
    properties.set_code_page(kDefaultCodePage, kDefaultCodePage);
  }
}

// PR_HTML as text: a PT_UNICODE value as it is; bytes (PT_BINARY, or
// PT_STRING8, which holds the same) in PR_INTERNET_CPID, else as UTF-8 where
// they are, else in the strings' code page.
std::optional<std::u16string> HtmlBody(const PropertyBag& properties) {
  std::optional<std::string> bytes = properties.Binary(kHtml);
  if (!bytes) bytes = properties.Stream(StreamName(kHtml, PT_STRING8));
  if (!bytes) {
    std::optional<std::u16string> text = properties.Text(kHtml);
    if (text && text->empty()) return std::nullopt;
    return text;
  }
  if (bytes->empty()) return std::nullopt;
  if (const std::optional<std::uint32_t> internet = properties.Long(kInternetCodePage)) {
    return DecodeCodePage(*bytes, *internet);
  }
  if (IsUtf8(*bytes)) return TextFromUtf8(*bytes);
  return properties.Decode(*bytes);
}

std::u16string HtmlText(const std::u16string& html, const std::string& file) {
  try {
    return TextFromUtf8(formats::Mime().HtmlToText(text::Utf16ToUtf8(html)));
  } catch (const base::LazyLibraryError& e) {
    throw MailFileError(file, e.what());
  }
}

}  // namespace

MailMessage LoadMsgFile(const std::string& path) {
  const std::optional<std::u16string> wide_path = text::Utf8ToUtf16(path);
  if (!wide_path) throw MailFileError(path, "the file name is not UTF-8");
  ComPtr<IStorage> root;
  const HRESULT hr = StgOpenStorage(wide_path->c_str(), nullptr, kOpenMode, nullptr, 0,
                                    root.ReleaseAndGetAddressOf());
  if (FAILED(hr)) throw MailFileError(path, Describe(hr));
  PropertyBag properties(root, kMessageHeaderBytes, path);
  SetStringCodePage(properties);

  std::optional<formats::MimeMessage> headers;
  try {
    headers = ReadTransportHeaders(properties.TextOr({kTransportMessageHeaders}));
  } catch (const base::LazyLibraryError& e) {
    throw MailFileError(path, e.what());
  }
  const formats::MimeMessage* internet = headers ? &*headers : nullptr;

  MailMessage message;
  message.message_class = properties.Text(kMessageClass).value_or(u"IPM.Note");
  message.subject = properties.Text(kSubject).value_or(u"");
  message.body = WithCrLf(properties.Text(kBody).value_or(u""));
  message.sender_name = properties.TextOr({kSenderName, kSentRepresentingName});
  // The sender's SMTP address, never its X.500 path.
  message.sender_email_address = InternetAddressOf(properties.TextOr({kSenderSmtpAddress}),
                                                   properties.TextOr({kSenderEmailAddress}),
                                                   properties.TextOr({kSenderAddressType}));
  if (message.sender_email_address.empty()) {
    message.sender_email_address =
        InternetAddressOf(properties.TextOr({kSentRepresentingSmtpAddress}),
                          properties.TextOr({kSentRepresentingEmailAddress}),
                          properties.TextOr({kSentRepresentingAddressType}));
  }
  if (message.sender_email_address.empty() && internet != nullptr && !internet->from.empty()) {
    message.sender_email_address = TextFromUtf8(internet->from.front().address);
  }
  if (message.sender_name.empty()) message.sender_name = message.sender_email_address;
  Recipients recipients = ReadRecipients(properties, internet, path);
  // A file without recipient storages: the transport headers' recipients.
  if (recipients.to.empty() && recipients.cc.empty() && internet != nullptr) {
    recipients.to = RecipientsOf(internet->to);
    recipients.cc = RecipientsOf(internet->cc);
  }
  message.to = properties.Text(kDisplayTo).value_or(DisplayNames(recipients.to));
  message.cc = properties.Text(kDisplayCc).value_or(DisplayNames(recipients.cc));
  message.to_recipients = std::move(recipients.to);
  message.cc_recipients = std::move(recipients.cc);
  // Reply-To: the reply recipients Outlook keeps, else the headers' own.
  message.reply_recipients =
      OneOffRecipients(properties.Binary(kReplyRecipientEntries).value_or(""));
  if (internet != nullptr) {
    for (MailRecipient& recipient : message.reply_recipients) {
      if (recipient.address.empty()) {
        recipient.address = AddressByName(recipient.name, internet->reply_to);
      }
    }
    if (message.reply_recipients.empty()) {
      message.reply_recipients = RecipientsOf(internet->reply_to);
    }
  }
  message.unsent = (properties.Long(kMessageFlags).value_or(0) & kMessageFlagUnsent) != 0;
  std::optional<std::int64_t> sent = properties.Time(kClientSubmitTime);
  if (!sent) sent = properties.Time(kMessageDeliveryTime);
  if (sent && !message.unsent) message.sent_on = LocalDateFromUnixTime(*sent);
  message.rtf_compressed = properties.Binary(kRtfCompressed).value_or("");
  if (const std::optional<std::u16string> html = HtmlBody(properties)) {
    // A message whose only body is HTML reads as the HTML's text, and shows
    // as HTML without an RTF body of its own.
    if (message.body.empty()) message.body = WithCrLf(HtmlText(*html, path));
    message.html = *html;
  }
  message.internet_message_id = WithoutAngleBrackets(properties.TextOr({kInternetMessageId}));
  message.in_reply_to = text::Utf16ToUtf8(properties.TextOr({kInReplyToId}));
  message.references = text::Utf16ToUtf8(properties.TextOr({kInternetReferences}));
  if (internet != nullptr) {
    if (message.internet_message_id.empty()) message.internet_message_id = internet->message_id;
    if (message.in_reply_to.empty()) message.in_reply_to = internet->in_reply_to;
    if (message.references.empty()) message.references = internet->references;
  }
  return message;
}

}  // namespace vantry::outlook
