// The Internet message writer, read back with the reader: what goes in comes
// out, in a form that mail carries.
#include <gtest/gtest.h>

#include <string>

#include "platform/formats/formats_library.h"
#include "support/mail_test_support.h"

namespace vantry::formats {
namespace {

using vantry::testing::MailHeader;
using vantry::testing::ReadMail;

MimeDraft Reply(std::string body) {
  MimeDraft draft;
  draft.from = {{"Sam Okafor", "sam.okafor@example.com"}};
  draft.to = {{"Jürgen Brandt", "juergen.brandt@example.de"}};
  draft.cc = {{"", "priya.raman@example.com"}, {"Dana Whitfield", "dana@example.com"}};
  draft.subject = "AW: Lieferung für München";
  draft.date = 1797945725;  // Tue, 22 Dec 2026 13:22:05 UTC
  draft.message_id = "reply-1@example.com";
  draft.in_reply_to = "001c01db5388$d04e5a20$0a00a8c0@JBRANDT";
  draft.references = "<000b01db52c1$44f09a30$6401a8c0@SOKAFOR> "
                     "<001c01db5388$d04e5a20$0a00a8c0@JBRANDT>";
  draft.body = std::move(body);
  return draft;
}

std::string Write(const MimeDraft& draft) {
  std::string bytes;
  std::string error;
  EXPECT_TRUE(MimeWriter().WriteMessage(draft, bytes, error)) << error;
  return bytes;
}

// Mail's limits: 7-bit bytes, lines of at most 998 characters.
bool FitsMail(const std::string& bytes) {
  std::size_t line = 0;
  for (unsigned char c : bytes) {
    if (c >= 0x80) return false;
    line = c == '\n' ? 0 : line + 1;
    if (line > 998) return false;
  }
  return true;
}

TEST(MimeWriter, WhatIsWrittenReadsBack) {
  const std::string body = "> Die Straße ist gesperrt.\n\nDanke, Sam\n";
  const std::string bytes = Write(Reply(body));
  const MimeMessage message = ReadMail(bytes);
  EXPECT_EQ(message.subject, "AW: Lieferung für München");
  ASSERT_EQ(message.from.size(), 1u);
  EXPECT_EQ(message.from[0].name, "Sam Okafor");
  EXPECT_EQ(message.from[0].address, "sam.okafor@example.com");
  ASSERT_EQ(message.to.size(), 1u);
  EXPECT_EQ(message.to[0].name, "Jürgen Brandt");
  ASSERT_EQ(message.cc.size(), 2u);
  EXPECT_EQ(message.cc[0].address, "priya.raman@example.com");
  EXPECT_EQ(message.cc[1].name, "Dana Whitfield");
  EXPECT_EQ(message.date, 1797945725);
  EXPECT_EQ(message.message_id, "reply-1@example.com");
  // Folded as a long header is; the identifiers in order.
  const std::size_t first = message.references.find("<000b01db52c1$44f09a30$6401a8c0@SOKAFOR>");
  EXPECT_EQ(first, 0u) << message.references;
  EXPECT_NE(message.references.find("<001c01db5388$d04e5a20$0a00a8c0@JBRANDT>", first + 1),
            std::string::npos)
      << message.references;
  EXPECT_EQ(MailHeader(bytes, "In-Reply-To"), "<001c01db5388$d04e5a20$0a00a8c0@JBRANDT>");
  EXPECT_EQ(message.plain, body);
  EXPECT_TRUE(FitsMail(bytes)) << bytes;
  EXPECT_EQ(bytes.find('\r'), std::string::npos);
  EXPECT_NE(MailHeader(bytes, "Content-Type").find("charset=utf-8"), std::string::npos) << bytes;
}

TEST(MimeWriter, BodyEncodingFitsTheText) {
  const struct {
    std::string body;
    bool encoded;
  } cases[] = {
      {"plain ASCII\n> quoted\n", false},
      {"caf\xc3\xa9 au lait\n", true},
      {std::string(1500, 'x') + "\n", true},  // a line past 998 characters
  };
  for (const auto& c : cases) {
    const std::string bytes = Write(Reply(c.body));
    const std::string encoding = MailHeader(bytes, "Content-Transfer-Encoding");
    if (c.encoded) {
      EXPECT_TRUE(encoding == "quoted-printable" || encoding == "base64") << encoding;
    } else {
      EXPECT_EQ(encoding, "");  // 7bit, the default, goes unsaid
    }
    EXPECT_TRUE(FitsMail(bytes)) << bytes;
    EXPECT_EQ(ReadMail(bytes).plain, c.body);
  }
}

TEST(MimeWriter, WithoutIdentifiersOrSender) {
  MimeDraft draft;
  draft.subject = "Hello";
  draft.body = "Hello,\n";
  const std::string bytes = Write(draft);
  EXPECT_EQ(MailHeader(bytes, "From"), "");
  EXPECT_EQ(MailHeader(bytes, "In-Reply-To"), "");
  EXPECT_EQ(MailHeader(bytes, "References"), "");
  // A made-up identifier of its own.
  EXPECT_FALSE(ReadMail(bytes).message_id.empty());
  EXPECT_NE(ReadMail(Write(draft)).message_id, ReadMail(bytes).message_id);
}

TEST(MimeWriter, RefusesTextThatIsNotUtf8) {
  MimeDraft draft = Reply("fine\n");
  draft.subject = "bad \xff";
  std::string bytes;
  std::string error;
  EXPECT_FALSE(MimeWriter().WriteMessage(draft, bytes, error));
  EXPECT_EQ(error, "the message's text is not UTF-8");
}

}  // namespace
}  // namespace vantry::formats
