// A composed response as an Internet message: every recipient with the
// address its item keeps, the threading headers the response carries, and
// what has no address.
#include "cli/response_eml.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/command.h"
#include "platform/formats/formats_library.h"
#include "support/mail_test_support.h"

namespace vantry::cli {
namespace {

using vantry::testing::MailHeader;
using vantry::testing::ReadMail;

// Former faults: the addresses were looked up by display name, from names
// split at ";" and ",", so a sender named "Smith; Ann" lost every recipient
// and two people of one name got one address.
TEST(ResponseEml, EveryRecipientIsWrittenWithItsOwnAddress) {
  outlook::MailMessage response;
  response.to_recipients = {{u"Smith; Ann", u"ann@example.com"},
                            {u"Dan", u"dan@one.example"},
                            {u"Dan", u"dan@two.example"},
                            {u"bob@example.org", u"bob@example.org"}};
  response.cc_recipients = {{u"Priya Raman", u"priya.raman@example.com"}};
  response.to = u"Smith; Ann; Dan; Dan; bob@example.org";
  response.subject = u"RE: Quarterly report draft";
  response.body = u"On Tuesday Dana wrote:\r\n> Sam,\r\n";
  response.in_reply_to = "000a01db53c2$7f1e4c80$6401a8c0@DWHITFIELD";
  response.references =
      "<000801db51f4$9a3b2c60$6401a8c0@DWHITFIELD> "
      "<000a01db53c2$7f1e4c80$6401a8c0@DWHITFIELD>";
  std::vector<std::string> warnings;
  const std::string bytes = ResponseEml(response, ResponseKind::Reply,
                                        ParseMailbox("Sam Okafor <sam.okafor@example.com>"),
                                        [&](const std::string& w) { warnings.push_back(w); });
  EXPECT_TRUE(warnings.empty());
  const formats::MimeMessage message = ReadMail(bytes);
  ASSERT_EQ(message.to.size(), 4u);
  EXPECT_EQ(message.to[0].name, "Smith; Ann");
  EXPECT_EQ(message.to[0].address, "ann@example.com");
  EXPECT_EQ(message.to[1].address, "dan@one.example");
  EXPECT_EQ(message.to[2].address, "dan@two.example");
  EXPECT_EQ(message.to[3].name, "");  // an address alone, not twice
  ASSERT_EQ(message.cc.size(), 1u);
  EXPECT_EQ(message.cc[0].address, "priya.raman@example.com");
  ASSERT_EQ(message.from.size(), 1u);
  EXPECT_EQ(message.from[0].name, "Sam Okafor");
  EXPECT_EQ(message.subject, "RE: Quarterly report draft");
  EXPECT_EQ(MailHeader(bytes, "In-Reply-To"), "<000a01db53c2$7f1e4c80$6401a8c0@DWHITFIELD>");
  EXPECT_EQ(message.references, response.references);
  EXPECT_EQ(message.plain, "On Tuesday Dana wrote:\n> Sam,\n");  // LF line ends
}

TEST(ResponseEml, RecipientsWithoutAnAddressAreLeftOutAndSaidSo) {
  // An Exchange sender known only by its X.500 path.
  outlook::MailMessage response;
  response.to_recipients = {{u"Dana Whitfield", u"dana.whitfield@example.com"},
                            {u"Kevin Roast", u""}};
  std::vector<std::string> warnings;
  const std::string bytes = ResponseEml(response, ResponseKind::Reply, {},
                                        [&](const std::string& w) { warnings.push_back(w); });
  const formats::MimeMessage message = ReadMail(bytes);
  ASSERT_EQ(message.to.size(), 1u);
  EXPECT_EQ(message.to[0].address, "dana.whitfield@example.com");
  EXPECT_EQ(warnings, std::vector<std::string>{
                          "no address for \"Kevin Roast\": left out of the message"});
  EXPECT_TRUE(message.from.empty());  // a draft, without --from
}

TEST(ResponseEml, NewAndForwardStartNoThread) {
  outlook::MailMessage response;
  response.subject = u"FW: Quarterly report draft";
  response.body = u"Hello,\r\n";
  response.in_reply_to = "a@x";  // no reply: not written
  response.references = "<a@x>";
  for (const ResponseKind kind : {ResponseKind::Forward, ResponseKind::New}) {
    const std::string bytes = ResponseEml(response, kind, {}, [](const std::string&) {});
    EXPECT_EQ(MailHeader(bytes, "In-Reply-To"), "");
    EXPECT_EQ(MailHeader(bytes, "References"), "");
    EXPECT_EQ(ReadMail(bytes).plain, "Hello,\n");
  }
}

TEST(ResponseEml, MailboxesOfFrom) {
  const struct {
    const char* text;
    const char* name;
    const char* address;
  } good[] = {
      {"Sam Okafor <sam@example.com>", "Sam Okafor", "sam@example.com"},
      {"\"Okafor, Sam\" <sam@example.com>", "Okafor, Sam", "sam@example.com"},
      {"  sam@example.com ", "", "sam@example.com"},
      {"<sam@example.com>", "", "sam@example.com"},
  };
  for (const auto& c : good) {
    const formats::MimeAddress mailbox = ParseMailbox(c.text);
    EXPECT_EQ(mailbox.name, c.name) << c.text;
    EXPECT_EQ(mailbox.address, c.address) << c.text;
  }
  for (const char* bad : {"", "Sam Okafor", "sam@", "@example.com", "Sam <sam@example.com",
                          "Sam <sam@example.com> extra", "sam okafor@example.com"}) {
    EXPECT_THROW(ParseMailbox(bad), UsageError) << bad;
  }
}

}  // namespace
}  // namespace vantry::cli
