// The JScript built-ins of the engine (jscript_builtins.h) beyond the
// template table of tests/editor: edge cases, time zones, Enumerator.
#include "platform/script/jscript_builtins.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <vector>

#include "platform/com/enum_variant.h"
#include "platform/script/engine_fixture.h"
#include "platform/script/jscript_errors.h"

namespace vantry::script::testing {
namespace {

struct Case {
  const char16_t* code;
  const char* text;
};

class BuiltinsTest : public EngineTest {
 protected:
  void ExpectTexts(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
      EXPECT_EQ(EvalText(c.code), c.text) << Narrow(c.code);
    }
  }
};

TEST_F(BuiltinsTest, TextMethods) {
  Start();
  ExpectTexts({
                {u"parseInt(' -010')", "-8"},
                {u"parseInt('010', 10)", "10"},
                {u"parseInt('0')", "0"},
                {u"parseInt('09.5')", "0"},
                {u"'abcdef'.substr(1, -1) + '|' + 'abcdef'.substr(4, 10) + '|' + 'abc'.substr()",
                 "|ef|abc"},
                {u"'abc'.substr(NaN, 2)", "ab"},
                {u"'a-b-c'.split(/-/, 2).join('|')", "a|b"},
                {u"'a-b-c'.split(/(-)/, 2).join('|')", "a|b"},
                {u"'a-b'.split(/-/, -1).length", "2"},
                {u"''.split(/x/).length + ',' + ''.split(/x?/).length", "1,0"},
                {u"'ab'.split(/x*/).join('|')", "a|b"},
                {u"'AbA'.split(/a/i).join('|')", "b"},
                {u"'a1b'.split(/(\\d)|(x)/).join('|')", "a|b"},
                {u"',a,,b,'.split(/,/).join('|')", "a|b"},
                {u"'a b'.split(' ').length", "2"},  // a text separator is ECMAScript's
                {u"',a,,b'.split(',').length", "4"},
                {u"'x'.anchor()", "<A NAME=\"undefined\">x</A>"},
                {u"'x'.big() + 'x'.small() + 'x'.strike() + 'x'.sub() + 'x'.sup() + 'x'.blink()",
                 "<BIG>x</BIG><SMALL>x</SMALL><STRIKE>x</STRIKE><SUB>x</SUB><SUP>x</SUP>"
                 "<BLINK>x</BLINK>"},
                // Built-ins are not enumerable.
                {u"(function () { var n = 0; for (var k in new String('x')) ++n; return n; })()",
                 "1"},
  });
}

TEST_F(BuiltinsTest, NumbersAndArraysInTheLocalesForm) {
  Start();
  ExpectTexts({
                {u"(0).toLocaleString()", "0.00"},
                {u"(999.995).toLocaleString()", "1,000.00"},
                {u"(-1234.5).toLocaleString()", "-1,234.50"},
                {u"(-0.001).toLocaleString()", "0.00"},
                {u"(1e21).toLocaleString()", "1,000,000,000,000,000,000,000.00"},
                {u"NaN.toLocaleString() + ' ' + (-Infinity).toLocaleString()", "NaN -Infinity"},
                {u"[1, , null, undefined, 'a'].join()", "1,,,,a"},
                {u"[1, [2, 3]].join(' ')", "1 2,3"},
                {u"Array.prototype.join.call({length: 2, 0: 'x', 1: 'y'}, '+')", "x+y"},
                {u"[[1, 2], 3].toLocaleString()", "1.00, 2.00, 3.00"},
                {u"[].join('-') + [7].join('-')", "7"},
  });
}

// A result larger than the heap fails at once, not after the elements were
// gathered for seconds.
TEST_F(BuiltinsTest, AJoinTooLargeForTheHeapFailsOnMemory) {
  Start();
  ComVariant result;
  EXPECT_EQ(Eval(u"new Array(1e8).join('x')", result.Get()), E_OUTOFMEMORY);
  EXPECT_EQ(EvalText(u"new Array(4).join('x')"), "xxx");
}

// Groups nested deeper than the engine's recursion limit fail the field,
// they do not overflow the stack (a few thousand did, in a template).
TEST_F(BuiltinsTest, DeeplyNestedRegularExpressionsFail) {
  Start();
  const auto nested = [](int depth) {
    return u"/" + std::u16string(static_cast<std::size_t>(depth), u'(') + u"a" +
           std::u16string(static_cast<std::size_t>(depth), u')') + u"/.test('a')";
  };
  EXPECT_EQ(EvalText(nested(100)), "-1");  // true, as VARIANT_TRUE
  EXPECT_EQ(EvalText(nested(3000)), "failed");
}

// Expressions nested deeper than the compiler's recursion limit fail the
// field; they do not overflow the stack (Outlook's threads have 1 MB).
TEST_F(BuiltinsTest, DeeplyNestedExpressionsFail) {
  Start();
  const auto nested = [](int depth) {
    return std::u16string(static_cast<std::size_t>(depth), u'(') + u"1" +
           std::u16string(static_cast<std::size_t>(depth), u')');
  };
  EXPECT_EQ(EvalText(nested(100)), "1");
  EXPECT_EQ(EvalText(nested(1000)), "failed");
  EXPECT_EQ(EvalText(nested(100000)), "failed");
}

TEST_F(BuiltinsTest, DatesNameTheLocalZone) {
  struct Zone {
    const char* tz;
    const char* winter;
    const char* summer;
  } zones[] = {
      {"EST5EDT,M3.2.0,M11.1.0", "Sat Jan 1 10:30:00 EST 2005", "Fri Jul 1 10:30:00 EDT 2005"},
      {"PST8PDT,M3.2.0,M11.1.0", "Sat Jan 1 10:30:00 PST 2005", "Fri Jul 1 10:30:00 PDT 2005"},
      {"CET-1CEST,M3.5.0,M10.5.0/3", "Sat Jan 1 10:30:00 UTC+0100 2005",
       "Fri Jul 1 10:30:00 UTC+0200 2005"},
      {"IST-5:30", "Sat Jan 1 10:30:00 UTC+0530 2005", "Fri Jul 1 10:30:00 UTC+0530 2005"},
      {"UTC", "Sat Jan 1 10:30:00 UTC 2005", "Fri Jul 1 10:30:00 UTC 2005"},
  };
  for (const Zone& zone : zones) {
    setenv("TZ", zone.tz, 1);
    tzset();
    Start();
    EXPECT_EQ(EvalText(u"new Date(2005, 0, 1, 10, 30)"), zone.winter) << zone.tz;
    EXPECT_EQ(EvalText(u"new Date(2005, 6, 1, 10, 30).toString()"), zone.summer) << zone.tz;
    // What toString writes, Date.parse reads back.
    EXPECT_EQ(EvalText(u"(function (d) { return Date.parse(d.toString()) == d.getTime(); })"
                       u"(new Date(2005, 6, 1, 10, 30))"),
              "-1")
        << zone.tz;
  }
}

TEST_F(BuiltinsTest, TheDateConstructor) {
  Start();
  ExpectTexts({
                {u"typeof Date() + ' ' + typeof new Date()", "string object"},
                {u"new Date(2005, 0, 10) instanceof Date", "-1"},
                {u"Date.prototype.constructor === Date", "-1"},
                {u"new Date(new Date(1234567)).getTime()", "1234567"},  // to the millisecond
                {u"new Date(86400000).getTime()", "86400000"},
                {u"new Date('2005-01-10T10:30:00Z').getTime()", "1105353000000"},
                {u"Date.UTC(2005, 0, 10)", "1105315200000"},
                {u"isNaN(new Date('soon'))", "-1"},
                {u"new Date(2005, 0, 10).getVarDate().getFullYear()", "2005"},
                {u"isNaN(Date.prototype.getYear.call(new Date(NaN)))", "-1"},
                {u"Date.prototype.toString.call({})", "failed"},
  });
}

// A collection for Enumerator: _NewEnum gives its texts one by one.
class FakeCollection final : public ComObject<IDispatch> {
 public:
  explicit FakeCollection(std::vector<std::u16string> items) : items_(std::move(items)) {}

