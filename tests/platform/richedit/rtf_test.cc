// The RTF writer and reader: what the writer produces, that the reader reads
// it back exactly, and how the reader copes with RTF from elsewhere.
#include <gtest/gtest.h>

#include <string>

#include "platform/richedit/rtf_reader.h"
#include "platform/richedit/rtf_writer.h"
#include "platform/richedit/text_story.h"

namespace vantry::richedit {
namespace {

CharFormat Format(std::u16string face, LONG twips, LONG color) {
  return CharFormat{std::move(face), twips, color};
}

TEST(RtfWriterTest, WritesTablesFormatsAndEscapes) {
  RichText text;
  text.Append(u"a\\b{c}\t\u00e9\u0100\r", Format(u"Courier New", 200, RGB(255, 0, 0)));
  text.Append(u"x", Format(u"Arial", 180, kAutoColor));
  std::string rtf = WriteRtf(text);
  EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u);
  EXPECT_NE(
      rtf.find("{\\fonttbl{\\f0\\fnil\\fcharset0 Courier New;}{\\f1\\fnil\\fcharset0 Arial;}}"),
      std::string::npos);
  EXPECT_NE(rtf.find("{\\colortbl ;\\red255\\green0\\blue0;}"), std::string::npos);
  EXPECT_NE(rtf.find("\\f0\\fs20\\cf1 a\\\\b\\{c\\}\\tab \\'e9\\u256?\\par"), std::string::npos);
  EXPECT_NE(rtf.find("\\f1\\fs18\\cf0 x}"), std::string::npos);
  for (char c : rtf) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
}

TEST(RtfRoundTripTest, KeepsTextFontsSizesAndColours) {
  RichText text;
  text.Append(u"> quoted {braces} \\ and caf\u00e9\r", Format(u"Courier New", 200, RGB(0, 0, 139)));
  text.Append(u"plain \u20ac \U0001F600 text", Format(u"Times New Roman", 240, kAutoColor));
  text.Append(u"\r\r", Format(u"Arial", 170, RGB(1, 2, 3)));
  RichText back = ReadRtf(WriteRtf(text), DefaultCharFormat());
  EXPECT_EQ(back.text, text.text);
  ASSERT_EQ(back.runs.size(), text.runs.size());
  for (std::size_t i = 0; i < text.runs.size(); ++i) {
    EXPECT_EQ(back.runs[i].length, text.runs[i].length);
    EXPECT_EQ(back.runs[i].format, text.runs[i].format) << i;
  }
}

TEST(RtfReaderTest, ReadsRtfFromElsewhere) {
  struct Case {
    const char* name;
    std::string rtf;
    std::u16string text;
  };
  const Case cases[] = {
      {"unknown words and destinations", "{\\rtf1\\ansi{\\*\\generator X;}{\\info{\\title T}}"
                                         "\\viewkind4\\b bold\\b0  text\\par}",
       u"bold text\r"},
      {"hex bytes", "{\\rtf1 caf\\'e9 \\'80}", u"caf\u00e9 \u20ac"},
      {"unicode with fallback", "{\\rtf1\\uc1\\u8364?\\u-10179?\\u-8704?x}", u"\u20ac\U0001F600x"},
      {"longer fallback", "{\\rtf1\\uc2\\u8364\\'80\\'80y}", u"\u20acy"},
      {"groups restore", "{\\rtf1 a{\\fs40 b}c}", u"abc"},
      {"symbols", "{\\rtf1 \\{\\}\\\\\\~\\emdash\\lquote\\tab}", u"{}\\\u00a0\u2014\u2018\t"},
      {"line breaks", "{\\rtf1 a\\line b\\\r\nc\r\nd}", u"a\rb\rcd"},
      {"binary data", "{\\rtf1 a{\\pict\\bin4 }}}}}b}", u"ab"},
      {"text after the end", "{\\rtf1 a}b", u"a"},
      {"unclosed", "{\\rtf1 a{b", u"ab"},
      {"field result kept", "{\\rtf1{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt link}}}", u"link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadRtf(c.rtf, DefaultCharFormat()).text, c.text);
  }
}

TEST(RtfReaderTest, FormatsFromTablesAndPlain) {
  std::string rtf =
      "{\\rtf1\\deff1{\\fonttbl{\\f0 Courier New;}{\\f1\\fswiss Verdana;}}"
      "{\\colortbl;\\red0\\green128\\blue0;}"
      "a\\f0\\fs30\\cf1 b\\plain c\\fs50\\cf9 d}";
  RichText text = ReadRtf(rtf, DefaultCharFormat());
  ASSERT_EQ(text.text, u"abcd");
  ASSERT_EQ(text.runs.size(), 4u);
  EXPECT_EQ(text.runs[0].format.face, u"Verdana");
  EXPECT_EQ(text.runs[1].format, Format(u"Courier New", 300, RGB(0, 128, 0)));
  EXPECT_EQ(text.runs[2].format, Format(u"Verdana", DefaultCharFormat().twips, kAutoColor));
  EXPECT_EQ(text.runs[3].format.color, kAutoColor);  // an index past the table
}

// Text in the code page that the RTF names: the document's \ansicpg, or a
// font's \fcharset (as Word and Outlook write Chinese, Japanese, Cyrillic
// mail), double-byte characters whose trail byte may stand as it is.
TEST(RtfReaderTest, TextInTheCodePageTheRtfNames) {
  const struct {
    const char* rtf;
    std::u16string text;
  } cases[] = {
      {"{\\rtf1\\ansi\\ansicpg950 \\'a4\\'a4\\'a4\\'e5\\'a1\\'41}", u"中文，"},
      {"{\\rtf1\\ansi\\ansicpg950 \\'a5\\'58\\'b0\\'5c \\'a4@}",
       u"出豹 一"},  // \\'a4@: a trail byte as it is
      {"{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
       "{\\f1\\fnil\\fcharset136 PMingLiU;}}\\f0 caf\\'e9 \\f1 \\'b0\\'b5\\f0 \\'e9}",
       u"café 做é"},
      {"{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\froman\\fcharset204 Times;}}\\f0 "
       "\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}",
       u"Привет"},
      {"{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0\\'82\\'a2}", u"あい"},
      // \u and its fallback bytes, and a lead byte that a control word cuts.
      {"{\\rtf1\\ansi\\ansicpg950\\uc2 \\u20013\\'a4\\'a4 \\'a4\\par x}", u"中 \rx"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadRtf(c.rtf, DefaultCharFormat()).text, c.text) << c.rtf;
  }
}

TEST(RtfReaderTest, DeepNestingIsBounded) {
  std::string rtf = "{\\rtf1 a";
  for (int i = 0; i < 100000; ++i) rtf += '{';
  rtf += "deep";
  for (int i = 0; i < 100000; ++i) rtf += '}';
  rtf += "b}";
  EXPECT_EQ(ReadRtf(rtf, DefaultCharFormat()).text, u"ab");
}

TEST(RtfReaderTest, TellsRtfFromText) {
  EXPECT_TRUE(IsRtf("{\\rtf1 x}"));
  EXPECT_TRUE(IsRtf("{\\urtf1 x}"));
  EXPECT_FALSE(IsRtf(" {\\rtf1"));
  EXPECT_FALSE(IsRtf("{\\rt"));
}

}  // namespace
}  // namespace vantry::richedit
