// message_ids.h: the message identifiers in the fields that thread mail
// (References, In-Reply-To), read as list software reads them, and the
// References of a reply.
//
// A field may hold anything: ids with blanks, commas or nothing between
// them, bare ids without angle brackets, comments, a phrase ("<a@b> (Ann's
// message of Monday)"), junk such as "<yes>". Every "<...>" whose inside is
// "left@right" is an id, and so is a bare word of that form outside angle
// brackets, quotes and comments; everything else is skipped, never what
// follows it. An id given twice counts once.
//
//   MessageIdsOf("<a@x>, b@y <yes> (c@z)") == {"a@x", "b@y"}
//   ReplyReferences("<a@x>", "", "b@y") == "<a@x> <b@y>"
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantry::outlook {

// The ids of `field` in order, each without its angle brackets.
std::vector<std::string> MessageIdsOf(std::string_view field);

// The References of a reply to a message with these fields (RFC 5322 3.6.4):
// the parent's References (or, without any there, its In-Reply-To when that
// holds exactly one id) followed by the parent's Message-ID (`message_id`,
// without angle brackets); each id in angle brackets, one blank between
// them. Empty when the parent gives none.
std::string ReplyReferences(std::string_view references, std::string_view in_reply_to,
                            std::string_view message_id);

}  // namespace vantry::outlook
