#include "quote/line_kind.h"

#include <gtest/gtest.h>

#include <string>

namespace vantry::quote {
namespace {

std::string Narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

TEST(LineKind, TheTextAfterTheQuoteMarksAndOneSpace) {
  const settings::QuoteSettings settings;
  struct {
    std::u16string_view line;
    std::size_t marks_end;
    std::size_t text_start;
    LineKind kind;
  } const cases[] = {
      {u">> some words\r", 2, 3, LineKind::Prose},
      {u"> > words", 3, 4, LineKind::Prose},
      {u">     int x = 1;", 1, 2, LineKind::Indented},
      {u">\tint x = 1;", 1, 1, LineKind::Indented},
      {u"> \tint x = 1;", 1, 2, LineKind::Indented},
      {u"JD>  \tcode", 3, 4, LineKind::Indented},
      {u"> +\tcall();", 1, 2, LineKind::DiffLine},
      {u">> -removed", 2, 3, LineKind::DiffLine},
      {u"> @@ -1,4 +1,5 @@ init", 1, 2, LineKind::DiffLine},
      {u">>  \trc = cifs_init();", 2, 3, LineKind::Indented},  // a context line
      {u"    indented", 0, 0, LineKind::Indented},
      {u"\tindented", 0, 0, LineKind::Indented},
      {u"-- \r", 0, 0, LineKind::SignatureSeparator},
      {u"> -- ", 1, 2, LineKind::SignatureSeparator},
      {u"> --", 1, 2, LineKind::SignatureSeparator},
      {u">\r", 1, 1, LineKind::Prose},  // an empty quoted line
      {u"", 0, 0, LineKind::Prose},
      {u"Re: subject", 0, 0, LineKind::Prose},
  };
  for (const auto& c : cases) {
    const LineParts parts = SplitLine(c.line, FindQuotePrefix(c.line, settings));
    EXPECT_EQ(parts.marks_end, c.marks_end) << Narrow(c.line);
    EXPECT_EQ(parts.text_start, c.text_start) << Narrow(c.line);
    EXPECT_EQ(ClassifyLineText(c.line.substr(parts.text_start)), c.kind)
        << Narrow(c.line);
  }
}

TEST(LineKind, Kinds) {
  using enum LineKind;
  const struct {
    std::u16string_view text;
    LineKind kind;
  } cases[] = {
      {u"some words, and more.", Prose},
      {u"", Prose},
      {u"End of a sentence.  Two blanks after it.", Prose},
      {u"Re: a subject", Prose},
      {u"I think so", Prose},
      {u"e.g. this", Prose},
      {u"10.5 percent", Prose},
      {u"A. Smith wrote", Prose},
      {u"    int x = 1;\r", Indented},
      {u"\tint x;", Indented},
      {u"+\tcall();", DiffLine},
      {u"-removed", DiffLine},
      {u"@@ -1,4 +1,5 @@", DiffLine},
      {u"diff --git a/x b/x", DiffLine},
      {u"index 06ea61f..6d2f647 100644", DiffLine},
      {u"--- a/x", DiffLine},
      {u"- an item", DiffLine},
      {u"-- ", SignatureSeparator},
      {u"--\r\n", SignatureSeparator},
      {u"* an item", ListItem},
      {u"\u2022 an item", ListItem},
      {u"1. first", ListItem},
      {u"12) twelfth", ListItem},
      {u"a) first", ListItem},
      {u"(b) second", ListItem},
      {u"(3) third", ListItem},
      {u"name | value | unit", TableRow},
      {u"name\tvalue", TableRow},
      {u"eth0   up    1000", TableRow},
      {u"Dear  Ann", TableRow},
      // Blanks at the end, before the line end, are no table's.
      {u"the end  \r", Prose},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClassifyLineText(c.text), c.kind) << Narrow(c.text);
  }
  EXPECT_EQ(ClassifyLineStart(u"eth0   up    1000"), Prose);
}

}  // namespace
}  // namespace vantry::quote
