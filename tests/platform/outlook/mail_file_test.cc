#include "platform/outlook/mail_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "mail_test_support.h"
#include "platform/mapi/compressed_rtf.h"
#include "platform/outlook/mail_text.h"
#include "platform/storage/minimal_compound_file.h"
#include "platform/text/string_convert.h"

namespace vantry::outlook {
namespace {

using editor::BodyFormat;
using testing::Fixture;
using testing::RealMail;
using testing::SniffedFormat;
using testing::UtcDate;
using testing::WriteTemp;

MailMessage LoadOne(const std::string& path) {
  std::vector<MailMessage> messages = LoadMailFile(path);
  EXPECT_EQ(messages.size(), 1u) << path;
  return messages.empty() ? MailMessage{} : std::move(messages.front());
}

// What loading gives: the error text, or "" when it loads.
std::string LoadError(const std::string& path) {
  try {
    LoadMailFile(path);
  } catch (const MailFileError& e) {
    return e.what();
  }
  return "";
}

TEST(MailFile, InternetMessagesLoadWithTheirPropertiesAndFormat) {
  struct {
    const char* file;
    std::u16string subject, sender_name, sender_address, to, cc, body;
    double sent_on;
    std::string message_id;
    BodyFormat format;
  } const cases[] = {
      // Quoted-printable Latin-1, encoded words in UTF-8 and Latin-1, a
      // display name with a comma.
      {"plain_qp.eml", u"Re: Café € talk", u"Jörg Müller", u"joerg@example.de",
       u"Ann Smith; bob@example.org", u"Carol, C.",
       u"Grüße aus Köln,\r\na soft line break joins here.\r\n\r\n> quoted = kept\r\n",
       UtcDate(2026, 12, 21, 8, 14, 0), "qp.1@example.de", BodyFormat::Plain},
      // Base64 HTML alone: the body is the HTML's text.
      {"html_only.eml", u"Your order", u"Web Shop", u"shop@example.com", u"ann@example.org", u"",
       u"Thanks, Ann!\r\n\r\nYour order #42 & its parts:\r\n\r\ncafé\r\ntea\r\n\r\nLine one\r\n"
       u"Line two",
       UtcDate(2026, 12, 22, 18, 30, 0), "", BodyFormat::Html},
      // multipart/alternative: the plain alternative is the body.
      {"alternative.eml", u"Lunch", u"Ann Smith", u"ann@example.org", u"Bob", u"",
       u"See you at noon — Ann", UtcDate(2026, 12, 23, 17, 0, 0), "alt.1@example.org",
       BodyFormat::Html},
      // multipart/mixed, base64 Windows-1251, a KOI8-R name, a sender with no
      // display name; the attached HTML is not the body.
      {"mixed_base64.eml", u"Привет", u"ivan@example.ru", u"ivan@example.ru", u"Сергей", u"",
       u"Привет, Сергей!\r\nВо вложении таблица.\r\n", UtcDate(2026, 12, 24, 5, 0, 0), "",
       BodyFormat::Plain},
  };
  for (const auto& c : cases) {
    const MailMessage m = LoadOne(Fixture(c.file));
    EXPECT_EQ(m.message_class, u"IPM.Note") << c.file;
    EXPECT_EQ(m.subject, c.subject) << c.file;
    EXPECT_EQ(m.sender_name, c.sender_name) << c.file;
    EXPECT_EQ(m.sender_email_address, c.sender_address) << c.file;
    EXPECT_EQ(m.to, c.to) << c.file;
    EXPECT_EQ(m.cc, c.cc) << c.file;
    EXPECT_EQ(m.body, c.body) << c.file;
    ASSERT_TRUE(m.sent_on.has_value()) << c.file;
    EXPECT_NEAR(*m.sent_on, c.sent_on, 1e-6) << c.file;
    EXPECT_EQ(m.internet_message_id, c.message_id) << c.file;
    EXPECT_EQ(SniffedFormat(m), c.format) << c.file;
  }
  EXPECT_EQ(LoadOne(Fixture("plain_qp.eml")).references, "<a.1@example.org> <a.2@example.org>");
}

TEST(MailFile, HtmlKeepsItsMarkupInTheRtfBody) {
  const MailMessage m = LoadOne(Fixture("alternative.eml"));
  const std::string rtf = mapi::DecompressRtf(testing::CompressedRtfBody(m)).Rtf;
  EXPECT_NE(rtf.find("{\\*\\htmltag0 <p>See you at <i>noon</i> &mdash; Ann</p>}"), std::string::npos)
      << rtf;
}

TEST(MailFile, FoldersGiveEveryMessageInOrder) {
  const std::vector<MailMessage> mbox = LoadMailFile(Fixture("folder.mbox"));
  ASSERT_EQ(mbox.size(), 3u);
  EXPECT_EQ(mbox[0].subject, u"First");
  EXPECT_EQ(mbox[0].body, u"Hello Bob.\r\n");
  EXPECT_EQ(mbox[1].subject, u"Re: First");
  EXPECT_EQ(mbox[1].references, "<m1@example.org>");
  EXPECT_EQ(mbox[1].body.find(u">From here on"), std::u16string(u"> Hello Bob.\r\n").size());
  EXPECT_EQ(mbox[2].body, u"Soup & bread");
  EXPECT_EQ(SniffedFormat(mbox[2]), BodyFormat::Html);

  // A Maildir: new and cur together, by name; dot files and tmp left out.
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(VANTRY_BINARY_DIR) / "outlook_test_maildir";
  fs::remove_all(dir);
  auto put = [&](const std::string& name, const std::string& subject) {
    WriteTemp("maildir/" + name, "Subject: " + subject + "\n\nbody\n");
  };
  put("cur/1766300000.M2P9.host:2,S", "second");
  put("new/1766200000.M1P9.host", "first");
  put("new/.hidden", "hidden");
  put("tmp/1766100000.M0P9.host", "being delivered");
  put("cur/1766400000.M3P9.host:2,", "third");
  const std::vector<MailMessage> maildir = LoadMailFile(dir.string());
  ASSERT_EQ(maildir.size(), 3u);
  EXPECT_EQ(maildir[0].subject, u"first");
  EXPECT_EQ(maildir[1].subject, u"second");
  EXPECT_EQ(maildir[2].subject, u"third");
  EXPECT_EQ(DetectMailFile(dir.string()), MailFileKind::Maildir);
  EXPECT_EQ(DetectMailFile(Fixture("folder.mbox")), MailFileKind::Mbox);
  EXPECT_EQ(DetectMailFile(Fixture("plain_qp.eml")), MailFileKind::Eml);
  EXPECT_EQ(DetectMailFile(testing::SharedMessage("poi_quick.msg")), MailFileKind::Msg);
  // An empty mailbox is a folder with no messages.
  EXPECT_TRUE(LoadMailFile(WriteTemp("empty.mbox", "")).empty());
}

// Adjacent encoded words read whole: the blanks and line breaks between them
// are dropped, the blanks between a word and plain text kept, and a
// character split between two words (which a conforming writer never does,
// but mail holds) joined again.
TEST(MailFile, AdjacentEncodedWordsReadWhole) {
  const struct {
    const char* what;
    std::string subject;  // as written
    std::u16string text;
  } cases[] = {
      {"a run folded over lines, the first padded",
       "RE: =?UTF-8?B?0JDQstGC0L7QvNCw0YLQuNGH0LXRgdC60LjQuQ==?=\n"
       " =?UTF-8?B?INC+0YLQstC10YI6?=\n =?UTF-8?Q?_=D0=A2=D0=B5=D0=BC=D0=B0?=",
       u"RE: Автоматический ответ: Тема"},
      {"a character split between two words", "=?UTF-8?B?0A==?= =?UTF-8?B?kA==?=", u"А"},
      {"charsets in any case, with a language", "=?utf-8*ru?B?0JDQsg==?=\t=?UTF-8?B?0JA=?=",
       u"АвА"},
      {"two charsets side by side", "=?ISO-8859-1?Q?Caf=E9?= =?UTF-8?B?IOKCrA==?=", u"Café €"},
      {"plain text between words", "=?UTF-8?B?YWI=?= and =?UTF-8?B?ZGVm?=", u"ab and def"},
  };
  for (const auto& c : cases) {
    const std::string eml = "From: =?UTF-8?B?0JDQvdC90LA=?= =?UTF-8?B?INCf0LXRgtGA0L7QstCw?=\n"
                            " <anna@example.ru>\n"
                            "To: Bob <bob@example.org>, =?UTF-8?B?0JA=?=\n =?UTF-8?B?0JE=?= <ab@example.org>\n"
                            "Subject: " + c.subject + "\n\nbody\n";
    const MailMessage m = LoadOne(WriteTemp("words.eml", eml));
    EXPECT_EQ(m.subject, c.text) << c.what;
    EXPECT_EQ(m.sender_name, u"Анна Петрова") << c.what;
    EXPECT_EQ(m.sender_email_address, u"anna@example.ru") << c.what;
    EXPECT_EQ(m.to, u"Bob; АБ") << c.what;
  }
}

// A NUL in a header or the body ends nothing: the text after it stays, the
// NUL itself shows as U+FFFD, whatever the body's charset.
TEST(MailFile, ANulKeepsTheTextAfterIt) {
  const struct {
    const char* charset;
    std::string body;
    std::u16string text;
  } cases[] = {
      {"", std::string("one\0two\n", 8), u"one\uFFFDtwo\r\n"},
      {"; charset=utf-8", std::string("caf\xC3\xA9\0two\n", 10), u"caf\u00E9\uFFFDtwo\r\n"},
      {"; charset=iso-8859-1", std::string("caf\xE9\0two\n", 9), u"caf\u00E9\uFFFDtwo\r\n"},
      {"", std::string("caf\xE9\0two\n", 9), u"caf\u00E9\uFFFDtwo\r\n"},  // no charset: a guess
  };
  for (const auto& c : cases) {
    const std::string eml = std::string("From: a@example.org\nSubject: Sub\0ject\n", 38) +
                            "Content-Type: text/plain" + c.charset + "\n\n" + c.body;
    const MailMessage m = LoadOne(WriteTemp("nul.eml", eml));
    EXPECT_EQ(m.subject, u"Sub\uFFFDject") << c.charset;
    EXPECT_EQ(m.body, c.text) << c.charset;
  }
}

// A plain message whose RTF body would be too large for a reader of
// compressed RTF (64 MiB) is still plain: it carries no RTF body.
TEST(MailFile, APlainMessageTooLargeForRtfStaysPlain) {
  std::string line;
  for (int i = 0; i < 70; ++i) line += "\xE4\xB8\xAD";  // U+4E2D, eight bytes as RTF
  line += "\n";
  std::string eml = "From: a@example.org\nContent-Type: text/plain; charset=utf-8\n\n";
  for (int i = 0; i < 130000; ++i) eml += line;
  const MailMessage m = LoadOne(WriteTemp("large_plain.eml", eml));
  EXPECT_EQ(m.body.size(), 130000u * 72);
  EXPECT_TRUE(testing::CompressedRtfBody(m).empty());
  EXPECT_EQ(SniffedFormat(m), BodyFormat::Plain);
}

// The blank line that mbox puts after every message, the last one too, is no
// part of a body; a body's own blank lines are.
TEST(MailFile, MboxSeparatorLinesStayOutOfTheBodies) {
  const std::string first = "From a Mon Dec 21 09:14:00 2026\nSubject: a\n\none\n\n";
  const struct {
    const char* what;
    std::string mbox;
    std::u16string last_body;
  } cases[] = {
      {"a blank line at the end", first + "From b Mon Dec 21 09:15:00 2026\nSubject: b\n\ntwo\n\n",
       u"two\r\n"},
      {"the body's own blank lines", first + "From b Mon Dec 21 09:15:00 2026\nSubject: b\n\ntwo\n\n\n\n",
       u"two\r\n\r\n\r\n"},
      {"no blank line at the end", first + "From b Mon Dec 21 09:15:00 2026\nSubject: b\n\ntwo\n",
       u"two\r\n"},
      {"CR LF line ends", "From b Mon Dec 21 09:15:00 2026\r\nSubject: b\r\n\r\ntwo\r\n\r\n",
       u"two\r\n"},
      {"a message without a body", first + "From b Mon Dec 21 09:15:00 2026\nSubject: b\n\n",
       u""},
      {"a base64 body", first + "From b Mon Dec 21 09:15:00 2026\nSubject: b\n"
       "Content-Transfer-Encoding: base64\n\ndHdvCgo=\n\n", u"two\r\n\r\n"},
  };
  for (const auto& c : cases) {
    const std::vector<MailMessage> messages = LoadMailFile(WriteTemp("separator.mbox", c.mbox));
    ASSERT_FALSE(messages.empty()) << c.what;
    if (messages.size() == 2) {
      EXPECT_EQ(messages[0].body, u"one\r\n") << c.what;
    }
    EXPECT_EQ(messages.back().body, c.last_body) << c.what;
  }
}

// Real mail with the slips mail clients read past: each loads, with the
// text a reader sees.
TEST(MailFile, RealMailLoadsAsMailClientsReadIt) {
  const struct {
    const char* file;
    std::u16string subject, to, cc;
    std::u16string body_starts;
    BodyFormat format;
  } cases[] = {
      // To and Cc given twice (and once empty): the recipients of all.
      {"imaptools_double_fields.eml", u"double_fields", u"aa@aa.ru; bb@aa.ru",
       u"cc@aa.ru; dd@aa.ru", u"double_fields", BodyFormat::Html},
      // Quoted names folded across lines: one space where the fold was.
      {"imaptools_address_quoted_newlines.eml", u"Daily", u"My Name; Other Name",
       u"Third Name; Quoted Mailing List One; Quoted Mailing List Two", u"", BodyFormat::Plain},
      // No empty line before the body: the first line that is no field
      // starts it, the field-like line after it with it.
      {"mime4j_malformed_header_starts_body.eml", u"this is a subject", u"", u"",
       u"This is an invalid header\r\nAnotherHeader: is this an header", BodyFormat::Plain},
      // A line of one blank in place of the empty one.
      {"mime4j_bad_header_separator.eml", u"Simple Subject", u"bar@example.com",
       u"recipient1@example.com; recipient2@example.com; localrecipient",
       u"This is a very simple message", BodyFormat::Plain},
      // An attached message that starts with a "From " line: the rest loads.
      {"mail_rfc822_from_line.eml", u"test", u"foo@example.com", u"", u"", BodyFormat::Html},
      // Text of an unknown subtype is plain text.
      {"python_msg_37.eml", u"", u"", u"", u"Blah\r\n", BodyFormat::Plain},
      // Two Content-Types: the first counts, as every field's first does.
      {"mail_multiple_content_types.eml", u"Redacted", u"redacted@Enron.com", u"", u"foo\r\n",
       BodyFormat::Html},
      // A message cut short: the parts that are there.
      {"msgreader_truncated_multipart.eml", u"Object - subject", u"Müller Peter", u"Müller Peter",
       u"Test email ***", BodyFormat::Html},
  };
  for (const auto& c : cases) {
    ::testing::internal::CaptureStderr();
    const MailMessage m = LoadOne(RealMail(c.file));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << c.file;
    EXPECT_EQ(m.subject, c.subject) << c.file;
    EXPECT_EQ(m.to, c.to) << c.file;
    EXPECT_EQ(m.cc, c.cc) << c.file;
    EXPECT_TRUE(m.body.starts_with(c.body_starts)) << c.file << ": " << text::Utf16ToUtf8(m.body);
    EXPECT_EQ(SniffedFormat(m), c.format) << c.file;
  }
  // The text of an HTML body in its own charset, also where the part names
  // none but its <meta> does.
  const std::string meta =
      "Subject: x\nContent-Type: text/html\nContent-Transfer-Encoding: 8bit\n\n"
      "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=koi8-r\">"
      "</head><body>\xF0\xD2\xC9\xD7\xC5\xD4</body></html>\n";
  EXPECT_EQ(LoadOne(WriteTemp("meta.eml", meta)).body, u"Привет");
  // A bare "text" type, and no Content-Type at all.
  EXPECT_EQ(
      LoadOne(WriteTemp("bare.eml", "Subject: x\nContent-Type: text; charset=utf-8\n\nWörds\n"))
          .body,
      u"Wörds\r\n");
  EXPECT_EQ(LoadOne(WriteTemp("none.eml", "Subject: x\n\nWords\n")).body, u"Words\r\n");
  // Leading blank lines, and no header at all: a body.
  EXPECT_EQ(LoadOne(WriteTemp("blank.eml", "   \nSubject: x\n\nWords\n")).subject, u"x");
  EXPECT_EQ(LoadOne(WriteTemp("text.eml", "just some words\nno header\n")).body,
            u"just some words\r\nno header\r\n");
}

// Each recipient keeps its address; a repeated Reply-To gives the addresses
// of all of it; a draft saved with "X-Unsent: 1" has no sent time.
TEST(MailFile, RecipientsReplyToAndDrafts) {
  using V = std::vector<MailRecipient>;
  const MailMessage doubled = LoadOne(RealMail("imaptools_double_fields.eml"));
  EXPECT_EQ(doubled.to_recipients, (V{{u"aa@aa.ru", u"aa@aa.ru"}, {u"bb@aa.ru", u"bb@aa.ru"}}));
  EXPECT_EQ(doubled.reply_recipients, (V{{u"привет", u"foma1@company.ru"},
                                         {u"пока", u"petr1@company.ru"},
                                         {u"привет", u"foma2@company.ru"},
                                         {u"пока", u"petr2@company.ru"}}));
  EXPECT_EQ(doubled.sender_email_address, u"kaukinvk@yandex.ru");
  const MailMessage folded = LoadOne(RealMail("imaptools_address_quoted_newlines.eml"));
  EXPECT_EQ(folded.cc_recipients[1],
            (MailRecipient{u"Quoted Mailing List One", u"quoted-mailing-list-one@domain.com"}));

  const std::string draft =
      "From: Ann <ann@example.org>\nTo: Bob <bob@example.org>\nSubject: Plan\n"
      "Date: Mon, 21 Dec 2026 09:14:00 +0000\nX-Unsent: 1\nIn-Reply-To: <p@example.org>\n\nDraft\n";
  const MailMessage unsent = LoadOne(WriteTemp("draft.eml", draft));
  EXPECT_TRUE(unsent.unsent);
  EXPECT_FALSE(unsent.sent_on.has_value());
  EXPECT_EQ(unsent.in_reply_to, "<p@example.org>");
}

// Display names as mail clients read them: unfolded, decoded, and the
// mailbox kept whole when its name is not quoted as it must be.
TEST(MailFile, DisplayNamesAsMailClientsReadThem) {
  using V = std::vector<MailRecipient>;
  const struct {
    const char* to;
    V recipients;
  } cases[] = {
      {"ann@example.org Ann Smith <ann2@example.org>",
       {{u"ann@example.org Ann Smith", u"ann2@example.org"}}},
      {"John Doe john@example.com, Mary <mary@example.com>",
       {{u"John Doe", u"john@example.com"}, {u"Mary", u"mary@example.com"}}},
      {"tim@example.com concierge@example.com",  // side by side, no comma
       {{u"tim@example.com", u"tim@example.com"},
        {u"concierge@example.com", u"concierge@example.com"}}},
      {"\"Brandeburg,\n Jesse\" <jesse.brandeburg@intel.com>",
       {{u"Brandeburg, Jesse", u"jesse.brandeburg@intel.com"}}},
      // A long name in two encoded words folded across lines, the first
      // padless.
      {"=?UTF-8?B?0JDQu9C10LrRgdCw0L3QtNGAINCS0LvQsNC00LjQvNC40YDQvtCy0LjRhyDQmtGD?=\n"
       " =?UTF-8?B?0LfQvdC10YbQvtCyLdCf0LXRgtGA0L7Qsg==?= <ak@example.ru>",
       {{u"Александр Владимирович Кузнецов-Петров", u"ak@example.ru"}}},
      {"bob@example.org (Bob Jones), Group: a@b.example, c@d.example;",
       {{u"Bob Jones", u"bob@example.org"},
        {u"a@b.example", u"a@b.example"},
        {u"c@d.example", u"c@d.example"}}},
  };
  for (const auto& c : cases) {
    const std::string eml = std::string("From: x@example.org\nTo: ") + c.to + "\nSubject: s\n\nb\n";
    EXPECT_EQ(LoadOne(WriteTemp("names.eml", eml)).to_recipients, c.recipients) << c.to;
  }
}

// A message of an mbox that cannot be read is left out, said once by its
// number, and the others keep theirs.
TEST(MailFile, ADamagedMessageOfAFolderCostsOnlyItself) {
  const std::string mbox =
      WriteTemp("damaged_middle.mbox", std::string("From a\nSubject: one\n\nx\n\nFrom b\n\x89PNG") +
                                           '\0' + "\n\nFrom c\nSubject: three\n\nx\n");
  std::vector<std::u16string> subjects;
  std::vector<std::string> damaged;
  ForEachMailMessage(
      mbox, [&](MailMessage&& m) { subjects.push_back(m.subject); },
      [&](std::size_t number, const MailFileError& error) {
        damaged.push_back(std::to_string(number) + " " + error.what());
      });
  EXPECT_EQ(subjects, (std::vector<std::u16string>{u"one", u"three"}));
  EXPECT_EQ(damaged,
            std::vector<std::string>{"2 " + mbox + ": message 2: not an Internet message"});
  // Without a place to say it, the damaged message fails the folder.
  EXPECT_EQ(LoadError(mbox), mbox + ": message 2: not an Internet message");
}

// What no reader can use is refused: every failure names the file and says
// what is wrong; nothing a library logs reaches standard error.
TEST(MailFile, DamagedAndUnreadableFilesNameTheFileAndTheCause) {
  const std::string msg = testing::ReadBytes(testing::SharedMessage("poi_53784_succeeds.msg"));
  const std::string binary = std::string("\xFF\xD8\xFF\xE0\0\x10JFIF", 10);
  struct {
    std::string path;
    std::string error;  // what() starts with it
  } const cases[] = {
      {WriteTemp("empty.eml", ""), WriteTemp("empty.eml", "") + ": not an Internet message"},
      {WriteTemp("blanks.eml", " \n\n\t\n"),
       WriteTemp("blanks.eml", " \n\n\t\n") + ": not an Internet message"},
      {WriteTemp("binary.eml", binary),
       WriteTemp("binary.eml", binary) + ": not an Internet message"},
      // Former fault: said to be no mbox file, though it starts as one.
      {WriteTemp("from_only.mbox", "From a\n"),
       WriteTemp("from_only.mbox", "From a\n") + ": message 1: not an Internet message"},
      {WriteTemp("cut.msg", msg.substr(0, 8192)),
       WriteTemp("cut.msg", msg.substr(0, 8192)) + ": damaged compound file: "},
      {WriteTemp("no_message.msg", vantry::testing::MinimalCompoundFile()),
       WriteTemp("no_message.msg", vantry::testing::MinimalCompoundFile()) +
           ": not an Outlook message (it has no property stream)"},
      {Fixture("no-such-file.eml"), Fixture("no-such-file.eml") + ": No such file or directory"},
      {std::string(VANTRY_SOURCE_DIR) + "/tests",
       std::string(VANTRY_SOURCE_DIR) + "/tests: a folder that is no Maildir"},
  };
  for (const auto& c : cases) {
    ::testing::internal::CaptureStderr();
    const std::string error = LoadError(c.path);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << c.path;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

std::string Repeated(const std::string& text, std::size_t times) {
  std::string out;
  out.reserve(text.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

// Former fault: a message of a few megabytes that was all header lines or
// empty parts took gigabytes in the parser (some 600 bytes a header line,
// over a kilobyte a part). Past 100,000 of them it is refused; a body's
// lines never count, whatever they look like.
TEST(MailFile, TooManyHeaderLinesOrPartsAreRefusedBeforeParsing) {
  constexpr std::size_t kPast = 100'001;
  const std::string multipart = "Subject: x\nContent-Type: multipart/mixed;\n boundary=\"b\"\n\n";
  const std::string refused = ": more than 100000 header lines and parts";
  const struct {
    const char* name;
    std::string text;
    std::string error;  // what() after the path; "" when it loads
  } cases[] = {
      {"headers.eml", "Subject: x\n" + Repeated("A: b\n", kPast) + "\nbody\n", refused},
      {"parts.eml", multipart + Repeated("--b\n\nx\n", kPast) + "--b--\n", refused},
      // Forms of Content-Type that the parser reads as well.
      {"spaced.eml",
       "Subject: x\nContent-Type : multipart/mixed; boundary=b\n\n" +
           Repeated("--b\n\nx\n", kPast),
       refused},
      {"encoded.eml",
       "Subject: x\nContent-Type: multipart/mixed; boundary=\"=?utf-8?q?b?=\"\n\n" +
           Repeated("--b\n\nx\n", kPast),
       refused},
      {"attached.eml",
       multipart + "--b\nContent-Type: message/rfc822\n\n" + Repeated("A: b\n", kPast) +
           "\nx\n--b--\n",
       refused},
      {"second.mbox",
       "From a\nSubject: one\n\nbody\n\nFrom b\n" + Repeated("A: b\n", kPast) + "\nx\n",
       ": message 2" + refused},
      // Body lines that look like headers or boundaries: a patch, a text.
      {"patch.eml",
       multipart + "--b\nContent-Type: text/plain\n\n" +
           Repeated("--- a/f\n+++ b/f\nA: b\n--bb\n", kPast / 4) + "--b--\n",
       ""},
      {"dashes.eml", "Subject: x\n\n" + Repeated("-- \nA: b\n", kPast), ""},
  };
  for (const auto& c : cases) {
    const std::string path = WriteTemp(c.name, c.text);
    EXPECT_EQ(LoadError(path), c.error.empty() ? "" : path + c.error) << c.name;
  }
}

TEST(MailFile, LocalTimeOfAMoment) {
  EXPECT_NEAR(*LocalDateFromUnixTime(0), UtcDate(1970, 1, 1, 0, 0, 0), 1e-9);
  setenv("TZ", "XST-2", 1);  // two hours east of UTC
  tzset();
  EXPECT_NEAR(*LocalDateFromUnixTime(1766308440), UtcDate(2025, 12, 21, 11, 14, 0), 1e-6);
  setenv("TZ", "UTC", 1);
  tzset();
  EXPECT_FALSE(LocalDateFromUnixTime(-70000000000).has_value());
  EXPECT_FALSE(LocalDateFromUnixTime(300000000000).has_value());
}

}  // namespace
}  // namespace vantry::outlook
