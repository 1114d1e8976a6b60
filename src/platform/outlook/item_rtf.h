// item_rtf.h: an item's RTF body: the one Outlook makes for a body that came
// without one (rtf_body.h encapsulates the text), and the body format an RTF
// body declares.
//
// Outlook keeps every message's body as RTF in PR_RTF_COMPRESSED. The RTF of
// a plain-text message carries \fromtext in its header, that of an HTML
// message \fromhtml1; a native rich-text body carries neither.
//
//   std::string rtf = RtfForBody(u"Hi,\r\nsee you.\r\n", olFormatPlain);
//   BodyFormatOfRtf(rtf) == olFormatPlain
//   BodyFormatOfCompressedRtf(vantry::mapi::CompressRtf(rtf)) == olFormatPlain
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/outlook/mail_message.h"
#include "platform/outlook/msoutl.h"

namespace vantry::outlook {

// RTF holding `text` that declares `format`: encapsulated plain text, an
// HTML body of that text alone (an item composed here has no HTML of its
// own), or rich text.
std::string RtfForBody(std::u16string_view text, OlBodyFormat format);

// The RTF body Outlook makes for a message read from a file that came
// without one: its HTML encapsulated, with its text, when it has HTML; else
// its text encapsulated, unless that RTF would be longer than the readers of
// compressed RTF take (mapi::kMaxRtfRawSize): such a message has no RTF
// body, which tells them it is plain text (null).
std::shared_ptr<const std::string> MadeRtfBody(std::u16string_view text,
                                               const std::optional<std::u16string>& html);

// The format of a message read from a file: its stored RTF body's, when it
// has one, as BodyFormatOfCompressedRtf finds it; else HTML when it has HTML
// and plain text otherwise, the formats that MadeRtfBody declares.
OlBodyFormat BodyFormatOfMessage(const MailMessage& message);

// olFormatHTML when the RTF's header (the text before its first paragraph of
// text) holds \fromhtml, olFormatPlain for \fromtext, olFormatRichText
// otherwise.
OlBodyFormat BodyFormatOfRtf(std::string_view rtf);

// The same for a PR_RTF_COMPRESSED value. An empty or damaged value counts
// as plain text: Outlook then shows the item's plain Body.
OlBodyFormat BodyFormatOfCompressedRtf(std::string_view compressed);

}  // namespace vantry::outlook
