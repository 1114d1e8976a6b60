// The module's ANSI conversions in the Windows build follow the system's ANSI
// code page. The program runs twice (tests/windows/CMakeLists.txt): in Wine's
// default locale (Windows-1252) and in a Russian one (Windows-1251), where
// Cyrillic letters are letters of the code page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/text/string_convert.h"
#include "quote/quote_prefix.h"
#include "windows/windows_sdk.h"

namespace vantry::text {
namespace {

struct CodePageCase {
  UINT code_page;
  std::u16string from_c0_e9;  // the text of the bytes C0 E9
  std::string house;          // u"Дом" in the code page, "???" when it lacks it
  bool house_lossy;
  std::size_t cyrillic_initials_end;  // End of the prefix of u"ИП> text"
};

const CodePageCase* CaseForThisSystem() {
  static const CodePageCase kCases[] = {
      {1252, u"\u00C0\u00E9", "???", true, 0},
      {1251, u"\u0410\u0439", "\xC4\xEE\xEC", false, 4},
  };
  for (const CodePageCase& c : kCases) {
    if (c.code_page == GetACP()) return &c;
  }
  return nullptr;
}

TEST(AnsiCodePage, FollowsTheSystemsCodePage) {
  // The run names the code page its locale must give, so that a locale Wine
  // did not take cannot pass for the other case.
  if (const char* expected = std::getenv("VANTRY_EXPECTED_ACP")) {
    ASSERT_EQ(GetACP(), static_cast<UINT>(std::atoi(expected)));
  }
  const CodePageCase* c = CaseForThisSystem();
  ASSERT_NE(c, nullptr) << "no case for the ANSI code page " << GetACP();

  EXPECT_EQ(AnsiToUtf16("\xC0\xE9"), c->from_c0_e9);
  bool lossy = false;
  EXPECT_EQ(Utf16ToAnsi(u"\u0414\u043E\u043C", &lossy), c->house);
  EXPECT_EQ(lossy, c->house_lossy);
  EXPECT_EQ(Utf16ToUtf8(AnsiToUtf16(Utf16ToAnsi(u"caf\u00E9 > x"))),
            c->code_page == 1252 ? "caf\xC3\xA9 > x" : "caf? > x");

  // Initials in the code page's letters are initials; others end the prefix.
  quote::QuotePrefix prefix = quote::FindQuotePrefix(u"\u0418\u041F> text", ">", 3);
  EXPECT_EQ(prefix.End, c->cyrillic_initials_end);
}

TEST(AnsiCodePage, NoBestFitMapping) {
  // "Ā" is in neither code page; the system's best fit would make it "A".
  bool lossy = false;
  EXPECT_EQ(Utf16ToAnsi(u"\u0100!", &lossy), "?!");
  EXPECT_TRUE(lossy);
  EXPECT_EQ(Utf16ToAnsi(u"", &lossy), "");
  EXPECT_FALSE(lossy);
}

}  // namespace
}  // namespace vantry::text
