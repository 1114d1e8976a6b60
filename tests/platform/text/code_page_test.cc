#include "platform/text/code_page.h"

#include <gtest/gtest.h>

#include "platform/base/last_error.h"

namespace {

TEST(MultiByteToWideChar, AnsiCodePage) {
  WCHAR buffer[8] = {};
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "a\xE9\x80", 3, buffer, 8), 3);
  EXPECT_EQ(buffer[0], u'a');
  EXPECT_EQ(buffer[1], u'é');
  EXPECT_EQ(buffer[2], u'€');
}

TEST(MultiByteToWideChar, SizeQueryAndTerminator) {
  // -1: the terminating NUL is converted and counted.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, nullptr, 0), 4);
  WCHAR buffer[4] = {u'x', u'x', u'x', u'x'};
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, buffer, 4), 4);
  EXPECT_EQ(buffer[3], u'\0');
}

TEST(MultiByteToWideChar, Errors) {
  WCHAR buffer[2];
  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 3, buffer, 2), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 0, buffer, 2), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, nullptr, 3, buffer, 2), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(MultiByteToWideChar(12345, 0, "a", 1, buffer, 2), 0);  // no such code page
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(MultiByteToWideChar, Utf8StrictAndReplacing) {
  WCHAR buffer[4];
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\xFF", 2, buffer, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "a\xFF", 2, buffer, 4), 2);
  EXPECT_EQ(buffer[1], u'\xFFFD');
}

// The code pages that RTF and Outlook files name, and their lead bytes.
TEST(MultiByteToWideChar, OtherCodePages) {
  const struct {
    UINT code_page;
    std::string bytes;
    std::u16string text;
  } cases[] = {
      {950, "\xA4\xA4\xA4\xE5", u"中文"},  // Big5
      {932, "\x82\xA0\x82\xA2", u"あい"},  // Shift JIS
      {936, "\xD6\xD0", u"中"},            // GBK
      {1251, "\xCF\xF0\xE8", u"При"},
      {950, "\xA4", u"\uFFFD"},  // a lead byte without its trail byte
  };
  for (const auto& c : cases) {
    WCHAR out[16];
    const int n = MultiByteToWideChar(c.code_page, 0, c.bytes.data(),
                                      static_cast<int>(c.bytes.size()), out, 16);
    EXPECT_EQ(std::u16string(out, static_cast<std::size_t>(n)), c.text) << c.code_page;
  }
  WCHAR out[4];
  EXPECT_EQ(MultiByteToWideChar(950, MB_ERR_INVALID_CHARS, "\xA4", 1, out, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
  EXPECT_EQ(MultiByteToWideChar(12345, 0, "a", 1, out, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

  EXPECT_TRUE(IsDBCSLeadByteEx(950, 0xA4));
  EXPECT_FALSE(IsDBCSLeadByteEx(950, 0x40));
  EXPECT_TRUE(IsDBCSLeadByteEx(932, 0x82));
  EXPECT_FALSE(IsDBCSLeadByteEx(932, 0xA4));  // a half-width katakana
  EXPECT_FALSE(IsDBCSLeadByteEx(1252, 0xE9));
}

TEST(WideCharToMultiByte, DefaultCharacterForWhatTheCodePageLacks) {
  char buffer[8] = {};
  BOOL used = FALSE;
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"é€", 2, buffer, 8, nullptr, &used), 2);
  EXPECT_EQ(std::string(buffer, 2), "\xE9\x80");
  EXPECT_FALSE(used);
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"aĀ", 2, buffer, 8, nullptr, &used), 2);
  EXPECT_EQ(std::string(buffer, 2), "a?");
  EXPECT_TRUE(used);
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"Ā", 1, buffer, 8, "#", &used), 1);
  EXPECT_EQ(buffer[0], '#');
}

TEST(WideCharToMultiByte, SizesAndErrors) {
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"abc", -1, nullptr, 0, nullptr, nullptr), 4);
  char small[2];
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"abc", 3, small, 2, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  BOOL used;
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"a", 1, small, 2, nullptr, &used), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  const WCHAR lone[] = {u'\xDC00'};
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, lone, 1, small, 2, nullptr, nullptr),
            0);
  EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
}

}  // namespace
