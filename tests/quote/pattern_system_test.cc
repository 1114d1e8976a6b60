// The patterns the system compiles, on the header block of a quoted reply
// and on a template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pattern_test_support.h"
#include "quote/pattern.h"
#include "quote/pattern_texts.h"

namespace vantry::quote {
namespace {

class SystemPatterns : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(header_line_.Parse(kHeaderLinePatternText), kPatternOk);
    ASSERT_EQ(field_line_.Parse(kFieldLinePatternText), kPatternOk);
    ASSERT_EQ(mailto_.Parse(kMailtoPatternText), kPatternOk);
    ASSERT_EQ(angle_.Parse(kAnglePatternText), kPatternOk);
    ASSERT_EQ(expression_.Parse(kTemplateExpressionPatternText), kPatternOk);
  }

  // Groups 0 and 1 of `pattern` on `subject`, or {"no match"}.
  std::vector<std::u16string> Groups(const Pattern& pattern, std::u16string_view subject) {
    if (!pattern.Match(subject, result_)) return {u"no match"};
    std::vector<std::u16string> groups;
    for (std::size_t k = 0; k < result_.group_count(); ++k) {
      groups.emplace_back(result_.GroupText(subject, k));
    }
    return groups;
  }

  using Texts = std::vector<std::u16string>;
  Pattern header_line_, field_line_, mailto_, angle_, expression_;
  MatchResult result_;
};

TEST_F(SystemPatterns, HeaderLine) {
  struct Case {
    std::u16string_view paragraph;
    bool found;
  };
  const Case cases[] = {
      {u"> -----Original Message-----\r", true},
      {u"-----Original Message-----\r", true},
      {u"> Some text -- Original Message -\r", true},
      {u"> -\t Original Message\t-\r", true},
      {u"> -----Original Message----- \r", false},  // a blank after the last dash
      {u"> -----original message-----\r", false},
      {u"> -----Original  Message-----\r", false},
      {u"> -----Original Message-----", false},       // no paragraph mark
      {u"> Original Message-----\r", false},
  };
  for (const Case& c : cases) {
    MatchResult result;
    EXPECT_EQ(header_line_.Match(c.paragraph.substr(2), result), c.found) << Narrow(c.paragraph);
  }
}

// An Outlook header block quoted behind "> ": each field line splits into its
// name and its value.
TEST_F(SystemPatterns, FieldLinesAndAddressesOfAQuotedHeaderBlock) {
  const std::u16string_view from = u"> From: John Smith [mailto:a1@example.com]\r";
  const std::u16string_view sent = u"> Sent: Monday, January 10, 2005 10:30 AM\r";
  const std::u16string_view to = u"> To: \"Bob Jones\" <a2@example.com>\r";
  const std::u16string_view subject = u"> Subject: RE: test\r";
  EXPECT_EQ(Groups(field_line_, from.substr(2)),
            (Texts{u"From", u"John Smith [mailto:a1@example.com]"}));
  EXPECT_EQ(Groups(field_line_, sent.substr(2)),
            (Texts{u"Sent", u"Monday, January 10, 2005 10:30 AM"}));
  EXPECT_EQ(Groups(field_line_, to.substr(2)), (Texts{u"To", u"\"Bob Jones\" <a2@example.com>"}));
  EXPECT_EQ(Groups(field_line_, subject.substr(2)), (Texts{u"Subject", u"RE: test"}));
  EXPECT_EQ(Groups(field_line_, u"\r"), (Texts{u"no match"}));

  EXPECT_EQ(Groups(mailto_, u"John Smith [mailto:a1@example.com]"),
            (Texts{u"John Smith", u"a1@example.com"}));
  EXPECT_EQ(Groups(mailto_, u"\"Bob Jones\" <a2@example.com>"), (Texts{u"no match"}));
  EXPECT_EQ(Groups(angle_, u"\"Bob Jones\" <a2@example.com>"),
            (Texts{u"Bob Jones", u"a2@example.com"}));
  EXPECT_EQ(Groups(mailto_, u"Monday, January 10, 2005 10:30 AM"), (Texts{u"no match"}));
  EXPECT_EQ(Groups(angle_, u"Monday, January 10, 2005 10:30 AM"), (Texts{u"no match"}));
}

