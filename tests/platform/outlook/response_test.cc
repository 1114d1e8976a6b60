// response_test.cc: the response Outlook makes per reply style, its header
// block, subject and recipients, and the preferences it reads.
#include "platform/outlook/response.h"

#include <gtest/gtest.h>

#include "outlook_test_support.h"

namespace vantry::outlook {
namespace {

using testing::HostTest;
using testing::PlainMessage;

constexpr std::u16string_view kHeader =
    u"-----Original Message-----\r\n"
    u"From: Ann Smith [mailto:ann@example.com]\r\n"
    u"Sent: Monday, December 21, 2026 9:14 AM\r\n"
    u"To: Bob Jones\r\n"
    u"Subject: Lunch\r\n";

std::u16string PrefixEach(std::u16string_view prefix, std::u16string_view lines) {
  std::u16string out;
  std::size_t start = 0;
  while (start < lines.size()) {
    const std::size_t end = lines.find(u"\r\n", start);
    out += prefix;
    out += lines.substr(start, end - start + 2);
    start = end + 2;
  }
  return out;
}

// Outlook's own commands show the user's style; the object model's response
// carries the original as it is, whatever the style, for the add-in to quote.
TEST(ResponseBody, OutlooksOwnCommandsFollowTheReplyStyle) {
  const MailMessage original = PlainMessage(u"Lunch", u"");
  const std::u16string quoted = std::u16string(kHeader) + u"\r\nSee you\r\n> at noon\r\n";
  struct Case {
    LONG style;
    std::u16string body;
  };
  const Case cases[] = {
      {olOmitOriginalText, u""},
      {olEmbedOriginalItem, u""},
      {olLinkOriginalItem, u""},
      {olIncludeOriginalText, u"\r\n\r\n" + quoted},
      {olUserPreference, u"\r\n\r\n" + quoted},
      {olIndentOriginalText, u"\r\n\r\n" + PrefixEach(u"  ", quoted)},
      {olReplyTickOriginalText, u"\r\n\r\n" + PrefixEach(u"| ", quoted)},
      {4711, u"\r\n\r\n" + quoted},
  };
  for (const Case& c : cases) {
    ResponsePreferences preferences;
    preferences.reply_style = c.style;
    preferences.prefix_text = u"| ";
    // The body's last line break ends its last line; a line without one is
    // ended too.
    EXPECT_EQ(ResponseMessage(original, u"See you\r\n> at noon\r\n", ResponseAction::Reply,
                              ResponseQuoting::Styled, preferences)
                  .body,
              c.body)
        << "style " << c.style;
    EXPECT_EQ(ResponseMessage(original, u"See you\n> at noon", ResponseAction::Reply,
                              ResponseQuoting::Styled, preferences)
                  .body,
              c.body)
        << "style " << c.style;
    preferences.forward_style = c.style;
    for (ResponseAction action :
         {ResponseAction::Reply, ResponseAction::ReplyAll, ResponseAction::Forward}) {
      EXPECT_EQ(ResponseMessage(original, u"See you\r\n> at noon\r\n", action,
                                ResponseQuoting::AsIs, preferences)
                    .body,
                u"\r\n\r\n" + quoted)
          << "style " << c.style;
    }
  }
}

TEST(ResponseBody, HeaderLinesFollowTheOriginal) {
  MailMessage original = PlainMessage(u"Lunch", u"");
  original.cc = u"Carol White";
  ResponsePreferences preferences;
  EXPECT_EQ(
      ResponseMessage(original, u"x", ResponseAction::Forward, ResponseQuoting::AsIs, preferences)
          .body,
      u"\r\n\r\n-----Original Message-----\r\nFrom: Ann Smith [mailto:ann@example.com]\r\n"
      u"Sent: Monday, December 21, 2026 9:14 AM\r\nTo: Bob Jones\r\nCc: Carol White\r\n"
      u"Subject: Lunch\r\n\r\nx\r\n");
  // No address, no date, no To.
  original.sender_email_address.clear();
  original.sent_on.reset();
  original.to.clear();
  original.cc.clear();
  EXPECT_EQ(
      ResponseMessage(original, u"", ResponseAction::Reply, ResponseQuoting::AsIs, preferences)
          .body,
      u"\r\n\r\n-----Original Message-----\r\nFrom: Ann Smith\r\nSubject: Lunch\r\n\r\n");
}

MailMessage Respond(const MailMessage& original, ResponseAction action,
                    std::u16string_view account = u"") {
  return ResponseMessage(original, u"", action, ResponseQuoting::AsIs, ResponsePreferences{},
                         account);
}

TEST(ResponseMessage, Subject) {
  MailMessage original = PlainMessage(u"Lunch", u"");
  EXPECT_EQ(Respond(original, ResponseAction::Reply).subject, u"RE: Lunch");
  EXPECT_EQ(Respond(original, ResponseAction::Reply).message_class, u"IPM.Note");
  EXPECT_EQ(Respond(original, ResponseAction::Forward).subject, u"FW: Lunch");
  original.subject = u"re: Lunch";
  EXPECT_EQ(Respond(original, ResponseAction::Reply).subject, u"re: Lunch");
  EXPECT_EQ(Respond(original, ResponseAction::Forward).subject, u"FW: re: Lunch");
}

std::vector<std::u16string> Addresses(const std::vector<MailRecipient>& recipients) {
  std::vector<std::u16string> addresses;
  for (const MailRecipient& recipient : recipients) {
    addresses.push_back(recipient.name + u" <" + recipient.address + u">");
  }
  return addresses;
}

// Reply goes to Reply-To (all of it) or the sender; Reply to All adds the
// other recipients, the user and everyone already addressed left out; Forward
// addresses nobody.
TEST(ResponseMessage, Recipients) {
  using V = std::vector<std::u16string>;
  MailMessage original = PlainMessage(u"Lunch", u"");
  original.to_recipients = {{u"Bob Jones", u"bob@example.org"},
                            {u"Smith; Ann", u"ANN@example.com"},  // the sender again
                            {u"Sam", u"sam@example.org"},         // the user
                            {u"Dan", u"dan@one.example"},
                            {u"Dan", u"dan@two.example"}};  // another Dan
  original.cc_recipients = {{u"Carol White", u"carol@example.org"},
                            {u"bob@example.org", u"Bob@Example.org"}};  // Bob again
  original.to = DisplayNames(original.to_recipients);
  original.cc = DisplayNames(original.cc_recipients);
  const MailMessage reply = Respond(original, ResponseAction::Reply, u"sam@example.org");
  EXPECT_EQ(Addresses(reply.to_recipients), (V{u"Ann Smith <ann@example.com>"}));
  EXPECT_EQ(reply.to, u"Ann Smith");
  EXPECT_TRUE(reply.cc_recipients.empty());
  const MailMessage all = Respond(original, ResponseAction::ReplyAll, u"Sam@Example.org");
  EXPECT_EQ(Addresses(all.to_recipients),
            (V{u"Ann Smith <ann@example.com>", u"Bob Jones <bob@example.org>",
               u"Dan <dan@one.example>", u"Dan <dan@two.example>"}));
  EXPECT_EQ(all.to, u"Ann Smith; Bob Jones; Dan; Dan");
  EXPECT_EQ(Addresses(all.cc_recipients), (V{u"Carol White <carol@example.org>"}));
  EXPECT_EQ(all.cc, u"Carol White");
  const MailMessage forward = Respond(original, ResponseAction::Forward, u"sam@example.org");
  EXPECT_TRUE(forward.to_recipients.empty() && forward.cc_recipients.empty());
  EXPECT_EQ(forward.to, u"");

  // Reply-To, all of its addresses, takes the sender's place.
  original.reply_recipients = {{u"List", u"list@example.org"}, {u"Ann Smith", u"ann@home.example"}};
  EXPECT_EQ(Addresses(Respond(original, ResponseAction::Reply).to_recipients),
            (V{u"List <list@example.org>", u"Ann Smith <ann@home.example>"}));
  EXPECT_EQ(Addresses(Respond(original, ResponseAction::ReplyAll).to_recipients).front(),
            u"List <list@example.org>");
  // The user's own message: Reply to All goes to the others.
  original.reply_recipients.clear();
  original.sender_email_address = u"sam@example.org";
  EXPECT_EQ(Addresses(Respond(original, ResponseAction::ReplyAll, u"sam@example.org").to_recipients)
                .front(),
            u"Bob Jones <bob@example.org>");
}

// In-Reply-To names the original; References continue its thread.
TEST(ResponseMessage, Threading) {
  MailMessage original = PlainMessage(u"Lunch", u"");
  original.internet_message_id = "c@example.org";
  original.references = "<a@example.org> <b@example.org>";
  original.in_reply_to = "<b@example.org>";
  const MailMessage reply = Respond(original, ResponseAction::ReplyAll);
  EXPECT_EQ(reply.in_reply_to, "c@example.org");
  EXPECT_EQ(reply.references, "<a@example.org> <b@example.org> <c@example.org>");
  original.references.clear();
  EXPECT_EQ(Respond(original, ResponseAction::Reply).references, "<b@example.org> <c@example.org>");
  const MailMessage forward = Respond(original, ResponseAction::Forward);
  EXPECT_EQ(forward.in_reply_to, "");
  EXPECT_EQ(forward.references, "");
}

TEST(SentDate, LongDateAndShortTime) {
  const std::pair<DATE, std::u16string_view> cases[] = {
      {46377.0 + (9 * 60 + 14) / 1440.0, u"Monday, December 21, 2026 9:14 AM"},
      {46377.0, u"Monday, December 21, 2026 12:00 AM"},
      {46377.0 + 0.5, u"Monday, December 21, 2026 12:00 PM"},
      {45658.0 + (23 * 60 + 5) / 1440.0, u"Wednesday, January 01, 2025 11:05 PM"},
      {1e9, u""},
  };
  for (const auto& [date, text] : cases) EXPECT_EQ(FormatSentDate(date), text) << date;
}

class ResponsePreferencesTest : public HostTest {};

TEST_F(ResponsePreferencesTest, ReadFromOutlooksKeyForItsVersion) {
  EXPECT_EQ(PreferencesKeyOf(u"11.0.6568"),
            "Software\\Microsoft\\Office\\11.0\\Outlook\\Preferences");
  EXPECT_EQ(PreferencesKeyOf(u"9.0"), "Software\\Microsoft\\Office\\9.0\\Outlook\\Preferences");
  EXPECT_EQ(PreferencesKeyOf(u"x"), "Software\\Microsoft\\Office\\0.0\\Outlook\\Preferences");

  // Outlook's factory settings without the key.
  ResponsePreferences defaults = ReadResponsePreferences(u"11.0.6568");
  EXPECT_EQ(defaults.reply_style, olIncludeOriginalText);
  EXPECT_EQ(defaults.forward_style, olIncludeOriginalText);
  EXPECT_EQ(defaults.prefix_text, u"> ");

  hive_.Write(
      "[HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\11.0\\Outlook\\Preferences]\n"
      "\"ReplyStyle\"=dword:000003e8\n\"ForwardStyle\"=dword:00000003\n"
      "\"PrefixText\"=sz:\"|| \"\n");
  const ResponsePreferences stored = ReadResponsePreferences(u"11.0.6568");
  EXPECT_EQ(stored.reply_style, olReplyTickOriginalText);
  EXPECT_EQ(stored.forward_style, olIndentOriginalText);
  EXPECT_EQ(stored.prefix_text, u"|| ");
  // Another version reads another key.
  EXPECT_EQ(ReadResponsePreferences(u"10.0").reply_style, olIncludeOriginalText);
}

}  // namespace
}  // namespace vantry::outlook
