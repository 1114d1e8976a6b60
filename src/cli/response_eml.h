// response_eml.h: a composed response as a real Internet message, for
// `vantry reply|reply-all|forward|new --output FILE.eml`: the response's
// recipients with their addresses, its subject and body, the date it is
// written, a Message-ID of its own and, for a reply, In-Reply-To naming the
// original and References continuing the original's.
//
//   AddressBook book = AddressBookOf(path, index, original);
//   std::string eml = ResponseEml(response, &original, ResponseKind::Reply, book, from, warn);
//
// Outlook's items name recipients by their display names; the addresses
// come from the original message (its sender, and every mailbox of its
// headers when it is an Internet message). A name with no address found
// (a recipient of an Outlook .msg file other than its sender) is left out,
// and `warnings` says so.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/formats/mime_api.h"
#include "platform/outlook/mail_message.h"

namespace vantry::cli {

enum class ResponseKind { New, Reply, Forward };

// Display name to address (UTF-8).
using AddressBook = std::map<std::u16string, std::string>;

// The addresses the original at `path` (message `index` of it) gives.
AddressBook AddressBookOf(const std::string& path, std::int32_t index,
                          const outlook::MailMessage& original);

// "Sam Okafor <sam@example.com>" or "sam@example.com" as an address;
// UsageError for anything else.
formats::MimeAddress ParseMailbox(const std::string& text);

// The message as bytes; CommandError when it cannot be made.
std::string ResponseEml(const outlook::MailMessage& response,
                        const outlook::MailMessage* original, ResponseKind kind,
                        const AddressBook& book, const std::optional<formats::MimeAddress>& from,
                        const std::function<void(const std::string&)>& warnings);

}  // namespace vantry::cli
