#include "settings/quote_settings.h"

#include <gtest/gtest.h>

#include "resources/string_table.h"
#include "settings/element_names.h"

namespace vantry::settings {
namespace {

TEST(QuoteSettings, NewRecordHoldsTheDefaults) {
  QuoteSettings s;
  EXPECT_EQ(s.QuotingSymbols, ">:|");
  EXPECT_TRUE(s.SqueezeSpaces);
  EXPECT_EQ(s.TextWrap, 76);
  EXPECT_EQ(s.MaxPrefix, 3);
  EXPECT_EQ(s.PrefixReformat, QuoteSettings::Front);
  EXPECT_EQ(s.ReformatOutlookHeader, 1);
  EXPECT_EQ(s.HeaderFormat, "%Sent% %From% <%Email%> wrote:");
  EXPECT_TRUE(s.KeepDefaultFont);
  EXPECT_EQ(s.HighQuotingLevel, 1);
  EXPECT_EQ(s.TemplateNew, u"Hello,  \r\n \r\n--\r\nSincerely yours, YOUR NAME");
  const std::u16string reply =
      u"On <%=Original.SentOn%> <%=Original.SenderName%> wrote:\r\n<%=My.Body%>";
  EXPECT_EQ(s.TemplateReply, reply);
  EXPECT_EQ(s.TemplateForward, reply);
  EXPECT_EQ(s.OutlookVersion, OutlookVersion{});

  const std::pair<const char*, COLORREF> colours[] = {
      {"Non-quoted text", RGB(0, 0, 0)},       {"Quoting Level1", RGB(0, 0, 255)},
      {"Quoting Level2", RGB(0, 147, 0)},      {"Quoting Level3", RGB(123, 123, 192)},
      {"Quoting Level4", RGB(60, 179, 113)},   {"Quoting Level5", RGB(125, 158, 192)},
      {"Quoting Level6", RGB(104, 131, 139)},
  };
  ASSERT_EQ(s.Styles.size(), 7u);
  for (const auto& [name, colour] : colours) {
    ASSERT_TRUE(s.Styles.contains(name)) << name;
    EXPECT_EQ(s.Styles.at(name), (ElementStyle{"Courier New", 10.0f, colour})) << name;
  }
}

TEST(QuoteSettings, ElementNamesAreBuiltOnce) {
  QuoteSettings first;
  QuoteSettings second;
  const std::vector<std::string> expected = {
      "Non-quoted text", "Quoting Level1", "Quoting Level2", "Quoting Level3",
      "Quoting Level4",  "Quoting Level5", "Quoting Level6"};
  EXPECT_EQ(ElementNames(), expected);
}

TEST(QuoteSettings, ElementForLevel) {
  QuoteSettings s;
  struct Case {
    std::int32_t high_quoting_level;
    std::int32_t level;
    const char* element;
  };
  const Case cases[] = {
      {1, 0, "Non-quoted text"}, {0, 0, "Non-quoted text"}, {1, 1, "Quoting Level1"},
      {1, 6, "Quoting Level6"},  {1, 7, "Quoting Level5"},  {1, 8, "Quoting Level6"},
      {1, 9, "Quoting Level5"},  {0, 7, "Quoting Level6"},  {0, 8, "Quoting Level6"},
      {0, 9, "Quoting Level6"},  {5, 7, "Quoting Level5"},  {5, 10, "Quoting Level6"},
  };
  for (const Case& c : cases) {
    s.HighQuotingLevel = c.high_quoting_level;
    EXPECT_EQ(s.ElementForLevel(c.level), c.element)
        << "HighQuotingLevel " << c.high_quoting_level << ", level " << c.level;
  }
}

TEST(QuoteSettings, LookingUpAnUnknownElementAddsTheFallbackStyle) {
  QuoteSettings s;
  ElementStyle& added = s.Style("Signature");
  EXPECT_EQ(added, (ElementStyle{"Courier New", 10.0f, RGB(0, 0, 0)}));
  added.ForeColor = RGB(1, 2, 3);
  EXPECT_EQ(&s.Style("Signature"), &added);
  EXPECT_EQ(s.Style("Signature").ForeColor, RGB(1, 2, 3));
  EXPECT_EQ(s.Styles.size(), 8u);
}

TEST(StringTable, SampleTextHasLevelsZeroToEight) {
  std::u16string_view sample = resources::StringTableText(resources::IDS_SAMPLE_TEXT);
  EXPECT_TRUE(sample.starts_with(u"This is a sample message showing your coloring settings.\n"));
  EXPECT_TRUE(sample.ends_with(u">>>>>>>>Quoting Level 8\n"));
  EXPECT_TRUE(resources::StringTableText(999).empty());
}

}  // namespace
}  // namespace vantry::settings
