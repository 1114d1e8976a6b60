// A composed response as an Internet message: recipients found by their
// names in the original, threading headers, and what cannot be resolved.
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

std::string Samples(const std::string& name) {
  return std::string(VANTRY_SOURCE_DIR) + "/samples/" + name;
}

outlook::MailMessage Original() {
  outlook::MailMessage original;
  original.sender_name = u"Dana Whitfield";
  original.sender_email_address = u"dana.whitfield@example.com";
  original.to = u"Sam Okafor";
  original.cc = u"Priya Raman";
  original.internet_message_id = "000a01db53c2$7f1e4c80$6401a8c0@DWHITFIELD";
  original.references = "<000801db51f4$9a3b2c60$6401a8c0@DWHITFIELD>";
  return original;
}

TEST(ResponseEml, AReplyAllNamesEveryoneByAddressAndContinuesTheThread) {
  const outlook::MailMessage original = Original();
  const AddressBook book = AddressBookOf(Samples("outlook-reply.eml"), 1, original);
  outlook::MailMessage response;
  response.to = u"Dana Whitfield; Sam Okafor";
  response.cc = u"Priya Raman";
  response.subject = u"RE: Quarterly report draft";
  response.body = u"On Tuesday Dana wrote:\r\n> Sam,\r\n";
  std::vector<std::string> warnings;
  const std::string bytes =
      ResponseEml(response, &original, ResponseKind::Reply, book,
                  ParseMailbox("Sam Okafor <sam.okafor@example.com>"),
                  [&](const std::string& w) { warnings.push_back(w); });
  EXPECT_TRUE(warnings.empty());
  const formats::MimeMessage message = ReadMail(bytes);
  ASSERT_EQ(message.to.size(), 2u);
  EXPECT_EQ(message.to[0].address, "dana.whitfield@example.com");
  EXPECT_EQ(message.to[1].address, "sam.okafor@example.com");
  ASSERT_EQ(message.cc.size(), 1u);
  EXPECT_EQ(message.cc[0].address, "priya.raman@example.com");
  ASSERT_EQ(message.from.size(), 1u);
  EXPECT_EQ(message.from[0].name, "Sam Okafor");
  EXPECT_EQ(message.subject, "RE: Quarterly report draft");
  EXPECT_EQ(MailHeader(bytes, "In-Reply-To"), "<000a01db53c2$7f1e4c80$6401a8c0@DWHITFIELD>");
  EXPECT_EQ(message.references.find("<000801db51f4$9a3b2c60$6401a8c0@DWHITFIELD>"), 0u);
  EXPECT_NE(message.references.find("<000a01db53c2$7f1e4c80$6401a8c0@DWHITFIELD>"),
            std::string::npos);
  EXPECT_EQ(message.plain, "On Tuesday Dana wrote:\n> Sam,\n");  // LF line ends
}

TEST(ResponseEml, UnknownNamesAreLeftOutAndSaidSo) {
  // An Outlook .msg gives names only, but for its sender's.
  const outlook::MailMessage original = Original();
  const AddressBook book =
      AddressBookOf(std::string(VANTRY_SHARED_DIR) + "/data/rtf/poi_quick.msg", 1, original);
  outlook::MailMessage response;
  response.to = u"Dana Whitfield; Kevin Roast; ann@example.org";
  std::vector<std::string> warnings;
  const std::string bytes = ResponseEml(response, &original, ResponseKind::Reply, book, {},
                                        [&](const std::string& w) { warnings.push_back(w); });
  const formats::MimeMessage message = ReadMail(bytes);
  ASSERT_EQ(message.to.size(), 2u);
  EXPECT_EQ(message.to[0].address, "dana.whitfield@example.com");
  EXPECT_EQ(message.to[1].address, "ann@example.org");
  EXPECT_EQ(warnings, std::vector<std::string>{
                          "no address for \"Kevin Roast\": left out of the message"});
  EXPECT_TRUE(message.from.empty());  // a draft, without --from
}

TEST(ResponseEml, NewAndForwardStartNoThread) {
  const outlook::MailMessage original = Original();
  outlook::MailMessage response;
  response.subject = u"FW: Quarterly report draft";
  response.body = u"Hello,\r\n";
  for (const ResponseKind kind : {ResponseKind::Forward, ResponseKind::New}) {
    const std::string bytes =
        ResponseEml(response, kind == ResponseKind::New ? nullptr : &original, kind, {}, {},
                    [](const std::string&) {});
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