  HRESULT GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                 UINT*) override {
    if (id != DISPID_NEWENUM || result == nullptr) return DISP_E_MEMBERNOTFOUND;
    result->vt = VT_UNKNOWN;
    result->punkVal = MakeComObject<Items>(this).Detach();
    return S_OK;
  }

  [[nodiscard]] ULONG References() {
    AddRef();
    return Release();
  }

 private:
  class Items final : public ComObject<IEnumVARIANT> {
   public:
    explicit Items(FakeCollection* owner) : owner_(owner) {}
    HRESULT Next(ULONG count, VARIANT* out, ULONG* fetched) override {
      ULONG n = 0;
      for (; n < count && next_ < owner_->items_.size(); ++n, ++next_) {
        out[n].vt = VT_BSTR;
        out[n].bstrVal = SysAllocString(owner_->items_[next_].c_str());
      }
      if (fetched != nullptr) *fetched = n;
      return n == count ? S_OK : S_FALSE;
    }
    HRESULT Skip(ULONG count) override {
      next_ += count;
      return S_OK;
    }
    HRESULT Reset() override {
      next_ = 0;
      return S_OK;
    }
    HRESULT Clone(IEnumVARIANT**) override { return E_NOTIMPL; }

   private:
    ComPtr<FakeCollection> owner_;
    std::size_t next_ = 0;
  };

