// response.h: Outlook's own Reply, Reply to All and Forward: the response
// item it makes from an original item, following the user's reply
// preferences.
//
// The preferences live under HKEY_CURRENT_USER in
// "Software\Microsoft\Office\<major>.<minor>\Outlook\Preferences" (major and
// minor from the application's Version): "ReplyStyle" for replies and
// "ForwardStyle" for forwards (REG_DWORD, an OlActionReplyStyle) and, for
// olReplyTickOriginalText, "PrefixText" (REG_SZ). They are read afresh for
// every response. Missing or unreadable values leave Outlook's factory
// settings: olIncludeOriginalText and the prefix "> ".
//
// The response's Body, for the styles that include the original:
//
//   (empty line)
//   (empty line)
//   -----Original Message-----
//   From: Ann Smith [mailto:ann@example.com]
//   Sent: Monday, December 21, 2026 9:14 AM
//   To: Bob Jones
//   Cc: Carol White                  (only when the original has a Cc)
//   Subject: Lunch
//   (empty line)
//   the original body, line by line
//
// That is what the object model's Reply, ReplyAll and Forward give, whatever
// the reply style: the caller quotes it, as the add-in does with its own
// prefix. Outlook's own commands (the buttons and shortcuts when no add-in
// takes them over) show the user's style: olIndentOriginalText puts two
// blanks and olReplyTickOriginalText the prefix text before every line from
// the header line on; olOmitOriginalText, olEmbedOriginalItem (the
// attachment is not modelled) and olLinkOriginalItem leave the Body empty;
// any other style includes the text unchanged. ResponseBody is the one place
// that tells the two apart. From omits "[mailto:...]" without an address,
// Sent is left out without a date.
//
// Subject: "RE: " or "FW: " in front, unless the subject already starts so
// (case aside). Recipients as recipients.h says (Forward addresses nobody).
// A reply continues the thread: In-Reply-To is the original's Message-ID,
// References the original's References (or In-Reply-To) and Message-ID
// (message_ids.h). The response is a composed mail item in the original's
// body format.
#pragma once

#include <string>

#include "platform/com/com_ptr.h"
#include "platform/outlook/mail_message.h"
#include "platform/outlook/msoutl.h"

namespace vantry::outlook {

class OutlookApplication;
class OutlookItem;

enum class ResponseAction { Reply, ReplyAll, Forward };

// How a response quotes the original.
enum class ResponseQuoting {
  AsIs,    // the object model's: the original text as it is, for the caller to quote
  Styled,  // Outlook's own commands': the user's reply or forward style applied
};

struct ResponsePreferences {
  LONG reply_style = olIncludeOriginalText;
  LONG forward_style = olIncludeOriginalText;
  std::u16string prefix_text = u"> ";
};

// Outlook's preferences key for a version text ("11.0.6568" gives
// "Software\\Microsoft\\Office\\11.0\\Outlook\\Preferences"); a part that is
// not a number counts as 0.
std::string PreferencesKeyOf(std::u16string_view version);

// The preferences stored for `version`.
ResponsePreferences ReadResponsePreferences(std::u16string_view version);

// "Monday, December 21, 2026 9:14 AM": the long date and the short time of
// the US English locale, as Outlook writes Sent. Empty for a date out of range.
std::u16string FormatSentDate(DATE date);

// The subject, recipients, threading and body of the response to `original`
// (whose Body is `body`); `preferences` count only when `quoting` is Styled.
// `account_address` is the user's own, which Reply to All leaves out.
MailMessage ResponseMessage(const MailMessage& original, std::u16string_view body,
                            ResponseAction action, ResponseQuoting quoting,
                            const ResponsePreferences& preferences,
                            std::u16string_view account_address = {});

// Makes the response item of `original`, quoted as `quoting` says with the
// preferences of `app`'s version, for the account of `app`. E_OUTOFMEMORY
// when it cannot be made.
HRESULT CreateResponse(OutlookApplication* app, const OutlookItem& original, ResponseAction action,
                       ResponseQuoting quoting, ComPtr<OutlookItem>* response);

}  // namespace vantry::outlook