TEST_F(SystemPatterns, FieldLineEdges) {
  EXPECT_EQ(Groups(field_line_, u"Name: \r"), (Texts{u"no match"}));  // one blank only
  EXPECT_EQ(Groups(field_line_, u"Name:  \r"), (Texts{u"Name", u" "}));
  EXPECT_EQ(Groups(field_line_, u"Reply-To:\tx\r"), (Texts{u"Reply-To", u"x"}));
  EXPECT_EQ(Groups(field_line_, u"from: a@b\r"), (Texts{u"from", u"a@b"}));
  // The first colon with a run of letters before it and a blank after it.
  EXPECT_EQ(Groups(field_line_, u"At 10:30 Note: see: this\r"), (Texts{u"Note", u"see: this"}));
  EXPECT_EQ(Groups(field_line_, u"Just a line of text\r"), (Texts{u"no match"}));
  EXPECT_EQ(Groups(field_line_, u"Name : x\r"), (Texts{u"no match"}));
}

TEST_F(SystemPatterns, AddressForms) {
  // The last "[mailto:" that a "]" follows; blanks before the one just in
  // front of it stay in the name.
  EXPECT_EQ(Groups(mailto_, u"A [mailto:x] B  [mailto:y]z"), (Texts{u"A [mailto:x] B ", u"y"}));
  EXPECT_EQ(Groups(mailto_, u"[mailto:x]"), (Texts{u"no match"}));  // a blank is needed
  EXPECT_EQ(Groups(mailto_, u" [mailto:x]"), (Texts{u"", u"x"}));
  EXPECT_EQ(Groups(angle_, u"Bob Jones <a2@example.com>"), (Texts{u"Bob Jones", u"a2@example.com"}));
  EXPECT_EQ(Groups(angle_, u"Bob <x> Jones <y>"), (Texts{u"Bob <x> Jones", u"y"}));
  EXPECT_EQ(Groups(angle_, u"a1@example.com"), (Texts{u"no match"}));
  EXPECT_EQ(Groups(mailto_, u"a1@example.com"), (Texts{u"no match"}));
}

TEST_F(SystemPatterns, TemplateExpressions) {
  const std::u16string_view text =
      u"On <%=Original.SentOn%> <%=Original.SenderName%> wrote:\r\n<%=My.Body%>";
  std::vector<std::u16string> expressions;
  std::size_t from = 0;
  std::size_t end = 0;
  while (expression_.Match(text.substr(from), result_, &end)) {
    expressions.emplace_back(result_.GroupText(text.substr(from), 0));
    from += end;
  }
  EXPECT_EQ(expressions, (Texts{u"Original.SentOn", u"Original.SenderName", u"My.Body"}));

  EXPECT_EQ(Groups(expression_, u"a<%=1+\r\n1%>b"), (Texts{u"1+\r\n1"}));
  EXPECT_EQ(Groups(expression_, u"<%=%>"), (Texts{u""}));
  EXPECT_EQ(Groups(expression_, u"<%= <%=x%> %>"), (Texts{u" <%=x"}));
  EXPECT_EQ(Groups(expression_, u"<%=no end"), (Texts{u"no match"}));
  EXPECT_EQ(Groups(expression_, u"<% x %> <%=y%>"), (Texts{u"y"}));
}

// The system matches its patterns without a step budget: on text built to
// make a backtracking matcher retry, each one takes a bounded number of
// steps per character (about 35 at most today), at 2,000 characters as at
// 20,000. Quadratic or exponential work would pass the budget at once.
TEST_F(SystemPatterns, StayLinearOnHostileText) {
  constexpr std::uint64_t kStepsPerCharacter = 64;
  const std::u16string_view units[] = {
      u"-- Original Message -x Note: see [mailto:y \"Bob\" <z <%=w q ",
      u"-", u" \t", u"a:", u"a: \t", u"[mailto:", u" [mailto:x", u"\"", u" <", u"\" <x",
      u"<%=", u"%", u"-- Original Message ", u"\r"};
  const Pattern* patterns[] = {&header_line_, &field_line_, &mailto_, &angle_, &expression_};
  for (std::size_t p = 0; p < std::size(patterns); ++p) {
    for (std::u16string_view unit : units) {
      for (std::size_t length : {2000u, 20000u}) {
        std::u16string subject;
        while (subject.size() < length) subject += unit;
        subject.resize(length);
        result_.set_step_budget(kStepsPerCharacter * length);
        patterns[p]->Match(subject, result_);
        EXPECT_FALSE(result_.budget_exhausted())
            << "pattern " << p << ", unit " << std::string(unit.begin(), unit.end())
            << ", " << length << " characters";
      }
    }
  }
}

}  // namespace
}  // namespace vantry::quote
