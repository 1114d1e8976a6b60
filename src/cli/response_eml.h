// response_eml.h: a composed response as a real Internet message, for
// `vantry reply|reply-all|forward|new --output FILE.eml`: the response's
// recipients with the addresses its item keeps for them, its subject and
// body, the date it is written, a Message-ID of its own and, for a reply, the
// In-Reply-To and References that Outlook gave it.
//
//   std::string eml = ResponseEml(item->message(), ResponseKind::Reply, from, warn);
//
// A recipient is written with its address, and with its display name when
// that is not the address itself. A recipient without an Internet address
// (an Exchange one known only by its X.500 path, a name typed into a
// template's To) is left out, and `warnings` says so.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/formats/mime_api.h"
#include "platform/outlook/mail_message.h"

namespace vantry::cli {

enum class ResponseKind { New, Reply, Forward };

// "Sam Okafor <sam@example.com>" or "sam@example.com" as an address;
// UsageError for anything else.
formats::MimeAddress ParseMailbox(const std::string& text);

// The message as bytes; CommandError when it cannot be made.
std::string ResponseEml(const outlook::MailMessage& response, ResponseKind kind,
                        const std::optional<formats::MimeAddress>& from,
                        const std::function<void(const std::string&)>& warnings);

}  // namespace vantry::cli
