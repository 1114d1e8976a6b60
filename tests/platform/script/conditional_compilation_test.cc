// ApplyConditionalCompilation: JScript's conditional compilation as a change
// of the script's text, lines kept.
#include "platform/script/conditional_compilation.h"

#include <gtest/gtest.h>

#include "platform/script/fake_item.h"
#include "platform/script/jscript_errors.h"

namespace vantry::script {
namespace {

using testing::Narrow;

// The text after conditional compilation, blanks squeezed so that the cases
// read easily (the blanking itself is checked below).
std::string Applied(std::u16string_view code) {
  const ConditionalText result = ApplyConditionalCompilation(code);
  if (!result.ok) {
    char text[48];
    std::snprintf(text, sizeof text, "error %u at %zu", HRESULT_CODE(result.error),
                  result.error_offset);
    return text;
  }
  std::string squeezed;
  for (char c : Narrow(result.text)) {
    if (c == ' ' && (squeezed.empty() || squeezed.back() == ' ')) continue;
    squeezed.push_back(c);
  }
  while (!squeezed.empty() && squeezed.back() == ' ') squeezed.pop_back();
  return squeezed;
}

TEST(ConditionalCompilation, TurnedOnItTurnsCommentsIntoCode) {
  struct Case {
    const char16_t* code;
    const char* text;
  } cases[] = {
      // Off: nothing changes, "/*@" comments included.
      {u"1 + 1", "1 + 1"},
      {u"1 /*@ + 1 @*/", "1 /*@ + 1 @*/"},
      {u"'@cc_on' + \"@if\"", "'@cc_on' + \"@if\""},
      {u"/* @cc_on */ 2", "/* @cc_on */ 2"},
      // On, from a comment or from the code.
      {u"/*@cc_on @_jscript_version @*/", "5.8"},
      {u"@cc_on @_jscript", "true"},
      {u"/*@cc_on @*/ /*@ 1 + @*/ 1", "1 + 1"},
      {u"/*@cc_on @*/ //@ 3\n4", "3\n4"},
      {u"/*@cc_on @*/ @nothing", "NaN"},
      {u"/*@cc_on @*/ '@_jscript' + /@x/.source", "'@_jscript' + /@x/.source"},
      // Conditions, across comment boundaries too.
      {u"/*@cc_on @if (@_jscript_version >= 5) 'five' @else 'old' @end @*/", "'five'"},
      {u"/*@cc_on @*/ /*@if (@_jscript) @*/ 'yes' /*@else @*/ 'no' /*@end @*/", "'yes'"},
      {u"/*@cc_on @if (0) 1 @elif (1) 2 @elif (1) 3 @else 4 @end @*/", "2"},
      {u"/*@cc_on @if (1) @if (0) 1 @else 2 @end @else 3 @end @*/", "2"},
      {u"/*@cc_on @if (@none) 1 @else 2 @end @*/", "2"},  // NaN is false
      {u"/*@cc_on @if (!(1 < 2) || 3 == 4) 1 @else 2 @end @*/", "2"},
      // Variables.
      {u"/*@cc_on @set @n = (2 * 3 + 1) @*/ @n", "7"},
      {u"/*@cc_on @set @n = -1 @*/ @n", "(-1)"},
      {u"/*@cc_on @set @b = !@_jscript @*/ @b", "false"},
      {u"/*@cc_on @if (0) @set @n = 1 @end @*/ @n", "NaN"},  // not set in a dropped branch
      // Malformed.
      {u"/*@cc_on @if (1) 1 @*/", "error 1029 at 9"},
      {u"/*@cc_on @end @*/", "error 1002 at 9"},
      {u"/*@cc_on @if 1 @end @*/", "error 1005 at 13"},
      {u"/*@cc_on @set n = 1 @*/", "error 1032 at 14"},
      {u"/*@cc_on @set @n == 1 @*/", "error 1011 at 17"},
      {u"/*@cc_on @if (1 +) 1 @end @*/", "error 1031 at 17"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Applied(c.code), c.text) << Narrow(c.code);
  }
}

TEST(ConditionalCompilation, DeepNestingIsOutOfStackSpaceNotACrash) {
  const auto nested = [](std::u16string_view open, std::u16string_view close, int depth) {
    std::u16string code = u"/*@cc_on @if (";
    for (int i = 0; i < depth; ++i) code += open;
    code += u"1";
    for (int i = 0; i < depth; ++i) code += close;
    return code + u") 1 @end @*/";
  };
  EXPECT_EQ(Applied(nested(u"(", u")", 200)), "1");
  EXPECT_EQ(Applied(nested(u"!", u"", 201)), "");
  for (const std::u16string& code :
       {nested(u"(", u")", 100000), nested(u"!", u"", 100000), nested(u"-(", u")", 100000)}) {
    const ConditionalText result = ApplyConditionalCompilation(code);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, kJScriptOutOfStack);
  }
}

TEST(ConditionalCompilation, DroppedTextBecomesBlanksAndLinesStay) {
  const ConditionalText result =
      ApplyConditionalCompilation(u"/*@cc_on @if (0)\r\nno\r\n@else @*/\r\nyes /*@end @*/");
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.text, u"                \r\n  \r\n         \r\nyes           ");
}

}  // namespace
}  // namespace vantry::script
