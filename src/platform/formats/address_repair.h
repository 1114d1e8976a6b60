// address_repair.h: an address field's value as mail clients read a mailbox
// whose display name is not quoted as it must be, before GMime parses it.
//
// - A display name with an "@" before an angle address is all of the name:
//   `ann@example.org Ann Smith <ann2@example.org>` is one mailbox, the
//   address ann2@example.org (GMime would read a second one, ann@example.org).
// - Words before a bare address are its display name: `Ann Smith
//   ann@example.org` is "Ann Smith" <ann@example.org> (GMime reads nothing).
// Such phrases are quoted; everything else (quoted names, comments, groups,
// addresses side by side without commas) stays as it is.
//
//   QuotedLoosePhrases("Ann Smith ann@example.org, Bob <b@x>")
//       == "\"Ann Smith\" <ann@example.org>, Bob <b@x>"
#pragma once

#include <string>
#include <string_view>

namespace vantry::formats {

std::string QuotedLoosePhrases(std::string_view value);

}  // namespace vantry::formats
