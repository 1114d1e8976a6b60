// mail_message.h: MailMessage, one message as the Outlook host reads it from
// a file (.eml, .msg, one message of an mbox or a Maildir), before it becomes
// an item of the object model. The file loaders fill it; the object model
// makes an item of it. Neither side knows the other's code.
//
// Texts are UTF-16 as Outlook's items hold them; an empty text is an absent
// property. The body uses CR LF line ends, as Outlook's Body property does.
//
//   MailMessage m;
//   m.message_class = u"IPM.Note";
//   m.subject = u"Lunch";
//   m.body = u"See you at noon.\r\n";
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vantry::outlook {

// A sender or recipient as Outlook's Recipient object holds it: the name it
// shows and the Internet address it sends to.
struct MailRecipient {
  std::u16string name;     // the display name; the address when there is none
  std::u16string address;  // SMTP; empty when the file gives none (an Exchange
                           // recipient known only by its X.500 path)
  bool operator==(const MailRecipient&) const = default;
};

struct MailMessage {
  // "IPM.Note" for mail, "IPM.Post" for a post, "IPM.Appointment",
  // "IPM.Contact", "IPM.Task", "IPM.Schedule.Meeting.Request" ...; the
  // object model derives the item's Class from it.
  std::u16string message_class = u"IPM.Note";
  std::u16string subject;
  std::u16string sender_name;
  std::u16string sender_email_address;  // SMTP, never an X.500 path
  std::u16string to;  // display names, "; " between recipients, as Outlook shows them
  std::u16string cc;
  // The recipients behind To and Cc, in order, and the ones a reply goes
  // to instead of the sender (Reply-To; Outlook's ReplyRecipients).
  std::vector<MailRecipient> to_recipients;
  std::vector<MailRecipient> cc_recipients;
  std::vector<MailRecipient> reply_recipients;
  std::u16string body;  // the plain-text body (the text alternative of an HTML message)
  // Submit time as an OLE Automation date (VT_DATE), local time; absent when
  // the file gives none.
  std::optional<double> sent_on;
  // The PR_RTF_COMPRESSED value as stored (compressed RTF bytes); empty when
  // the message has none.
  std::string rtf_compressed;
  // The HTML body of a message that has one (it may be empty), CR LF lines
  // for an Internet message. Without a stored RTF body the item's RTF body
  // is made from it, or from the plain body (item_rtf.h), when it is asked
  // for.
  std::optional<std::u16string> html;
  // The message's own identifier (RFC 5322 Message-ID without the angle
  // brackets, or the .msg's PR_INTERNET_MESSAGE_ID), used for a reply's
  // In-Reply-To and References; empty when the file has none.
  std::string internet_message_id;
  std::string in_reply_to;  // the In-Reply-To header as found, empty when absent
  std::string references;   // the References header as found, empty when absent
  // A draft that was never sent (an Outlook file flagged unsent, an Internet
  // message saved with "X-Unsent: 1"): it has no SentOn.
  bool unsent = false;
};

// Display names as Outlook shows recipients: "; " between them.
std::u16string DisplayNames(const std::vector<MailRecipient>& recipients);

}  // namespace vantry::outlook
