// Templates give the text that Outlook's JScript 5.8 gives: a table of
// expressions, each expanded as a template field "<%=EXPRESSION%>" on the
// items a reply sees, with the text that JScript's documentation (the JScript
// 5.8 reference and its ECMAScript 3 standards-support document, MS-ES3)
// gives for it.
//
// Our engine must give the documented text, except where a row says why it
// keeps to something else. The Windows build runs the same table on the
// platform's own JScript under Wine (8.0); where Wine departs from the
// documentation the row gives Wine's text and says how it departs.
//
// The local time zone is UTC (TZ=UTC; the Wine runs set it the same way).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "editor/message_template.h"
#include "platform/com/com_base.h"
#include "platform/com/variant_time.h"
#include "platform/script/fake_item.h"
#include "support/date_test_support.h"
#include "platform/script/jscript_registration.h"

namespace vantry::editor {
namespace {

using script::testing::FakeItem;
using script::testing::Narrow;

struct Row {
  const char16_t* expression;
  const char* text;             // JScript 5.8's, by its documentation
  const char* wine = nullptr;   // Wine 8.0's, where it departs from the documentation
  const char* ours = nullptr;   // our engine's, where it keeps to something else
  const char* why = nullptr;    // why the row has `wine` or `ours`
};

// Failures are written "failed 0x" and the engine's JScript error code.
const Row kRows[] = {
    // --- Dates: the text forms (MS-ES3 2.1.105 to 2.1.111).
    {u"'On ' + Original.SentOn + ' wrote:'", "On Mon Dec 21 09:14:00 UTC 2026 wrote:"},
    {u"Original.SentOn", "12/21/2026 9:14:00 AM"},  // a VT_DATE: the platform's own text
    {u"new Date(2005, 0, 10, 10, 30)", "Mon Jan 10 10:30:00 UTC 2005"},
    {u"new Date(2005, 0, 1, 22, 30).toString()", "Sat Jan 1 22:30:00 UTC 2005"},
    {u"new Date(2005, 0, 1, 10, 30).toDateString()", "Sat Jan 1 2005"},
    {u"new Date(2005, 0, 1, 10, 30).toTimeString()", "10:30:00 UTC"},
    {u"new Date(2005, 0, 10, 10, 30).toLocaleString()", "Monday, January 10, 2005 10:30:00 AM"},
    {u"new Date(2005, 0, 1, 15, 5, 9).toLocaleString()", "Saturday, January 1, 2005 3:05:09 PM"},
    {u"new Date(2005, 0, 1).toLocaleDateString()", "Saturday, January 1, 2005"},
    {u"new Date(2005, 0, 1, 0, 30).toLocaleTimeString()", "12:30:00 AM"},
    {u"new Date(2005, 0, 1, 10, 30).toUTCString()", "Sat, 1 Jan 2005 10:30:00 UTC"},
    {u"new Date(0).toGMTString()", "Thu, 1 Jan 1970 00:00:00 UTC"},
    {u"new Date(-1000, 0, 1)", "Wed Jan 1 00:00:00 UTC 1001 B.C."},
    {u"String(new Date(NaN))", "NaN"},
    {u"new Date(Original.SentOn).getFullYear()", "2026"},
    {u"new Date(2005, 0, 10).getVarDate()", "1/10/2005", "failed 0x800A01B6", nullptr,
     "Wine has no getVarDate"},
    {u"typeof Original.SentOn", "date", "failed 0x80004001", "object",
     "a VT_DATE is a Date object in our engine, and Wine cannot tell its type"},
    // --- getYear: two digits for 1900 to 1999 only (JScript reference).
    {u"new Date(2005, 0, 10).getYear()", "2005"},
    {u"new Date(1999, 0, 10).getYear()", "99"},
    {u"new Date(1899, 0, 10).getYear()", "1899"},
    // --- Date.parse (JScript reference: the rules of parse).
    {u"Date.parse('Jan 10, 2005')", "1105315200000"},
    {u"Date.parse('1/10/2005')", "1105315200000"},
    {u"Date.parse('1-10-2005 10:30 PM')", "1105396200000"},
    {u"Date.parse('Tuesday November 9 1996')", "847497600000"},
    {u"Date.parse('Ju 4 2005')", "1120435200000"},  // July, the last name "Ju" begins
    {u"Date.parse('10 Jan 75 (a (nested) comment) 10:')", "158580000000"},
    {u"Date.parse('Mon Jan 10 10:30:00 UTC+0100 2005')", "1105349400000"},
    {u"Date.parse('Jan 10 2005 10:30 EST')", "1105371000000", "NAN", nullptr,
     "Wine reads no North American zone, and its VariantChangeType writes NaN as NAN"},
    {u"isNaN(Date.parse('Jan 10 2005 23:15 PM'))", "-1"},
    {u"isNaN(Date.parse('Jan 10 2005 2006'))", "-1", "0", nullptr,
     "Wine takes a second year where the documentation calls it an error"},
    {u"isNaN(Date.parse('10 Jan 05'))", "-1"},  // a two-digit year below 70
    {u"Date.parse('2005-01-10')", "NaN", "1105315200000", "1105315200000",
     "ECMAScript 5's own form is kept, as Wine keeps it"},
    {u"new Date('Jan 10, 2005 10:30 PM').getHours()", "22"},
    // --- parseInt, substr, split (JScript reference, MS-ES3 2.1.88).
    {u"parseInt('08')", "0"},
    {u"parseInt('010')", "8"},
    {u"parseInt('0x1A')", "26"},
    {u"'abcdef'.substr(-2)", "abcdef"},
    {u"'abcdef'.substr(-2, 3)", "abc"},
    // split by a pattern leaves the captures and the empty pieces out, as
    // Wine's JScript does (its tests run on Windows too).
    {u"'a1b2c'.split(/(\\d)/).join('|')", "a|b|c"},
    {u"'axbxc'.split(/(x)/).join(',')", "a,b,c"},
    {u"'abc'.split(/(x)?b/).join('|')", "a|c"},
    {u"'a,,b'.split(/,/).length", "2"},
    {u"',a,'.split(/,/).join('|')", "a"},
    {u"'a,b,c'.split(/,/, 2).join('|')", "a|b"},
    {u"''.split(/x/).length", "1"},  // the empty text stays one piece
    {u"'a,,b'.split(',').length", "3"},
    // --- The HTML methods, in JScript's upper case.
    {u"Original.SenderName.bold()", "<B>Ann Smith</B>"},
    {u"'x'.anchor('top')", "<A NAME=\"top\">x</A>"},
    {u"'x'.fontcolor('red') + 'y'.fontsize(2)", "<FONT COLOR=\"red\">x</FONT><FONT SIZE=\"2\">y</FONT>"},
    {u"'x'.link('http://a/') + 'y'.italics() + 'z'.fixed()", "<A HREF=\"http://a/\">x</A><I>y</I><TT>z</TT>"},
    // --- The engine's name and version.
    {u"ScriptEngine()", "JScript"},
    {u"ScriptEngineMajorVersion() + '.' + ScriptEngineMinorVersion()", "5.8"},
    // --- Conditional compilation.
    {u"/*@cc_on @_jscript_version @*/", "5.8"},
    {u"/*@cc_on @if (@_jscript_version >= 5.5) 'new' @else 'old' @end @*/", "new"},
    {u"/*@cc_on @set @n = (2 * 3) @*/ /*@if (@n == 6) 'six' @else 'not six' @end @*/", "six"},
    {u"/*@cc_on @set @n = 2 * 3 @*/ 1", "failed 0x800A03EA"},  // a term: a (...) is needed
    {u"/*@cc_on @set @b = !@_jscript @*/ @b", "0"},  // false, as a VT_BOOL has it
    {u"/*@cc_on @if (@_win16) 16 @elif (@_jscript) 32 @else 0 @end @*/", "32", "16", nullptr,
     "Wine takes the NaN of a name never defined for true"},
    {u"/*@cc_on @*/ /*@if (@_jscript) @*/ 'yes' /*@else @*/ 'no' /*@end @*/", "yes"},
    {u"1 /*@ + 1 @*/", "1"},  // not turned on: a comment
    // --- Enumerator, ActiveXObject.
    {u"typeof Enumerator + ' ' + new Enumerator().atEnd()", "function true"},
    {u"typeof ActiveXObject", "function"},
    {u"new ActiveXObject('Scripting.FileSystemObject')", "failed 0x800A01AD",
     "failed 0x80020005", nullptr,
     "Wine creates the object, which then has no text; our engine creates none, as asked"},
    // --- Items: a property the item lacks is an empty value.
    {u"Original.NoSuchProperty", ""},
    {u"typeof Original.NoSuchProperty", "undefined"},
    {u"Original.NoSuchMethod()", "failed 0x800A01B6"},
    // --- Numbers: ECMAScript 3's text (MS-ES3 names no variance), the
    // locale's form in toLocaleString.
    {u"1 / 3 + ''", "0.3333333333333333", "0.333333333333333", nullptr,
     "Wine writes 15 digits"},
    {u"Number.MAX_VALUE + ''", "1.7976931348623157e+308", "undefined", nullptr,
     "Wine has no Number.MAX_VALUE"},
    {u"(1234567.891).toLocaleString()", "1,234,567.89", "1234,567.89", nullptr,
     "Wine groups only the last three digits"},
    {u"(-0.5).toLocaleString()", "-0.50"},
    {u"[1.5, 'a', null, true].toLocaleString()", "1.50, a, , true"},
    // --- A field is one expression (issue of bounded work): JScript runs
    // statements too.
    {u"1; 2", "2", nullptr, "failed 0x800A03EA", "a field is one expression and nothing else"},
    {u"1}; {2", "failed 0x800A03EA", "1", nullptr, "Wine ends the script at the brace"},
    // --- Errors in JScript's codes.
    {u"Foo", "failed 0x800A1391"},
    {u"'abc", "failed 0x800A03F7"},
    {u"1 +", "failed 0x800A03EA"},
    {u"null.x", "failed 0x800A138F"},
    {u"new Array(-1)", "failed 0x800A13A5"},
    // --- Error objects as a script that catches them sees them.
    {u"(function () { try { null.x; } catch (e) { return e.message + '|' + e.description + '|' + "
     u"e.number; } })()",
     "Object expected|Object expected|-2146823281"},
    {u"(function () { try { Original.NoSuchMethod(); } catch (e) { return e.description + '|' + "
     u"e.number; } })()",
     "Object doesn't support this property or method|-2146827850"},
    {u"(function () { try { throw new Error('boom'); } catch (e) { return e.description + '|' + "
     u"e.number; } })()",
     "boom|0"},
    {u"new Error(42, 'desc').description + '|' + new Error(42, 'desc').number", "desc|42"},
};

class TemplateJScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
#if !defined(_WIN32)
    setenv("TZ", "UTC", 1);
    tzset();
#endif
    CoInitialize(nullptr);
    ASSERT_TRUE(SUCCEEDED(script::RegisterJScriptEngine()));
    reply_ = MakeComObject<FakeItem>();
    reply_->SetDispid(u"Body", kBodyDispid);
    reply_->SetString(u"Subject", u"RE: Lunch");
    original_ = MakeComObject<FakeItem>();
    original_->SetString(u"SenderName", u"Ann Smith");
    original_->SetDate(u"SentOn", test_support::MakeDate(2026, 12, 21, 9, 14));
  }
  void TearDown() override { CoUninitialize(); }

  std::string Field(const char16_t* expression) {
    reply_->SetString(u"Body", u"");
    try {
      MessageTemplate(u"<%=" + std::u16string(expression) + u"%>")
          .ExpandTemplate(reply_.Get(), original_.Get());
    } catch (const TemplateFieldError& e) {
      char code[32];
      const HRESULT reported = e.script().reported ? e.script().scode : e.hr();
      std::snprintf(code, sizeof code, "failed 0x%08X", static_cast<unsigned>(reported));
      return code;
    }
    return Narrow(reply_->StringValue(u"Body"));
  }

  ComPtr<FakeItem> reply_;
  ComPtr<FakeItem> original_;
};

TEST_F(TemplateJScriptTest, ExpressionsGiveJScriptsText) {
  for (const Row& row : kRows) {
#if defined(_WIN32)
    const char* expected = row.wine != nullptr ? row.wine : row.text;
#else
    const char* expected = row.ours != nullptr ? row.ours : row.text;
#endif
    EXPECT_EQ(Field(row.expression), expected)
        << Narrow(row.expression) << (row.why != nullptr ? std::string(" (") + row.why + ")" : "");
  }
}

}  // namespace
}  // namespace vantry::editor
