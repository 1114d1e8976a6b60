#include "resources/header_texts.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace vantry::resources {
namespace {

constexpr HeaderField kFields[] = {HeaderField::From, HeaderField::Sent, HeaderField::To,
                                   HeaderField::Cc, HeaderField::Subject};

TEST(HeaderTexts, KeysAreTheFormatsPlaceholders) {
  EXPECT_EQ(HeaderFieldKey(HeaderField::From), u"From");
  EXPECT_EQ(HeaderFieldKey(HeaderField::Sent), u"Sent");
  EXPECT_EQ(HeaderFieldKey(HeaderField::To), u"To");
  EXPECT_EQ(HeaderFieldKey(HeaderField::Cc), u"Cc");
  EXPECT_EQ(HeaderFieldKey(HeaderField::Subject), u"Subject");
}

// Every language names every field and has header words; English comes
// first with names equal to the keys; a name means the same field in every
// language that uses it; names and words (the "on behalf of" words too)
// carry no colon, paragraph mark or blank at either end.
TEST(HeaderTexts, EveryLanguageIsWhole) {
  const auto languages = HeaderLanguages();
  ASSERT_FALSE(languages.empty());
  EXPECT_EQ(languages.front().language, "English");
  for (const HeaderFieldName& name : languages.front().field_names) {
    EXPECT_EQ(name.name, HeaderFieldKey(name.field));
  }
  auto trimmed = [](std::u16string_view text) {
    return !text.empty() && text.front() != u' ' && text.back() != u' ' &&
           text.find_first_of(u":\r\n") == std::u16string_view::npos;
  };
  std::map<std::u16string_view, HeaderField> meaning;
  for (const HeaderLanguage& language : languages) {
    SCOPED_TRACE(std::string(language.language));
    EXPECT_FALSE(language.header_words.empty());
    for (std::u16string_view words : language.header_words) EXPECT_TRUE(trimmed(words));
    for (std::u16string_view words : language.behalf_words) EXPECT_TRUE(trimmed(words));
    for (HeaderField field : kFields) {
      bool named = false;
      for (const HeaderFieldName& name : language.field_names) named |= name.field == field;
      EXPECT_TRUE(named) << static_cast<int>(field);
    }
    for (const HeaderFieldName& name : language.field_names) {
      EXPECT_TRUE(trimmed(name.name));
      const auto [known, added] = meaning.emplace(name.name, name.field);
      EXPECT_EQ(known->second, name.field) << "a name with two meanings";
    }
  }
}

}  // namespace
}  // namespace vantry::resources
