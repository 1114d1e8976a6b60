#include "quote/attribution.h"

#include <gtest/gtest.h>

#include <string>

namespace vantry::quote {
namespace {

using Fields = std::map<std::u16string, std::u16string>;

std::string Narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

// Former fault: a block without a Sent line or without an address gave a
// literal "%Sent%" or "<%Email%>" in the attribution.
TEST(FillAttribution, MissingFieldsDropOutWithTheirBracketsAndBlanks) {
  constexpr std::u16string_view kDefault = u"%Sent% %From% <%Email%> wrote:";
  const Fields ann = {{u"From", u"Ann"}};
  const Fields ann_sent = {{u"From", u"Ann"}, {u"Sent", u"Monday"}};
  const Fields all = {{u"From", u"Ann"}, {u"Sent", u"Monday"}, {u"Email", u"a@x.example"}};
  const struct {
    std::u16string_view format;
    const Fields& fields;
    std::u16string_view result;
  } cases[] = {
      {kDefault, all, u"Monday Ann <a@x.example> wrote:"},
      {kDefault, ann, u"Ann wrote:"},
      {kDefault, ann_sent, u"Monday Ann wrote:"},
      {kDefault, Fields{{u"Email", u"a@x.example"}}, u"<a@x.example> wrote:"},
      {kDefault, Fields{}, u"wrote:"},
      // A field collected without text counts as missing.
      {kDefault, Fields{{u"From", u"Ann"}, {u"Sent", u"  "}, {u"Email", u""}}, u"Ann wrote:"},
      {u"On %Sent%, %From% (%Email%) wrote:", ann, u"On , Ann wrote:"},
      {u"%From% [%Email%] \"%Subject%\"", ann, u"Ann"},
      {u"%From% wrote %Sent%", ann, u"Ann wrote"},
      {u"%From%:%Email%", ann, u"Ann:"},
      // Keys of other languages and ":Email" keys are placeholders too.
      {u"%Von% <%Von:Email%>", Fields{{u"Von", u"Hans"}}, u"Hans"},
      {u"%Enviado el% %From%", ann, u"Ann"},
      // Percent signs around what no key looks like stay as written.
      {u"100% %From% 5% of %", ann, u"100% Ann 5% of %"},
      {u"%%From%", ann, u"%Ann"},
      {u"%From%%", ann, u"Ann%"},
      // A field's text is never read as a placeholder again.
      {u"%From% %Sent%", Fields{{u"From", u"%Sent%"}}, u"%Sent%"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FillAttribution(c.format, c.fields), c.result) << Narrow(c.format);
  }
}

TEST(FillAttribution, PlaceholderKeys) {
  for (std::u16string_view key : {u"Sent", u"From:Email", u"Enviado el", u"E-mail", u"\u5DEE\u51FA\u4EBA",
                                  u"X1"}) {
    EXPECT_TRUE(IsPlaceholderKey(key)) << Narrow(key);
  }
  for (std::u16string_view key : {u"", u" of ", u"1st", u"a  b", u"a ", u"x,y", u"-x"}) {
    EXPECT_FALSE(IsPlaceholderKey(key)) << Narrow(key);
  }
}

}  // namespace
}  // namespace vantry::quote
