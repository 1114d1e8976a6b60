#include "cli/io/line_ends.h"

#include <gtest/gtest.h>

#include <string>

namespace vantry::cli {
namespace {

std::u16string ToLineFeeds(std::u16string text, bool& after_cr) {
  text.resize(LineEndsToLineFeeds(text.data(), text.size(), after_cr));
  return text;
}

TEST(LineEndsToLineFeeds, EveryLineEndBecomesOneLineFeed) {
  const struct {
    std::u16string in;
    std::u16string out;
  } cases[] = {
      {u"", u""},          {u"a\nb\n", u"a\nb\n"},     {u"a\r\nb\r\n", u"a\nb\n"},
      {u"a\rb\r", u"a\nb\n"}, {u"\r\r\n\n\r", u"\n\n\n\n"}, {u"\n\r", u"\n\n"},
  };
  for (const auto& c : cases) {
    bool after_cr = false;
    EXPECT_EQ(ToLineFeeds(c.in, after_cr), c.out);
  }
  // A carriage return at every position of the fast paths.
  for (std::size_t at = 0; at < 40; ++at) {
    std::u16string in(40, u'a');
    in[at] = u'\r';
    std::u16string expected = in;
    expected[at] = u'\n';
    if (at + 1 < in.size()) {
      in[at + 1] = u'\n';
      expected.erase(at + 1, 1);
    }
    bool after_cr = false;
    EXPECT_EQ(ToLineFeeds(in, after_cr), expected) << at;
  }
}

TEST(LineEndsToLineFeeds, APairCutBetweenTwoBlocksIsOneLineEnd) {
  bool after_cr = false;
  EXPECT_EQ(ToLineFeeds(u"a\r", after_cr), u"a\n");
  EXPECT_TRUE(after_cr);
  EXPECT_EQ(ToLineFeeds(u"", after_cr), u"");  // an empty block changes nothing
  EXPECT_TRUE(after_cr);
  EXPECT_EQ(ToLineFeeds(u"\nb\n", after_cr), u"b\n");
  EXPECT_FALSE(after_cr);
  EXPECT_EQ(ToLineFeeds(u"\nc", after_cr), u"\nc");  // a lone LF is a line end of its own
}

}  // namespace
}  // namespace vantry::cli
