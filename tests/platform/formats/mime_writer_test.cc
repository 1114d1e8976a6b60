// The Internet message writer, read back with the reader: what goes in comes
// out, in a form that mail carries.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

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

// The header section's encoded words, each decoded alone, and whether
// another encoded word follows it with only blanks and line breaks between.
struct WrittenWord {
  std::string word;
  std::string bytes;
  bool followed = false;
};

std::vector<WrittenWord> EncodedWordsOf(const std::string& bytes) {
  const std::string header = bytes.substr(0, bytes.find("\n\n"));
  static const std::regex kWord(R"(=\?UTF-8\?([BQ])\?([^?]*)\?=(\s+(?==\?))?)");
  static const std::string kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::vector<WrittenWord> words;
  for (std::sregex_iterator it(header.begin(), header.end(), kWord), end; it != end; ++it) {
    WrittenWord word{(*it)[0].str().substr(0, (*it)[0].str().find("?=") + 2), "",
                     (*it)[3].matched};
    const std::string text = (*it)[2].str();
    if ((*it)[1] == "B") {
      unsigned bits = 0;
      int count = 0;
      for (char c : text) {
        if (c == '=') break;
        bits = bits << 6 | static_cast<unsigned>(kAlphabet.find(c));
        if ((count += 6) >= 8) word.bytes += static_cast<char>(bits >> (count -= 8) & 0xff);
      }
    } else {
      for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '=') {
          word.bytes += text[i];
          continue;
        }
        word.bytes += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
        i += 2;
      }
    }
    words.push_back(word);
  }
  return words;
}

std::string Repeat(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Whole UTF-8 characters only: no word starts or ends inside one.
bool WholeCharacters(const std::string& bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const std::size_t length = lead < 0x80   ? 1
                               : lead >= 0xf0 ? 4
                               : lead >= 0xe0 ? 3
                               : lead >= 0xc0 ? 2
                                              : 0;
    if (length == 0 || i + length > bytes.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xc0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

// Any text in the subject and the names comes back whole, in encoded words
// that any reader takes apart alone: at most 75 characters, whole
// characters, and no padding but in the last of a run (GMime's decoder loses
// the words behind one that has it).
TEST(MimeWriter, HeaderTextsOfAnyKindReadBackWhole) {
  const struct {
    const char* what;
    std::string subject;
    std::string name;
  } cases[] = {
      {"Cyrillic words",
       "RE: Автоматический ответ подсистемы обмена данными ФГУП \"Почта России\".",
       "Андрей Владимирович Кузнецов-Петров"},
      {"one long word of two-byte characters", "RE: " + std::string(60, 'x') + " " + Repeat("Ж", 70),
       "Jürgen"},
      {"three- and four-byte characters", Repeat("漢字", 30) + Repeat("😀", 12), "😀 Ann"},
      {"a character that allows no padless cut", "a" + Repeat("漢", 40), "b" + Repeat("字", 20)},
      {"text that looks like an encoded word", "=?UTF-8?B?YWI=?= and ?= stay",
       "=?UTF-8?Q?x?="},
      {"ASCII specials in a name", "Lunch", "Okafor, Sam \"the \\ man\""},
      {"blanks and a tab inside", "  two  spaces\tand a tab ", "Ann  Smith"},
  };
  for (const auto& c : cases) {
    MimeDraft draft = Reply("text\n");
    draft.subject = c.subject;
    draft.from = {{c.name, "sender@example.com"}};
    draft.to = {{c.name, "to@example.com"}, {"", "bare@example.com"}, {c.name, "again@example.com"}};
    const std::string bytes = Write(draft);
    const MimeMessage message = ReadMail(bytes);
    // A reader trims the blanks around an unstructured value.
    const std::size_t first = c.subject.find_first_not_of(" \t");
    const std::size_t last = c.subject.find_last_not_of(" \t");
    EXPECT_EQ(message.subject, c.subject.substr(first, last - first + 1)) << c.what;
    ASSERT_EQ(message.from.size(), 1u) << c.what;
    EXPECT_EQ(message.from[0].name, c.name) << c.what;
    ASSERT_EQ(message.to.size(), 3u) << c.what;
    EXPECT_EQ(message.to[0].name, c.name) << c.what;
    EXPECT_EQ(message.to[1].address, "bare@example.com") << c.what;
    EXPECT_EQ(message.to[2].name, c.name) << c.what;
    EXPECT_EQ(message.to[2].address, "again@example.com") << c.what;
    EXPECT_TRUE(FitsMail(bytes)) << bytes;
    for (const WrittenWord& word : EncodedWordsOf(bytes)) {
      EXPECT_LE(word.word.size(), 75u) << c.what << ": " << word.word;
      EXPECT_TRUE(WholeCharacters(word.bytes)) << c.what << ": " << word.word;
      if (word.followed) {
        EXPECT_FALSE(word.word.ends_with("=?=")) << c.what << ": " << word.word;
      }
    }
    std::istringstream lines(bytes.substr(0, bytes.find("\n\n")));
    for (std::string line; std::getline(lines, line);) {
      EXPECT_LE(line.size(), 76u) << c.what << ": " << line;
    }
  }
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
