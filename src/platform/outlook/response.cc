// response.cc: the response Outlook composes for Reply, Reply to All and
// Forward.
#include "platform/outlook/response.h"

#include <array>
#include <new>

#include "platform/com/variant_time.h"
#include "platform/outlook/application.h"
#include "platform/outlook/message_ids.h"
#include "platform/outlook/outlook_item.h"
#include "platform/outlook/recipients.h"
#include "platform/registry/winreg.h"
#include "platform/text/string_convert.h"

namespace vantry::outlook {
namespace {

constexpr char kReplyStyleValue[] = "ReplyStyle";
constexpr char kForwardStyleValue[] = "ForwardStyle";
constexpr char kPrefixTextValue[] = "PrefixText";
// The longest "PrefixText" taken, in bytes with its NUL.
constexpr DWORD kMaxPrefixTextBytes = 256;

constexpr std::u16string_view kIndent = u"  ";
constexpr std::u16string_view kHeaderLine = u"-----Original Message-----";
constexpr std::u16string_view kLineEnd = u"\r\n";
constexpr std::u16string_view kReplyPrefix = u"RE: ";
constexpr std::u16string_view kForwardPrefix = u"FW: ";

constexpr std::array<std::u16string_view, 7> kDayNames{
    u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"};
constexpr std::array<std::u16string_view, 12> kMonthNames{
    u"January", u"February", u"March",     u"April",   u"May",      u"June",
    u"July",    u"August",   u"September", u"October", u"November", u"December"};

std::u16string Number(unsigned value, std::size_t min_digits) {
  std::u16string digits;
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
    value /= 10;
  } while (value != 0);
  while (digits.size() < min_digits) digits.insert(digits.begin(), u'0');
  return digits;
}

// The leading number of text[at...], and where it ends.
unsigned LeadingNumber(std::u16string_view text, std::size_t* at) {
  unsigned value = 0;
  while (*at < text.size() && text[*at] >= u'0' && text[*at] <= u'9' && value < 100000) {
    value = value * 10 + (text[*at] - u'0');
    ++*at;
  }
  return value;
}

bool ReadDword(HKEY key, const char* name, LONG* value) {
  DWORD type = 0;
  DWORD data = 0;
  DWORD size = sizeof data;
  if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(&data), &size) !=
          ERROR_SUCCESS ||
      type != REG_DWORD || size != sizeof data) {
    return false;
  }
  *value = static_cast<LONG>(data);
  return true;
}

bool ReadString(HKEY key, const char* name, std::u16string* value) {
  std::string data(kMaxPrefixTextBytes, '\0');
  DWORD type = 0;
  DWORD size = kMaxPrefixTextBytes;
  if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(data.data()), &size) !=
          ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ)) {
    return false;
  }
  data.resize(size);
  while (!data.empty() && data.back() == '\0') data.pop_back();
  *value = text::AnsiToUtf16(data);
  return true;
}

bool StartsWithFolded(std::u16string_view text, std::u16string_view start) {
  if (text.size() < start.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i) {
    char16_t a = text[i], b = start[i];
    if (a >= u'a' && a <= u'z') a = static_cast<char16_t>(a - 32);
    if (a != b) return false;
  }
  return true;
}

std::u16string Prefixed(std::u16string_view prefix, std::u16string_view subject) {
  if (StartsWithFolded(subject, prefix)) return std::u16string(subject);
  std::u16string result(prefix);
  result += subject;
  return result;
}

// The lines that Outlook quotes: the header block, an empty line, the body.
std::u16string QuotedText(const MailMessage& original, std::u16string_view body) {
  std::u16string text(kHeaderLine);
  text += kLineEnd;
  text += u"From: ";
  text += original.sender_name.empty() ? original.sender_email_address : original.sender_name;
  if (!original.sender_name.empty() && !original.sender_email_address.empty()) {
    text += u" [mailto:";
    text += original.sender_email_address;
    text += u"]";
  }
  text += kLineEnd;
  if (original.sent_on) {
    if (std::u16string sent = FormatSentDate(*original.sent_on); !sent.empty()) {
      text += u"Sent: " + sent;
      text += kLineEnd;
    }
  }
  if (!original.to.empty()) text += u"To: " + original.to + std::u16string(kLineEnd);
  if (!original.cc.empty()) text += u"Cc: " + original.cc + std::u16string(kLineEnd);
  text += u"Subject: " + original.subject;
  text += kLineEnd;
  text += kLineEnd;
  text += body;
  return text;
}

