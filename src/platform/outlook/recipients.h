// recipients.h: the recipients of items: whom Outlook's Reply and Reply to
// All address, and the recipients behind a To or CC that is put.
//
// Reply goes to the original's reply recipients (Reply-To) when it has any,
// all of them, else to its sender. Reply to All adds the original's To, and
// gives its Cc as Cc, leaving out the user's own address (the account's, as
// Outlook knows it) and every recipient already addressed: one with the same
// address in any case, whatever its display name, or, for recipients
// without an address, the same name. Two people of one display name keep
// their own addresses. Forward addresses nobody.
//
//   ResponseRecipients all = RecipientsOfResponse(original, /*reply_all=*/true, u"me@example.org");
#pragma once

#include <string_view>
#include <vector>

#include "platform/outlook/mail_message.h"

namespace vantry::outlook {

struct ResponseRecipients {
  std::vector<MailRecipient> to;
  std::vector<MailRecipient> cc;
};

// The recipients of a reply (or, `reply_all`, a reply to all) to `original`;
// `account_address` may be empty (no account known).
ResponseRecipients RecipientsOfResponse(const MailMessage& original, bool reply_all,
                                        std::u16string_view account_address);

// The recipients of a To or CC put as `names` ("; " between them), as
// Outlook resolves them: the same text as `known` shows keeps `known` (names
// with a ";" of their own included); else each name that `known` has keeps
// that recipient's address, one that looks like an address ("a@b", no
// blanks) is that address, and any other stays a name without an address.
std::vector<MailRecipient> ResolvedRecipients(std::u16string_view names,
                                              const std::vector<MailRecipient>& known);

// Whether two addresses are the same mailbox: equal but for the case of
// ASCII letters. An empty address is no mailbox.
bool SameAddress(std::u16string_view a, std::u16string_view b);

}  // namespace vantry::outlook
