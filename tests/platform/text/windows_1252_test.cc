#include "platform/text/windows_1252.h"

#include <gtest/gtest.h>

#include "platform/text/code_page.h"
#include "platform/text/string_convert.h"

namespace vantry::text {
namespace {

TEST(Windows1252, EveryByteRoundTrips) {
  for (int b = 0; b < 256; ++b) {
    char16_t wide = AnsiByteToWide(static_cast<unsigned char>(b));
    EXPECT_EQ(WideToAnsiByte(wide), b) << "byte " << b;
  }
}

TEST(Windows1252, TypographicBytes) {
  EXPECT_EQ(AnsiByteToWide(0x80), u'\u20AC');
  EXPECT_EQ(AnsiByteToWide(0x93), u'\u201C');
  EXPECT_EQ(AnsiByteToWide(0x9F), u'\u0178');
  EXPECT_EQ(AnsiByteToWide(0xE9), u'\u00E9');
  // The five undefined bytes stand for the C1 controls of the same value.
  for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) EXPECT_EQ(AnsiByteToWide(b), b);
}

TEST(Windows1252, CharactersTheCodePageLacks) {
  EXPECT_EQ(WideToAnsiByte(u'\u0080'), -1);  // a C1 control that 0x80 does not stand for
  EXPECT_EQ(WideToAnsiByte(u'\u0100'), -1);
  EXPECT_EQ(WideToAnsiByte(u'\u4E2D'), -1);
  EXPECT_EQ(WideToAnsiByte(u'\xD83D'), -1);
}

TEST(IsCharAlphaNumericA, FollowsTheCodePage) {
  struct Case {
    unsigned char byte;
    bool alphanumeric;
  };
  const Case cases[] = {
      {'a', true},  {'Z', true},  {'0', true},  {'9', true},  {' ', false}, {'>', false},
      {':', false}, {'_', false}, {0xE9, true},  // é
      {0xC0, true},  // À
      {0xFF, true},  // ÿ
      {0xD7, false},  // ×
      {0xF7, false},  // ÷
      {0x8A, true},  // Š
      {0x9C, true},  // œ
      {0x80, false},  // €
      {0x93, false},  // “
      {0xA0, false},  // no-break space
      {0xAB, false},  // «
      {0xB2, true},  // ²
      {0xBD, false},  // ½
      {0x81, false}, {0x8D, false}, {0x8F, false}, {0x90, false}, {0x9D, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsCharAlphaNumericA(static_cast<CHAR>(c.byte)) != FALSE, c.alphanumeric)
        << "byte 0x" << std::hex << int{c.byte};
  }
}

TEST(IsWideAnsiAlphaNumeric, ConvertsThroughTheCodePage) {
  EXPECT_TRUE(IsWideAnsiAlphaNumeric(u'é'));
  EXPECT_TRUE(IsWideAnsiAlphaNumeric(u'\u0160'));  // Š, byte 0x8A
  EXPECT_FALSE(IsWideAnsiAlphaNumeric(u'\u0100'));  // Ā becomes "?"
  EXPECT_FALSE(IsWideAnsiAlphaNumeric(u'\u0416'));  // Ж
  EXPECT_FALSE(IsWideAnsiAlphaNumeric(u'\u0081'));
}

TEST(StringConvert, AnsiAndUtf16) {
  EXPECT_EQ(AnsiToUtf16("caf\xE9 \x80"), u"café €");
  bool lossy = true;
  EXPECT_EQ(Utf16ToAnsi(u"café", &lossy), "caf\xE9");
  EXPECT_FALSE(lossy);
  EXPECT_EQ(Utf16ToAnsi(u"Ā\U0001F600!", &lossy), "?\?!");
  EXPECT_TRUE(lossy);
}

TEST(StringConvert, Utf8) {
  EXPECT_EQ(Utf8ToUtf16("caf\xC3\xA9 \xF0\x9F\x98\x80"), std::u16string(u"café \U0001F600"));
  EXPECT_EQ(Utf16ToUtf8(u"café \U0001F600"), "caf\xC3\xA9 \xF0\x9F\x98\x80");
  for (const char* bad : {"\xFF", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                          "\xC3", "a\x80"}) {
    EXPECT_EQ(Utf8ToUtf16(bad), std::nullopt) << bad;
  }
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace vantry::text
