// Pattern::Parse: the program's shapes and the error codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pattern_test_support.h"
#include "quote/pattern.h"
#include "quote/pattern_compiler.h"

namespace vantry::quote {
namespace {

using Op = PatternOp;

struct ShapeCase {
  std::u16string_view pattern;
  std::vector<PatternInstruction> body;  // between the two-instruction head and Matched
};

TEST(PatternCompiler, ShapesOfEachConstruct) {
  const ShapeCase cases[] = {
      {u"a", {{Op::Symbol, 'a'}}},
      {u".", {{Op::Any, 0}}},
      {u"a$", {{Op::Symbol, 'a'}, {Op::Symbol, 0}}},
      {u"[a-cx]", {{Op::Range, 7}, {Op::Nop, 'a'}, {Op::Nop, 'c'}, {Op::Nop, 'x'}, {Op::Nop, 'x'}}},
      {u"[^a]", {{Op::NotRange, 5}, {Op::Nop, 'a'}, {Op::Nop, 'a'}}},
      {u"(a)", {{Op::Call, 4}, {Op::Return, 0}, {Op::Symbol, 'a'}}},
      {u"{a}",
       {{Op::PushGroup, 0}, {Op::GroupStart, 0}, {Op::Call, 7}, {Op::PopGroup, 0}, {Op::Return, 0},
        {Op::Symbol, 'a'}, {Op::GroupEnd, 0}}},
      {u"a|b",
       {{Op::PushPos, 0}, {Op::Call, 6}, {Op::PopPos, 0}, {Op::Jump, 8}, {Op::Symbol, 'a'},
        {Op::Jump, 9}, {Op::Symbol, 'b'}}},
      {u"a*",
       {{Op::PushMemory, 0}, {Op::StorePos, 0}, {Op::PushPos, 0}, {Op::Call, 9}, {Op::PopPos, 0},
        {Op::PopMemory, 0}, {Op::Jump, 13}, {Op::Symbol, 'a'}, {Op::FailIfNoProgress, 0},
        {Op::StorePos, 0}, {Op::Jump, 2}}},
      {u"a?",
       {{Op::PushMemory, 0}, {Op::StorePos, 0}, {Op::PushPos, 0}, {Op::Call, 9}, {Op::PopPos, 0},
        {Op::PopMemory, 0}, {Op::Jump, 12}, {Op::Symbol, 'a'}, {Op::FailIfNoProgress, 0},
        {Op::StorePos, 0}}},
      {u"a+",
       {{Op::Symbol, 'a'}, {Op::PushMemory, 0}, {Op::StorePos, 0}, {Op::PushPos, 0},
        {Op::Call, 10}, {Op::PopPos, 0}, {Op::PopMemory, 0}, {Op::Jump, 14}, {Op::Symbol, 'a'},
        {Op::FailIfNoProgress, 0}, {Op::StorePos, 0}, {Op::Jump, 3}}},
      // The lazy forms keep the position with their choice point.
      {u"a*?", {{Op::PushPos, 0}, {Op::Call, 7}, {Op::PopPos, 0}, {Op::Symbol, 'a'}, {Op::Jump, 2}}},
      {u"a+?",
       {{Op::Symbol, 'a'}, {Op::PushPos, 0}, {Op::Call, 8}, {Op::PopPos, 0}, {Op::Symbol, 'a'},
        {Op::Jump, 3}}},
      {u"a??", {{Op::PushPos, 0}, {Op::Call, 6}, {Op::PopPos, 0}, {Op::Symbol, 'a'}}},
      {u"!a",
       {{Op::StorePos, 0}, {Op::StoreStack, 1}, {Op::Call, 8}, {Op::LoadPos, 0}, {Op::LoadStack, 1},
        {Op::Jump, 12}, {Op::Symbol, 'a'}, {Op::LoadPos, 0}, {Op::LoadStack, 1}, {Op::Return, 0}}},
      {u"{a}\\0",
       {{Op::PushGroup, 0}, {Op::GroupStart, 0}, {Op::Call, 7}, {Op::PopGroup, 0}, {Op::Return, 0},
        {Op::Symbol, 'a'}, {Op::GroupEnd, 0}, {Op::Backref, 0}}},
      // Jump targets inside a wrapped operand move with it.
      {u"(a)*",
       {{Op::PushMemory, 0}, {Op::StorePos, 0}, {Op::PushPos, 0}, {Op::Call, 9}, {Op::PopPos, 0},
        {Op::PopMemory, 0}, {Op::Jump, 15}, {Op::Call, 11}, {Op::Return, 0}, {Op::Symbol, 'a'},
        {Op::FailIfNoProgress, 0}, {Op::StorePos, 0}, {Op::Jump, 2}}},
  };
  for (const ShapeCase& c : cases) {
    Pattern pattern;
    ASSERT_EQ(pattern.Parse(c.pattern), kPatternOk) << Narrow(c.pattern);
    std::vector<PatternInstruction> expected = {{Op::Call, 2}, {Op::Advance, 0}};
    expected.insert(expected.end(), c.body.begin(), c.body.end());
    expected.push_back({Op::Matched, 0});
    EXPECT_EQ(pattern.program(), expected) << Narrow(c.pattern);
  }
  Pattern anchored;
  ASSERT_EQ(anchored.Parse(u"^a"), kPatternOk);
  EXPECT_EQ(anchored.program(), (PatternProgram{{Op::Call, 2}, {Op::Fail, 0}, {Op::Symbol, 'a'},
                                                {Op::Matched, 0}}));
}

TEST(PatternCompiler, GroupsAndSlotsAreCounted) {
  Pattern pattern;
  ASSERT_EQ(pattern.Parse(u"{a{b}}+!c{d}*"), kPatternOk);
  EXPECT_EQ(pattern.group_count(), 3u);  // the plus's second copy keeps the numbers
  EXPECT_GE(pattern.slot_count(), 4u);
}

struct ErrorCase {
  std::u16string_view pattern;
  int code;
};

TEST(PatternCompiler, ErrorCodes) {
  const ErrorCase cases[] = {
      {u"{a", kPatternUnclosedCapture},
      {u"{a)", kPatternUnclosedCapture},
      {u"(a", kPatternUnclosedGroup},
      {u"(a}", kPatternUnclosedGroup},
      {u"(a]", kPatternUnclosedGroup},
      {u"[a", kPatternUnclosedClass},
      {u"[a-]", kPatternUnclosedClass},
      {u"[a-", kPatternUnclosedClass},
      {u"[a\\", kPatternUnclosedClass},
      {u"[]", kPatternEmptyClass},
      {u"[^]", kPatternEmptyClass},
      {u"\\0", kPatternBadBackref},
      {u"\\0{a}", kPatternBadBackref},
      {u"{a}\\1", kPatternBadBackref},
      {u"{a}\\99999999999999", kPatternBadBackref},
      {u"[z-a]", kPatternReversedRange},
      {u"(a*)*", kPatternEmptyRepeat},
      {u"(a?)+", kPatternEmptyRepeat},
      {u"(a*?)*", kPatternEmptyRepeat},
      {u"(a|b*)+?", kPatternEmptyRepeat},
      {u"()*", kPatternEmptyRepeat},
      {u"!a*", kPatternEmptyRepeat},
      {u"{a}\\0*", kPatternEmptyRepeat},
      {u"(!a)+", kPatternEmptyRepeat},
      {u"(a|)*", kPatternEmptyRepeat},
  };
  for (const ErrorCase& c : cases) {
    Pattern pattern;
    EXPECT_EQ(pattern.Parse(c.pattern), c.code) << Narrow(c.pattern);
    EXPECT_EQ(pattern.error(), c.code);
  }
  for (std::u16string_view accepted :
       {u"(a*)?", u"(a*)??", u"a**", u"{a\\0}", u"$*", u"[--/]", u"(a|b)+", u"\\b*"}) {
    Pattern pattern;
    EXPECT_EQ(pattern.Parse(accepted), kPatternOk) << Narrow(accepted);
  }
  Pattern missing;
  EXPECT_EQ(missing.Parse(static_cast<const char16_t*>(nullptr)), kPatternMissing);
}

TEST(PatternCompiler, DeepNestingAndHugeProgramsAreErrors) {
  std::u16string deep(kMaxPatternNesting + 1, u'(');
  deep += u"a";
  deep += std::u16string(kMaxPatternNesting + 1, u')');
  Pattern pattern;
  EXPECT_EQ(pattern.Parse(deep), kPatternTooDeep);
  for (char16_t opener : {u'{', u'!'}) {
    std::u16string nested(100000, opener);
    EXPECT_EQ(pattern.Parse(nested + u"a"), kPatternTooDeep);
  }
  // As deep as allowed still compiles.
  std::u16string ok(kMaxPatternNesting, u'(');
  ok += u"a";
  ok += std::u16string(kMaxPatternNesting, u')');
  EXPECT_EQ(pattern.Parse(ok), kPatternOk);
  // A long chain of choices is no nesting.
  std::u16string choices = u"a";
  for (int i = 0; i < 10000; ++i) choices += u"|a";
  EXPECT_EQ(pattern.Parse(choices), kPatternOk);
  // Every "+" doubles its operand.
  std::u16string doubled = std::u16string(24, u'(') + u"a";
  for (int i = 0; i < 24; ++i) doubled += u")+";
  EXPECT_EQ(pattern.Parse(doubled), kPatternOutOfMemory);
}

TEST(PatternCompiler, ParseReplacesThePattern) {
  Pattern pattern;
  ASSERT_EQ(pattern.Parse(u"{a}{b}"), kPatternOk);
  ASSERT_EQ(pattern.Parse(u"c"), kPatternOk);
  EXPECT_EQ(pattern.group_count(), 0u);
  EXPECT_EQ(DescribeMatch(pattern, u"abc"), "match 2 3");
  ASSERT_EQ(pattern.Parse(u"[x"), kPatternUnclosedClass);
  EXPECT_EQ(DescribeMatch(pattern, u"[x"), "no match");
  // The text ends at its first NUL.
  ASSERT_EQ(pattern.Parse(std::u16string_view(u"a\0(", 3)), kPatternOk);
}

}  // namespace
}  // namespace vantry::quote
