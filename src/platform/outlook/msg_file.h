// msg_file.h: Outlook message files (.msg) as MailMessages, read through
// the compound-file layer.
//
// A .msg is a compound file whose root storage holds the message's
// properties: the fixed-size ones (times, numbers) in the stream
// "__properties_version1.0" (a 32-byte header, then 16 bytes a property:
// tag, flags, value), every string and binary value in a stream of its own,
// "__substg1.0_" followed by the tag in hex ("__substg1.0_0037001F" is the
// subject as PT_UNICODE). Recipients are sub-storages
// "__recip_version1.0_#XXXXXXXX" of the same form (with an 8-byte header).
//
// What is read: the message class, subject, body (PR_BODY; without one, the
// text of PR_HTML), sender name and Internet address, To and Cc as Outlook
// shows them (PR_DISPLAY_TO, PR_DISPLAY_CC; else gathered from the
// recipients) and the recipients behind them with their Internet addresses,
// the reply recipients (PR_REPLY_RECIPIENT_ENTRIES, else the transport
// headers' Reply-To), the submit time (else the delivery time; none for a
// draft flagged unsent), PR_RTF_COMPRESSED as stored (a message with PR_HTML
// and no RTF body gets RTF encapsulating the HTML, as an Internet message
// does), the Internet message id, In-Reply-To and references (else the
// transport headers'). Exchange's X.500 paths are never taken for an
// address: the SMTP one the file gives instead, or none (msg_addresses.h).
// 8-bit strings are in the message's code page (PR_MESSAGE_CODEPAGE; else
// the ANSI code page of the message's locale; else PR_INTERNET_CPID);
// PR_HTML bytes in PR_INTERNET_CPID.
#pragma once

#include <string>

#include "platform/outlook/mail_message.h"

namespace vantry::outlook {

// No single property value is read past this size.
inline constexpr std::size_t kMaxMsgPropertyBytes = std::size_t{64} << 20;

// The .msg file at `path` (UTF-8); MailFileError when it cannot be read, is
// damaged or is a compound file that holds no message.
MailMessage LoadMsgFile(const std::string& path);

}  // namespace vantry::outlook
