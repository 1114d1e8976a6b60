// What Pattern::Match finds: syntax, the order of paths, groups.
#include <gtest/gtest.h>

#include <string>

#include "pattern_test_support.h"
#include "quote/pattern.h"

namespace vantry::quote {
namespace {

struct MatchCase {
  std::u16string_view pattern;
  std::u16string_view subject;
  std::string expected;
};

void ExpectMatches(std::initializer_list<MatchCase> cases, bool case_sensitive = true) {
  for (const MatchCase& c : cases) {
    Pattern pattern;
    ASSERT_EQ(pattern.Parse(c.pattern, case_sensitive), kPatternOk) << Narrow(c.pattern);
    MatchResult result;
    EXPECT_EQ(DescribeMatch(pattern, c.subject, result), c.expected)
        << "pattern " << Narrow(c.pattern) << " subject " << Narrow(c.subject);
    // Without the shortcuts the outcome is the same.
    result.set_plain_search(true);
    EXPECT_EQ(DescribeMatch(pattern, c.subject, result), c.expected)
        << "plain search, pattern " << Narrow(c.pattern) << " subject " << Narrow(c.subject);
  }
}

TEST(PatternMatch, AlternationChoosesBetweenSingleFactors) {
  ExpectMatches({
      {u"ab|cd", u"abd", "match 0 3"},
      {u"ab|cd", u"acd", "match 0 3"},
      {u"ab|cd", u"ab", "no match"},
      {u"ab|cd", u"cd", "no match"},
      {u"a|b|c", u"xc", "match 1 2"},
      {u"(ab|cd)", u"xacd", "match 1 4"},
      // Left side first, even when the right one would give a longer match.
      {u"{(a)|(ab)}", u"ab", "match 0 1 g0=0,1"},
      {u"{a|ab}", u"ab", "match 0 2 g0=0,2"},  // a, then a or a, then b
      // An empty right side matches the empty text.
      {u"x(a|)y", u"xy", "match 0 2"},
      {u"x(a|)y", u"xay", "match 0 3"},
      {u"xa|", u"x", "match 0 1"},
      // Where an argument is expected, "|" is a literal.
      {u"a||b", u"|b", "match 0 2"},
  });
}

TEST(PatternMatch, GreedyAndLazyOrder) {
  ExpectMatches({
      {u"{.*}x", u"aaxbbxcc", "match 0 6 g0=0,5"},
      {u"{.*?}x", u"aaxbbxcc", "match 0 3 g0=0,2"},
      {u"{a*}{a*}", u"aaa", "match 0 3 g0=0,3 g1=3,3"},
      {u"{a*?}{a*}", u"aaa", "match 0 3 g0=0,0 g1=0,3"},
      {u"{a+?}{a*}", u"aaa", "match 0 3 g0=0,1 g1=1,3"},
      {u"{a?}a", u"a", "match 0 1 g0=0,0"},
      {u"{a??}a", u"aa", "match 0 1 g0=0,0"},
      // Not the longest match: the first path that succeeds.
      {u"a*?", u"aaa", "match 0 0"},
      // A second quantifier is a literal character.
      {u"a**", u"aa*", "match 0 3"},
      {u"a**", u"aa", "no match"},
      {u"a*??", u"a?", "match 0 2"},
      // Quantifier characters where an argument is expected are literals.
      {u"*a", u"b*a", "match 1 3"},
      {u"+?", u"x+", "match 0 0"},  // a literal "+", optional
      {u"x+?", u"xx", "match 0 1"},
  });
}

// Former fault: a lazy repetition that went back for one more repetition
// kept the position where the failed rest had left it.
TEST(PatternMatch, LazyRepetitionRestartsFromItsOwnPosition) {
  ExpectMatches({
      {u"a??ab", u"aab", "match 0 3"},
      {u"{a*?}ab", u"aaab", "match 0 4 g0=0,2"},
      {u"<%={.*?}%>", u"<%=a%%>", "match 0 7 g0=3,5"},
      {u"<%={.*?}%>", u"<%=a%b%>", "match 0 8 g0=3,6"},
      {u"{[a-z]+?}bc", u"abbc", "match 0 4 g0=0,2"},
  });
}

TEST(PatternMatch, AnyClassesAndEnd) {
  ExpectMatches({
      {u"a.b", u"a\rb", "match 0 3"},
      {u"a.b", u"a\nb", "match 0 3"},
      {u"a$", u"aa", "match 1 2"},
      {u"a$", u"ab", "no match"},
      {u"$a", u"x$a", "match 1 3"},
      {u"^a", u"ba", "no match"},
      {u"^a", u"ab", "match 0 1"},
      {u"a^", u"xa^", "match 1 3"},
      // The position past the last character is never a start.
      {u"$", u"ab", "no match"},
      {u"$", u"", "match 0 0"},
      {u"", u"abc", "match 0 0"},
      {u"x*", u"ab", "match 0 0"},
      {u"\\t", u"\tt", "match 1 2"},
      {u"[\\t]", u"t\t", "match 1 2"},
      {u"[-a]+", u"x-a-", "match 1 4"},
      {u"[a-c-e]", u"d-", "match 1 2"},
      {u"[\\]]", u"a]", "match 1 2"},
      {u"[!-\\]", u"a\\]", "match 1 2"},  // the upper end "\" is literal
      {u"[^a]", u"a", "no match"},
      {u"a[^b]", u"a", "no match"},
      {u"[^\"]+", u"\"ab\"", "match 1 3"},
      // Classes compare unsigned 16-bit codes.
      {u"[\u00E0-\uFFFF]", u"a\uFFFE", "match 1 2"},
      {u"\\[x\\]", u"[x]", "match 0 3"},
      {u"\\\\", u"a\\", "match 1 2"},
      {u"a\\", u"a\\", "match 0 2"},  // a lone backslash at the end is literal
      {u"\\B", u"bB", "match 1 2"},   // upper case is no abbreviation
      {u"ab)cd", u"abcd", "match 0 2"},
      {u"ab]cd", u"xab", "match 1 3"},
      {u"ab}cd", u"xab", "match 1 3"},
      {u"a!", u"a!", "match 0 2"},
  });
}

TEST(PatternMatch, Abbreviations) {
  ExpectMatches({
      {u"\\b*x", u" \t x", "match 0 4"},
      {u"\\d+", u"ab123c", "match 2 5"},
      {u"\\w", u"12ab3", "match 2 4"},  // the table's own "+" comes with it
      {u"\\z", u"ab12c", "match 2 4"},
      {u"\\a+", u"--a1B--", "match 2 5"},
      {u"\\c", u"1b", "match 1 2"},
      {u"\\h+", u"zz0fAg", "match 2 5"},
      {u"\\n", u"a\r\nb", "match 1 2"},
      {u"a\\nb", u"a\r\nb", "match 0 4"},
      {u"a\\nb", u"a\nb", "match 0 3"},
      {u"\\q", u"x\"ab\"y", "match 1 5"},
      {u"\\q", u"'ab'", "no match"},
  });
}

TEST(PatternMatch, GroupsAndBacktracking) {
  ExpectMatches({
      {u"{a}+", u"aaa", "match 0 3 g0=2,3"},
      {u"({[ab]})+", u"ab", "match 0 2 g0=1,2"},
      {u"{a}|b", u"b", "match 0 1"},
      // Backtracking out of a group restores its pair.
      {u"(({a}x)|(ay))", u"ay", "match 0 2"},
      {u"{a}*ab", u"aab", "match 0 3 g0=0,1"},
      {u"{x}{y}?{z}", u"xz", "match 0 2 g0=0,1 g2=1,2"},
      {u"{a{b}c}", u"abc", "match 0 3 g0=0,3 g1=1,2"},
      {u"!x.", u"xxab", "match 2 3"},
      {u"!(ab)a.", u"abac", "match 2 4"},
      // Former fault: a group set inside a negation that failed kept its pair.
      {u"a!{b}", u"ab ac", "match 3 4"},
      {u"(!{b}|b)", u"b", "match 0 1"},
      {u"!({x}y)!{z}(.)", u"xa", "match 0 1"},
      {u"{a+}b\\0", u"aabaa", "match 0 5 g0=0,2"},
      {u"{a+}b\\0", u"aaba", "match 1 4 g0=1,2"},
      {u"{a}?b\\0", u"b", "match 0 1"},  // a group that took no part matches empty
      {u"{a\\0}", u"a", "match 0 1 g0=0,1"},
  });
}

TEST(PatternMatch, CaseInsensitive) {
  ExpectMatches(
      {
          {u"ab", u"xAB", "match 1 3"},
          {u"[A-C]+", u"xBCA", "match 1 4"},
          {u"{a}\\0", u"xaA", "match 1 3 g0=1,2"},
          {u"\u00C9t\u00C9", u"\u00E9T\u00E9", "match 0 3"},
          {u"\\c+", u"1AbC", "match 1 4"},
      },
      false);
}

TEST(PatternMatch, ResultsAreReusedAndEndIsReported) {
  Pattern two;
  ASSERT_EQ(two.Parse(u"{a}{b}"), kPatternOk);
  Pattern one;
  ASSERT_EQ(one.Parse(u"{c}"), kPatternOk);
  MatchResult result;
  EXPECT_EQ(DescribeMatch(two, u"xab", result), "match 1 3 g0=1,2 g1=2,3");
  EXPECT_EQ(DescribeMatch(one, u"c", result), "match 0 1 g0=0,1");
  EXPECT_EQ(result.GroupText(u"c", 0), u"c");
  std::size_t end = 0;
  EXPECT_TRUE(two.Match(u"--ab--", result, &end));
  EXPECT_EQ(end, 4u);
  // A NUL inside the view is an ordinary character.
  EXPECT_FALSE(two.Match(std::u16string_view(u"a\0b", 3), result));
  EXPECT_TRUE(one.Match(std::u16string_view(u"\0c", 2), result));
}

TEST(PatternMatch, StackGrowsToTwiceItsHeightPlusFour) {
  Pattern pattern;
  ASSERT_EQ(pattern.Parse(u"^{a*}[bc]"), kPatternOk);
  MatchResult result;
  result.set_plain_search(true);
  EXPECT_EQ(result.stack_capacity(), MatchResult::kInitialStackSize);
  const std::u16string subject(20000, u'a');
  EXPECT_FALSE(pattern.Match(subject, result));
  std::size_t expected = MatchResult::kInitialStackSize;
  while (expected < result.stack_capacity()) expected = MatchResult::GrownStackSize(expected);
  EXPECT_EQ(result.stack_capacity(), expected);
  EXPECT_GT(result.stack_capacity(), 3 * subject.size());
}

TEST(PatternMatch, NestedRepetitionsOverALongSubject) {
  Pattern pattern;
  ASSERT_EQ(pattern.Parse(u"((a+)+)+b"), kPatternOk);
  const std::u16string subject(100000, u'a');
  MatchResult result;
  EXPECT_FALSE(pattern.Match(subject, result));
  EXPECT_FALSE(result.budget_exhausted());
  // Without the shortcuts the same search is exponential; the budget stops it.
  result.set_plain_search(true);
  result.set_step_budget(1'000'000);
  EXPECT_FALSE(pattern.Match(subject, result));
  EXPECT_TRUE(result.budget_exhausted());
  // A back-reference turns the shortcuts off; deep backtracking still runs on
  // the result's own stack.
  Pattern backref;
  ASSERT_EQ(backref.Parse(u"{a}(\\0a)*b"), kPatternOk);
  MatchResult other;
  EXPECT_FALSE(backref.Match(std::u16string(3000, u'a'), other));
  EXPECT_GT(other.stack_capacity(), 3000u);
}

TEST(PatternMatch, FailedParseMatchesNothing) {
  Pattern pattern;
  EXPECT_EQ(pattern.Parse(u"(a"), kPatternUnclosedGroup);
  MatchResult result;
  EXPECT_FALSE(pattern.Match(u"a", result));
  Pattern never_parsed;
  EXPECT_FALSE(never_parsed.Match(u"a", result));
}

}  // namespace
}  // namespace vantry::quote
