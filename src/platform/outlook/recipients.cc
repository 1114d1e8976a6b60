#include "platform/outlook/recipients.h"

#include <algorithm>

namespace vantry::outlook {
namespace {

char16_t Folded(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

// Adds `recipient` to `list` unless it is the account's or already in
// `addressed`.
void AddOnce(std::vector<MailRecipient>& list, const MailRecipient& recipient,
             std::vector<MailRecipient>& addressed, std::u16string_view account_address) {
  if (recipient.name.empty() && recipient.address.empty()) return;
  if (SameAddress(recipient.address, account_address)) return;
  const bool seen =
      std::any_of(addressed.begin(), addressed.end(), [&](const MailRecipient& other) {
        return recipient.address.empty() ? other.address.empty() && other.name == recipient.name
                                         : SameAddress(other.address, recipient.address);
      });
  if (seen) return;
  list.push_back(recipient);
  addressed.push_back(recipient);
}

std::u16string_view Trimmed(std::u16string_view text) {
  while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) text.remove_suffix(1);
  return text;
}

bool LooksLikeAddress(std::u16string_view text) {
  const std::size_t at = text.find(u'@');
  return at != std::u16string_view::npos && at > 0 && at + 1 < text.size() &&
         text.find_first_of(u" \t<>") == std::u16string_view::npos;
}

}  // namespace

std::vector<MailRecipient> ResolvedRecipients(std::u16string_view names,
                                              const std::vector<MailRecipient>& known) {
  if (names == DisplayNames(known)) return known;
  std::vector<MailRecipient> resolved;
  std::vector<bool> used(known.size(), false);
  while (!names.empty()) {
    const std::size_t end = names.find(u';');
    const std::u16string_view name = Trimmed(names.substr(0, end));
    names = end == std::u16string_view::npos ? std::u16string_view() : names.substr(end + 1);
    if (name.empty()) continue;
    // The first recipient of that name not taken yet, so that two of one
    // name keep their own addresses.
    std::size_t match = 0;
    while (match < known.size() && (used[match] || known[match].name != name)) ++match;
    if (match < known.size()) {
      used[match] = true;
      resolved.push_back(known[match]);
    } else if (LooksLikeAddress(name)) {
      resolved.push_back({std::u16string(name), std::u16string(name)});
    } else {
      resolved.push_back({std::u16string(name), u""});
    }
  }
  return resolved;
}

bool SameAddress(std::u16string_view a, std::u16string_view b) {
  return !a.empty() && a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char16_t x, char16_t y) { return Folded(x) == Folded(y); });
}

ResponseRecipients RecipientsOfResponse(const MailMessage& original, bool reply_all,
                                        std::u16string_view account_address) {
  ResponseRecipients response;
  std::vector<MailRecipient> addressed;
  // Reply to All leaves the user out; a plain Reply goes where it is told,
  // the user's own sent message included.
  const std::u16string_view leave_out = reply_all ? account_address : std::u16string_view();
  if (!original.reply_recipients.empty()) {
    for (const MailRecipient& recipient : original.reply_recipients) {
      AddOnce(response.to, recipient, addressed, leave_out);
    }
  } else {
    const MailRecipient sender{
        original.sender_name.empty() ? original.sender_email_address : original.sender_name,
        original.sender_email_address};
    AddOnce(response.to, sender, addressed, leave_out);
  }
  if (!reply_all) return response;
  for (const MailRecipient& recipient : original.to_recipients) {
    AddOnce(response.to, recipient, addressed, account_address);
  }
  for (const MailRecipient& recipient : original.cc_recipients) {
    AddOnce(response.cc, recipient, addressed, account_address);
  }
  return response;
}

}  // namespace vantry::outlook
