// editor_limit.h: the largest body the Outlook host's message editor holds.
//
// The host shows a body in its rich edit control, which holds at most
// richedit::kMaxStoryLength (2^25) characters, its final paragraph mark
// among them. A longer body would come out of the editor empty; the
// commands refuse it instead, naming the limit.
//
//   CheckBodyFitsEditor(message.body, "mail.eml");  // CommandError when too long
#pragma once

#include <string>

namespace vantry::cli {

// CommandError `WHAT: the body has N characters, more than the M that
// Outlook's message editor holds` when `body` does not fit.
void CheckBodyFitsEditor(const std::u16string& body, const std::string& what);

}  // namespace vantry::cli
