#include "cli/io/property_file.h"

#include <gtest/gtest.h>

#include "cli/command.h"
#include "cli/io/text_io.h"
#include "platform/text/string_convert.h"

namespace vantry::cli {
namespace {

std::u16string ReadText(std::u16string_view file) {
  const std::vector<PropertyLine> lines = ReadPropertyFile(file, "item.txt");
  EXPECT_EQ(lines.size(), 1u) << text::Utf16ToUtf8(file);
  if (lines.size() != 1) return u"<not one property>";
  EXPECT_EQ(lines[0].name, u"Body");
  const std::u16string* text = std::get_if<std::u16string>(&lines[0].value);
  return text != nullptr ? *text : u"<a date>";
}

// Whatever is written reads back as the same text, from the file as written
// and from the same file with CR LF line ends; and nothing written puts a
// control character on a terminal.
TEST(PropertyFile, EveryTextRoundTrips) {
  const std::u16string texts[] = {
      u"",
      u"plain words",
      u"  blanks at both ends  ",
      u"\tleading tab",
      u"back\\slash, \\n and \\u0041 as typed, C:\\users\\new",
      u"2026-12-21",
      u"2026-12-21T09:14:00",
      u"a = b <<END and # not a comment",
      u"two\r\nlines",
      u"ends with a break\r\n",
      u"\r\n",
      u"\r\n\r\nblank lines first",
      u"END\r\nthe end word as a line\r\nEND1\r\n",
      u"trailing blanks on lines  \r\n  \r\nkept",
      u"lone\rcarriage return",
      u"lone\nline feed\r\nand a pair",
      u"\x1B[31mescape sequence\x1B[0m\r\nline two",
      std::u16string(u"nul\0inside", 10),
      u"C1 \u0085 and DEL \x7F",
      u"lone surrogates \xD800 x \xDC00",
      u"Grüße, Привет, 😀 \u2028",
  };
  for (const std::u16string& text : texts) {
    const std::u16string file = WriteTextProperty(u"Body", text);
    EXPECT_EQ(ReadText(file), text) << text::Utf16ToUtf8(file);
    EXPECT_EQ(ReadText(UnixToCrLf(file)), text) << text::Utf16ToUtf8(file);
    for (const char16_t c : file) {
      EXPECT_FALSE((c < 0x20 && c != u'\n' && c != u'\t') || c == 0x7F || (c >= 0x80 && c <= 0x9F))
          << text::Utf16ToUtf8(file);
    }
  }
}

TEST(PropertyFile, FormsWritten) {
  EXPECT_EQ(WriteTextProperty(u"Subject", u"Lunch"), u"Subject = Lunch\n");
  EXPECT_EQ(WriteTextProperty(u"CC", u""), u"CC =\n");
  EXPECT_EQ(WriteTextProperty(u"Subject", u" 2026-12-21"), u"Subject = \\u00202026-12-21\n");
  EXPECT_EQ(WriteTextProperty(u"Subject", u"2026-12-21"), u"Subject = \\u0032026-12-21\n");
  EXPECT_EQ(WriteTextProperty(u"Body", u"Hi,\r\n> quoted\r\n"), u"Body <<END\nHi,\n> quoted\n\nEND\n");
  EXPECT_EQ(WriteTextProperty(u"Body", u"a\r\nEND"), u"Body <<END1\na\nEND\nEND1\n");
  EXPECT_EQ(WriteTextProperty(u"Body", u"a\r\nb\rc"), u"Body = a\\nb\\u000Dc\n");
  EXPECT_EQ(WriteDateProperty(u"SentOn", 46377.384722222), u"SentOn = 2026-12-21T09:14:00\n");
}

TEST(PropertyFile, ReadsDatesTextsAndLines) {
  const std::vector<PropertyLine> lines = ReadPropertyFile(
      u"# a comment\r\n"
      u"\n"
      u"  SentOn =  2026-12-21T09:14:00  \n"
      u"Subject=Lunch\n"
      u"Body <<EOT\n"
      u"  kept as it is  \n"
      u"EOT is only the end when alone\n"
      u"EOT\n"
      u"After = \\tx\n",
      "item.txt");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].name, u"SentOn");
  EXPECT_NEAR(std::get<DATE>(lines[0].value), 46377.384722222, 1e-6);
  EXPECT_EQ(std::get<std::u16string>(lines[1].value), u"Lunch");
  EXPECT_EQ(std::get<std::u16string>(lines[2].value),
            u"  kept as it is  \r\nEOT is only the end when alone");
  EXPECT_EQ(std::get<std::u16string>(lines[3].value), u"\tx");
}

TEST(PropertyFile, ErrorsNameTheFileAndLine) {
  const struct {
    std::u16string text;
    std::string error;
  } cases[] = {
      {u"Subject = a\nno equals sign\n", "item.txt:2: expected \"Name = value\""},
      {u"= value\n", "item.txt:1: expected \"Name = value\""},
      {u"\nBody <<END\nline\nEN D\n", "item.txt:2: no line \"END\" ends the value of Body"},
      {u"Body <<two words\n", "item.txt:1: expected \"Name <<WORD\""},
      {u" <<END\nEND\n", "item.txt:1: expected \"Name <<WORD\""},
  };
  for (const auto& c : cases) {
    try {
      ReadPropertyFile(c.text, "item.txt");
      ADD_FAILURE() << c.error;
    } catch (const CommandError& e) {
      EXPECT_EQ(e.what(), c.error);
    }
  }
}

}  // namespace
}  // namespace vantry::cli
