#include "quote/line_kind.h"

#include <gtest/gtest.h>

namespace vantry::quote {
namespace {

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
      {u"> --", 1, 2, LineKind::DiffLine},
      {u">\r", 1, 1, LineKind::Prose},  // an empty quoted line
      {u"", 0, 0, LineKind::Prose},
      {u"Re: subject", 0, 0, LineKind::Prose},
  };
  for (const auto& c : cases) {
    const LineParts parts = SplitLine(c.line, FindQuotePrefix(c.line, settings));
    EXPECT_EQ(parts.marks_end, c.marks_end) << std::string(c.line.begin(), c.line.end());
    EXPECT_EQ(parts.text_start, c.text_start) << std::string(c.line.begin(), c.line.end());
    EXPECT_EQ(ClassifyLineText(c.line.substr(parts.text_start)), c.kind)
        << std::string(c.line.begin(), c.line.end());
  }
}

}  // namespace
}  // namespace vantry::quote
