#include "platform/outlook/mail_message.h"

namespace vantry::outlook {

std::u16string DisplayNames(const std::vector<MailRecipient>& recipients) {
  std::u16string names;
  for (const MailRecipient& recipient : recipients) {
    const std::u16string& shown = recipient.name.empty() ? recipient.address : recipient.name;
    if (shown.empty()) continue;
    if (!names.empty()) names += u"; ";
    names += shown;
  }
  return names;
}

}  // namespace vantry::outlook
