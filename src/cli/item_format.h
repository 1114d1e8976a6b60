// item_format.h: the body format of a message the commands load, as the
// add-in's format sniffer finds it.
//
// An item that came with an RTF body of its own (an Outlook file's
// PR_RTF_COMPRESSED) is sniffed as the add-in sniffs it. An item without one
// has the RTF body Outlook makes from its HTML or its text, which declares
// the format the message's own type gives (HTML, or plain text): that
// format is the answer, without making the RTF and reading it back. Both
// give the same answer on every such message.
#pragma once

#include "editor/body_format.h"
#include "platform/outlook/outlook_item.h"

namespace vantry::cli {

[[nodiscard]] editor::BodyFormat SniffedBodyFormat(outlook::OutlookItem* item);

}  // namespace vantry::cli