// Each line of `text` (CR LF, LF or CR ended; a final line break ends the
// last line and starts none) with `prefix` in front, CR LF after it.
std::u16string PrefixLines(std::u16string_view text, std::u16string_view prefix) {
  std::u16string result;
  result.reserve(text.size() + text.size() / 16 * prefix.size() + prefix.size() + 2);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of(u"\r\n", start);
    const std::size_t line_end = end == std::u16string_view::npos ? text.size() : end;
    result += prefix;
    result.append(text.substr(start, line_end - start));
    result += kLineEnd;
    if (end == std::u16string_view::npos) break;
    start = end + ((text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n') ? 2 : 1);
  }
  return result;
}

// The response's Body: the header block and the original, quoted by the
// style only for Outlook's own commands; the object model's response carries
// the original as it is, for the add-in to quote once.
std::u16string ResponseBody(const MailMessage& original, std::u16string_view body,
                            ResponseQuoting quoting, LONG style, std::u16string_view prefix_text) {
  std::u16string_view prefix;
  switch (quoting == ResponseQuoting::AsIs ? olIncludeOriginalText : style) {
    case olOmitOriginalText:
    case olEmbedOriginalItem:
    case olLinkOriginalItem:
      return u"";
    case olIndentOriginalText:
      prefix = kIndent;
      break;
    case olReplyTickOriginalText:
      prefix = prefix_text;
      break;
    default:
      break;
  }
  std::u16string result(kLineEnd);
  result += kLineEnd;
  result += PrefixLines(QuotedText(original, body), prefix);
  return result;
}

}  // namespace

std::string PreferencesKeyOf(std::u16string_view version) {
  std::size_t at = 0;
  const unsigned major = LeadingNumber(version, &at);
  unsigned minor = 0;
  if (at < version.size() && version[at] == u'.') {
    ++at;
    minor = LeadingNumber(version, &at);
  }
  return "Software\\Microsoft\\Office\\" + std::to_string(major) + "." + std::to_string(minor) +
         "\\Outlook\\Preferences";
}

ResponsePreferences ReadResponsePreferences(std::u16string_view version) {
  ResponsePreferences preferences;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, PreferencesKeyOf(version).c_str(), 0, KEY_READ, &key) !=
      ERROR_SUCCESS) {
    return preferences;
  }
  ReadDword(key, kReplyStyleValue, &preferences.reply_style);
  ReadDword(key, kForwardStyleValue, &preferences.forward_style);
  ReadString(key, kPrefixTextValue, &preferences.prefix_text);
  RegCloseKey(key);
  return preferences;
}

std::u16string FormatSentDate(DATE date) {
  SYSTEMTIME time{};
  if (!VariantTimeToSystemTime(date, &time)) return u"";
  const unsigned hour12 = time.wHour % 12 == 0 ? 12 : time.wHour % 12;
  std::u16string text(kDayNames[time.wDayOfWeek % 7]);
  text += u", ";
  text += kMonthNames[(time.wMonth + 11) % 12];
  text += u" " + Number(time.wDay, 2) + u", " + Number(time.wYear, 4);
  text += u" " + Number(hour12, 1) + u":" + Number(time.wMinute, 2);
  text += time.wHour < 12 ? u" AM" : u" PM";
  return text;
}

MailMessage ResponseMessage(const MailMessage& original, std::u16string_view body,
                            ResponseAction action, ResponseQuoting quoting,
                            const ResponsePreferences& preferences,
                            std::u16string_view account_address) {
  MailMessage response;
  response.message_class = u"IPM.Note";
  const bool forward = action == ResponseAction::Forward;
  response.subject = Prefixed(forward ? kForwardPrefix : kReplyPrefix, original.subject);
  if (!forward) {
    ResponseRecipients recipients =
        RecipientsOfResponse(original, action == ResponseAction::ReplyAll, account_address);
    response.to_recipients = std::move(recipients.to);
    response.cc_recipients = std::move(recipients.cc);
    response.to = DisplayNames(response.to_recipients);
    response.cc = DisplayNames(response.cc_recipients);
    response.in_reply_to = original.internet_message_id;
    response.references =
        ReplyReferences(original.references, original.in_reply_to, original.internet_message_id);
  }
  response.body = ResponseBody(original, body, quoting,
                               forward ? preferences.forward_style : preferences.reply_style,
                               preferences.prefix_text);
  return response;
}

HRESULT CreateResponse(OutlookApplication* app, const OutlookItem& original, ResponseAction action,
                       ResponseQuoting quoting, ComPtr<OutlookItem>* response) {
  try {
    MailMessage message =
        ResponseMessage(original.message(), original.Body(), action, quoting,
                        ReadResponsePreferences(app->version()), app->options().account_address);
    *response = app->MakeItem(std::move(message), ItemOrigin::Composed, original.body_format());
    return S_OK;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

}  // namespace vantry::outlook
