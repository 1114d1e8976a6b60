// eml_file.h: Internet messages (RFC 5322 with MIME) as MailMessages, read
// by the formats library (GMime).
//
// The message's text/plain part is the body, and the RTF body encapsulates
// it (\fromtext). A message with HTML (HTML alone, or HTML beside a plain
// alternative) is an HTML message: its RTF body encapsulates the HTML
// (\fromhtml1) and the body is the plain alternative, or, without one, the
// text of the HTML. A message with no text part at all is a plain message
// with an empty body. Senders and recipients show their display names, or
// their addresses when they have none, "; " between them; each recipient
// keeps its address, and Reply-To gives the reply recipients. A draft saved
// with "X-Unsent: 1" is unsent and has no sent time.
#pragma once

#include <string>
#include <string_view>

#include "platform/formats/mime_api.h"
#include "platform/outlook/mail_message.h"

namespace vantry::outlook {

// Larger .eml files are refused unread.
inline constexpr std::size_t kMaxEmlFileBytes = std::size_t{64} << 20;

// The .eml file at `path`; MailFileError when it cannot be read or is
// damaged.
MailMessage LoadEmlFile(const std::string& path);

// The message in `bytes`; MailFileError naming `file` when it is damaged.
MailMessage ParseEml(std::string_view bytes, const std::string& file);

// What the parsed message becomes.
MailMessage MailMessageFromMime(const formats::MimeMessage& mime);

}  // namespace vantry::outlook
