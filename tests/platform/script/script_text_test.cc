#include "platform/script/script_text.h"

#include <gtest/gtest.h>

namespace vantry::script {
namespace {

TEST(ScriptText, EveryCodeUnitRoundTrips) {
  const std::u16string cases[] = {u"", u"plain", u"\u00e9\u0800\uffff", u"\U0001F600",
                                  u"\xD800 lone \xDFFF", std::u16string(u"a\0b", 3)};
  for (const std::u16string& text : cases) {
    EXPECT_EQ(Cesu8ToUtf16(Utf16ToCesu8(text)), text);
  }
  EXPECT_EQ(Utf16ToCesu8(u"\U0001F600"), "\xED\xA0\xBD\xED\xB8\x80");
}

TEST(ScriptText, FourByteFormsBecomePairsAndJunkBecomesReplacement) {
  EXPECT_EQ(Cesu8ToUtf16("\xF0\x9F\x98\x80"), u"\U0001F600");
  EXPECT_EQ(Cesu8ToUtf16("a\xFF" "b"), u"a\uFFFDb");
  EXPECT_EQ(Cesu8ToUtf16("\xE2\x82"), u"\uFFFD\uFFFD");
  EXPECT_EQ(Cesu8ToUtf16("\xF7\xBF\xBF\xBF"), u"\uFFFD\uFFFD\uFFFD\uFFFD");  // past U+10FFFF
}

}  // namespace
}  // namespace vantry::script
