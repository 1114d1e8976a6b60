// msg_addresses.h: the Internet addresses of an Outlook message's sender and
// recipients. Outlook keeps an Exchange user's address as an X.500 path
// ("/O=ORG/OU=GROUP/CN=RECIPIENTS/CN=ANN"), of address type "EX", beside
// which the file may hold the SMTP address (PR_SMTP_ADDRESS,
// PR_SENDER_SMTP_ADDRESS) or the Internet headers the message came with
// (PR_TRANSPORT_MESSAGE_HEADERS). An X.500 path is never taken for an
// Internet address: without an SMTP one the address is empty.
//
//   InternetAddressOf(u"", u"/O=ORG/CN=ANN", u"EX") == u""
//   InternetAddressOf(u"", u"ann@example.org", u"SMTP") == u"ann@example.org"
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/formats/mime_api.h"
#include "platform/outlook/mail_message.h"

namespace vantry::outlook {

// Whether an address of `type` is an Exchange one: type "EX", or an X.500
// path whatever its type says.
bool IsExchangeAddress(std::u16string_view type, std::u16string_view address);

// The Internet address of a sender or recipient from its SMTP address, or
// else its stored address and address type; empty when neither is one.
std::u16string InternetAddressOf(std::u16string_view smtp, std::u16string_view address,
                                 std::u16string_view type);

// The Internet headers of PR_TRANSPORT_MESSAGE_HEADERS, read as an Internet
// message's header block (Exchange's first line "Microsoft Mail Internet
// Headers Version 2.0" left out); nullopt when there are none or they
// cannot be read. Raises base::LazyLibraryError when the formats library
// cannot be loaded.
std::optional<formats::MimeMessage> ReadTransportHeaders(std::u16string_view headers);

// The address that `mailboxes` give the display name `name` (the same name
// but for the case of ASCII letters); empty when none does.
std::u16string AddressByName(std::u16string_view name,
                             const std::vector<formats::MimeAddress>& mailboxes);

// The one-off entries of a FLATENTRYLIST (PR_REPLY_RECIPIENT_ENTRIES), each a
// recipient with its display name and address (empty for an Exchange
// entry); entries of other kinds, and damaged ones, are skipped.
std::vector<MailRecipient> OneOffRecipients(std::string_view flat_entry_list);

}  // namespace vantry::outlook