  std::vector<std::u16string> items_;
};

TEST_F(BuiltinsTest, EnumeratorWalksACollection) {
  ComPtr<FakeCollection> names = MakeComObject<FakeCollection>(
      std::vector<std::u16string>{u"Ann", u"Bob", u"Cy"});
  my_->SetObject(u"Recipients", names.Get());
  Start();
  ExpectTexts({
                {u"(function () { var all = []; for (var e = new Enumerator(Recipients); "
                 u"!e.atEnd(); e.moveNext()) all.push(e.item()); return all.join(' '); })()",
                 "Ann Bob Cy"},
                {u"(function () { var e = new Enumerator(Recipients); e.moveNext(); e.moveNext(); "
                 u"e.moveNext(); var end = [e.atEnd(), e.item()]; e.moveFirst(); "
                 u"return end + ' ' + e.item(); })()",
                 "true, Ann"},
                {u"Enumerator(Recipients).item()", "Ann"},
                {u"new Enumerator(undefined).atEnd()", "-1"},
                {u"new Enumerator(5)", "failed"},
                {u"Enumerator.prototype.item.call({})", "failed"},
  });
  EXPECT_EQ(EvalText(u"new Enumerator(Subject)"), "failed");
  EXPECT_EQ(site_.last_error.scode, JScriptErrorCode(451));  // Object not a collection
  EXPECT_EQ(EvalText(u"Enumerator.prototype.atEnd.call([])"), "failed");
  EXPECT_EQ(site_.last_error.scode, kJScriptEnumeratorExpected);
  engine_ = nullptr;
  EXPECT_EQ(names->References(), 2u);  // ours and My's
}

TEST_F(BuiltinsTest, ActiveXObjectAndGetObjectCreateNothing) {
  Start();
  for (const char16_t* code : {u"new ActiveXObject('Scripting.FileSystemObject')",
                               u"ActiveXObject('WScript.Shell')", u"GetObject('winmgmts:')",
                               u"new GetObject('', 'Excel.Application')"}) {
    EXPECT_EQ(EvalText(code), "failed") << Narrow(code);
    EXPECT_EQ(site_.last_error.scode, kJScriptCannotCreateObject) << Narrow(code);
    EXPECT_EQ(std::u16string(site_.last_error.bstrDescription),
              u"Automation server can't create object");
  }
  EXPECT_EQ(EvalText(u"typeof ActiveXObject + typeof GetObject"), "functionfunction");
}

}  // namespace
}  // namespace vantry::script::testing
