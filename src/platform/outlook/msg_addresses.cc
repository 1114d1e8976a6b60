#include "platform/outlook/msg_addresses.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/formats/formats_library.h"
#include "platform/outlook/code_page_text.h"
#include "platform/outlook/mail_text.h"
#include "platform/text/string_convert.h"

namespace vantry::outlook {
namespace {

constexpr std::u16string_view kExchangeType = u"EX";
// The first line Exchange puts before the Internet headers it keeps.
constexpr std::string_view kExchangeHeadersLine = "Microsoft Mail Internet Headers";

// The provider of one-off entry IDs (MS-OXCDATA, One-Off EntryID).
constexpr std::array<unsigned char, 16> kOneOffProvider = {
    0x81, 0x2B, 0x1F, 0xA4, 0xBE, 0xA3, 0x10, 0x19, 0x9D, 0x6E, 0x00, 0xDD, 0x01, 0x0F, 0x54, 0x02};
constexpr std::size_t kOneOffStringsAt = 4 + 16 + 2 + 2;  // flags, provider, version, flags
constexpr std::uint16_t kOneOffUnicode = 0x8000;
constexpr UINT kOneOffCodePage = 1252;
// More entries than this in one list are not read.
constexpr std::uint32_t kMaxFlatEntries = 4096;

char16_t Folded(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

bool SameFolded(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char16_t x, char16_t y) { return Folded(x) == Folded(y); });
}

std::uint32_t LittleEndian(std::string_view bytes, std::size_t at, std::size_t count) {
  std::uint32_t value = 0;
  for (std::size_t i = count; i > 0; --i) {
    value = value << 8 | static_cast<unsigned char>(bytes[at + i - 1]);
  }
  return value;
}

// A NUL-ended string of a one-off entry at `at`, moving `at` past it; false
// when it runs past the entry.
bool OneOffString(std::string_view entry, bool unicode, std::size_t& at, std::u16string& text) {
  text.clear();
  if (unicode) {
    for (; at + 1 < entry.size(); at += 2) {
      const char16_t c = static_cast<char16_t>(LittleEndian(entry, at, 2));
      if (c == u'\0') {
        at += 2;
        return true;
      }
      text += c;
    }
    return false;
  }
  const std::size_t end = entry.find('\0', at);
  if (end == std::string_view::npos) return false;
  text = DecodeCodePage(entry.substr(at, end - at), kOneOffCodePage);
  at = end + 1;
  return true;
}

}  // namespace

bool IsExchangeAddress(std::u16string_view type, std::u16string_view address) {
  return SameFolded(type, kExchangeType) || (address.size() > 3 && address[0] == u'/' &&
                                             Folded(address[1]) == u'O' && address[2] == u'=');
}

std::u16string InternetAddressOf(std::u16string_view smtp, std::u16string_view address,
                                 std::u16string_view type) {
  const auto internet = [](std::u16string_view candidate, std::u16string_view candidate_type) {
    return candidate.find(u'@') != std::u16string_view::npos &&
           !IsExchangeAddress(candidate_type, candidate);
  };
  if (internet(smtp, u"")) return std::u16string(smtp);
  if (internet(address, type)) return std::u16string(address);
  return {};
}

std::optional<formats::MimeMessage> ReadTransportHeaders(std::u16string_view headers) {
  std::string bytes = text::Utf16ToUtf8(headers);
  if (bytes.empty()) return std::nullopt;
  if (std::string_view(bytes).starts_with(kExchangeHeadersLine)) {
    const std::size_t end = bytes.find('\n');
    bytes.erase(0, end == std::string::npos ? bytes.size() : end + 1);
  }
  // The headers alone: an empty line ends them, whatever follows.
  bytes += "\r\n\r\n";
  formats::MimeMessage message;
  std::string error;
  if (!formats::Mime().ParseMessage(bytes, message, error)) return std::nullopt;
  return message;
}

std::u16string AddressByName(std::u16string_view name,
                             const std::vector<formats::MimeAddress>& mailboxes) {
  if (name.empty()) return {};
  for (const formats::MimeAddress& mailbox : mailboxes) {
    if (mailbox.address.empty()) continue;
    const std::u16string shown =
        TextFromUtf8(mailbox.name.empty() ? mailbox.address : mailbox.name);
    if (SameFolded(shown, name)) return TextFromUtf8(mailbox.address);
  }
  return {};
}

std::vector<MailRecipient> OneOffRecipients(std::string_view list) {
  std::vector<MailRecipient> recipients;
  if (list.size() < 8) return recipients;
  const std::uint32_t count = std::min(LittleEndian(list, 0, 4), kMaxFlatEntries);
  std::size_t at = 8;
  for (std::uint32_t i = 0; i < count && at + 4 <= list.size(); ++i) {
    const std::size_t size = LittleEndian(list, at, 4);
    at += 4;
    if (size > list.size() - at) break;
    const std::string_view entry = list.substr(at, size);
    at += (size + 3) / 4 * 4;  // entries start on four-byte boundaries
    if (entry.size() < kOneOffStringsAt ||
        !std::equal(kOneOffProvider.begin(), kOneOffProvider.end(),
                    reinterpret_cast<const unsigned char*>(entry.data()) + 4)) {
      continue;
    }
    const bool unicode = (LittleEndian(entry, 22, 2) & kOneOffUnicode) != 0;
    std::size_t pos = kOneOffStringsAt;
    std::u16string name;
    std::u16string type;
    std::u16string address;
    if (!OneOffString(entry, unicode, pos, name) || !OneOffString(entry, unicode, pos, type) ||
        !OneOffString(entry, unicode, pos, address)) {
      continue;
    }
    const std::u16string internet = InternetAddressOf(u"", address, type);
    if (name.empty()) name = internet;
    if (!name.empty()) recipients.push_back({name, internet});
  }
  return recipients;
}

}  // namespace vantry::outlook
