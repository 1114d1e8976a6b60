#include "platform/outlook/msg_file.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "mail_test_support.h"
#include "support/many_recipients_msg.h"

namespace vantry::outlook {
namespace {

using editor::BodyFormat;
using testing::SharedMessage;
using testing::SniffedFormat;

// Every message file of the shared data loads, with what Outlook shows of
// it and the body format its provenance gives.
TEST(MsgFile, SharedMessagesLoadWithTheirProperties) {
  struct {
    const char* file;
    std::u16string message_class, subject, sender_name, sender_address, to, cc, body_start;
    std::string message_id;
    BodyFormat format;
  } const cases[] = {
      // An Exchange sender known only by its X.500 path: no Internet address.
      {"poi_quick.msg", u"IPM.Note", u"Test the content transformer", u"Kevin Roast", u"",
       u"Kevin Roast", u"", u"The quick brown fox jumps over the lazy dog",
       "B17B1CFF4282214AB8BAADDDC20711220E0C025E@THHS2EXBE1X.hostedservice2.net", BodyFormat::Rich},
      // 8-bit strings in code page 1251.
      {"poi_cyrillic_message.msg", u"IPM.Note",
       u"Автоматический ответ подсистемы обмена данными ФГУП \"Почта России\".",
       u"no-reply@niips.ru", u"no-reply@niips.ru", u"Свиридов Дмитрий Владимирович",
       u"Свиридов Дмитрий Владимирович", u"Ваше сообщение с темой \"FW: RTM\"",
       "14898748.21.1274168319532.JavaMail.gvcasc_dev_niips@10.1.10.50", BodyFormat::Plain},
      {"poi_logsat.com_signatures_valid.msg", u"IPM.Note.SMIME.MultipartSigned", u"test",
       u"Roberto Franceschetti", u"roberto@logsat.com", u"support@LogSat.com", u"",
       u"This is a valid digitally signed email.\r\n", "00b601c5e1ae$ddc791d0$35041bac@cmctrf1",
       BodyFormat::Plain},
      // An X.500 sender whose SMTP address the transport headers give.
      {"poi_53784_succeeds.msg", u"IPM.Note", u"HAC Annual Report", u"Ashley, Carl E (PACE)",
       u"AshleyCE2@state.gov", u"'saftergood@fas.org'", u"PA History Mailbox",
       u"Mr. Aftergood,\r\n\r\n \r\n\r\nIn response",
       "000807F9A285794EAAD13EC6EAE33A760117AE09E5FA@PASA1MB01.pace.unc", BodyFormat::Html},
      // Strings as PT_UNICODE; an uncompressed RTF body.
      {"rtfde_multiple-encodings.msg", u"IPM.Note", u"multi-encoded-email", u"Seamus Tuohy",
       u"s2e@seamustuohy.com", u"Seamus Tuohy", u"", u"",
       "CAAKj6_8i515X2b_nrE3C_fc7vDNeyG61VfMmitkfG0rcAnAP=g@mail.gmail.com", BodyFormat::Html},
  };
  for (const auto& c : cases) {
    const MailMessage m = LoadMsgFile(SharedMessage(c.file));
    EXPECT_EQ(m.message_class, c.message_class) << c.file;
    EXPECT_EQ(m.subject, c.subject) << c.file;
    EXPECT_EQ(m.sender_name, c.sender_name) << c.file;
    EXPECT_EQ(m.sender_email_address, c.sender_address) << c.file;
    EXPECT_EQ(m.to, c.to) << c.file;
    EXPECT_EQ(m.cc, c.cc) << c.file;
    EXPECT_EQ(m.body.rfind(c.body_start, 0), 0u) << c.file;
    EXPECT_EQ(m.internet_message_id, c.message_id) << c.file;
    EXPECT_TRUE(m.sent_on.has_value()) << c.file;
    EXPECT_EQ(SniffedFormat(m), c.format) << c.file;
  }
}

// A message whose only body is PR_HTML: its text, read in PR_INTERNET_CPID,
// and shown as HTML; 8-bit strings in the code page of the message's locale
// (Apache POI's Test7BitCodepage pins the same texts).
TEST(MsgFile, HtmlBodiesAndStringsInTheirCodePages) {
  const struct {
    const char* file;
    std::u16string body;
  } cases[] = {
      {"poi_html_body_utf8.msg", u"HTML öäü"},
      {"poi_html_body_cp1251.msg", u"HTML автоматически"},
  };
  for (const auto& c : cases) {
    const MailMessage m = LoadMsgFile(testing::RealMail(c.file));
    EXPECT_EQ(m.subject, u"Subject öäü Subject") << c.file;
    EXPECT_EQ(m.body, c.body) << c.file;
    EXPECT_EQ(SniffedFormat(m), BodyFormat::Html) << c.file;
  }
}

// Exchange recipients known by X.500 paths get their SMTP addresses (their
// own PR_SMTP_ADDRESS, else the transport headers'); the reply recipients
// Outlook keeps (one-off entries) give Reply-To.
TEST(MsgFile, RecipientsWithTheirInternetAddresses) {
  using V = std::vector<MailRecipient>;
  const MailMessage exchange = LoadMsgFile(SharedMessage("poi_53784_succeeds.msg"));
  EXPECT_EQ(exchange.to_recipients, (V{{u"'saftergood@fas.org'", u"saftergood@fas.org"}}));
  EXPECT_EQ(exchange.cc_recipients, (V{{u"PA History Mailbox", u"History@state.gov"}}));
  const MailMessage signed_mail = LoadMsgFile(SharedMessage("poi_logsat.com_signatures_valid.msg"));
  EXPECT_EQ(signed_mail.reply_recipients, (V{{u"roberto@logsat.com", u"roberto@logsat.com"}}));
  EXPECT_EQ(signed_mail.to_recipients, (V{{u"support@LogSat.com", u"support@LogSat.com"}}));
}

TEST(MsgFile, ADraftThatWasNeverSentHasNoSentTime) {
  const MailMessage draft = LoadMsgFile(testing::RealMail("outlookmsgparser_unsent_draft.msg"));
  EXPECT_TRUE(draft.unsent);
  EXPECT_FALSE(draft.sent_on.has_value());
  EXPECT_FALSE(LoadMsgFile(SharedMessage("poi_cyrillic_message.msg")).unsent);
}

TEST(MsgFile, SubmitTimeAndRtfBody) {
  const MailMessage m = LoadMsgFile(SharedMessage("poi_cyrillic_message.msg"));
  // Its transport header says "18 May 2010 07:38:39.0531 (UTC)".
  ASSERT_TRUE(m.sent_on.has_value());
  EXPECT_NEAR(*m.sent_on, testing::UtcDate(2010, 5, 18, 7, 38, 39), 1.0 / 86400);
  EXPECT_EQ(m.rtf_compressed.size(), 524u);  // PR_RTF_COMPRESSED as stored
}

// A message of thousands of recipients and streams loads whole; every
// element is found through one index of its storage, not a walk of all its
// siblings (5,000 recipients never finished that way).
TEST(MsgFile, ThousandsOfRecipientsAndStreams) {
  constexpr int kRecipients = 5000;
  std::u16string expected_to;
  for (int i = 0; i < kRecipients; ++i) {
    expected_to += (i > 0 ? u"; " : u"") + test_support::ManyRecipientsName(i);
  }
  const MailMessage m = LoadMsgFile(
      testing::WriteTemp("many.msg", test_support::ManyRecipientsMsg(kRecipients, 8000)));
  EXPECT_EQ(m.subject, u"Many");
  EXPECT_EQ(m.to, expected_to);
}

}  // namespace
}  // namespace vantry::outlook
