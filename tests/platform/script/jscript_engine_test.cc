#include "platform/script/jscript_engine.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/com/com_variant.h"
#include "platform/com/error_info.h"
#include "platform/com/error_info_util.h"
#include "platform/script/active_script_error.h"
#include "platform/script/engine_fixture.h"
#include "platform/script/jscript_registration.h"
#include "platform/script/script_runner.h"

namespace vantry::script::testing {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

TEST_F(EngineTest, CoCreateInstanceFindsTheRegisteredEngine) {
  ASSERT_TRUE(SUCCEEDED(RegisterJScriptEngine()));
  EXPECT_EQ(RegisterJScriptEngine(), S_FALSE);
  ComPtr<IActiveScript> engine;
  ASSERT_EQ(CoCreateInstance(CLSID_JScript, nullptr, CLSCTX_ALL,
                             IID_PPV_ARGS(engine.GetAddressOf())),
            S_OK);
  ComPtr<IActiveScriptParse> parse;
  ASSERT_EQ(engine.As(&parse), S_OK);
  ASSERT_EQ(engine->SetScriptSite(&site_), S_OK);
  ComVariant result;
  ASSERT_EQ(parse->ParseScriptText(u"6 * 7", nullptr, nullptr, nullptr, 0, 0,
                                   SCRIPTTEXT_ISEXPRESSION, result.Get(), nullptr),
            S_OK);
  EXPECT_EQ(result.vt(), VT_I4);
  EXPECT_EQ(V_I4(result.Get()), 42);

  ComPtr<IClassFactory> factory;
  EXPECT_EQ(JScriptGetClassObject(CLSID_JScript, IID_PPV_ARGS(factory.GetAddressOf())), S_OK);
  EXPECT_EQ(JScriptGetClassObject(IID_IDispatch, IID_PPV_ARGS(factory.ReleaseAndGetAddressOf())),
            CLASS_E_CLASSNOTAVAILABLE);
  RevokeJScriptEngine();
  EXPECT_EQ(CoCreateInstance(CLSID_JScript, nullptr, CLSCTX_ALL,
                             IID_PPV_ARGS(engine.ReleaseAndGetAddressOf())),
            REGDB_E_CLASSNOTREG);
}

TEST_F(EngineTest, NamedItemsAndTheirGlobalMembers) {
  Start();
  struct Case {
    const char16_t* code;
    const char* text;
  } cases[] = {
      {u"My.Subject", "RE: Lunch"},
      {u"Subject", "RE: Lunch"},  // a global member of My
      {u"this.Subject", "RE: Lunch"},
      {u"Original.Subject", "Lunch"},
      {u"Original.SenderName + ' wrote:'", "Ann Smith wrote:"},
      {u"subject.toUpperCase()", "RE: LUNCH"},  // names are the object's to match
      {u"'Subject' in My", "-1"},
      {u"'Nope' in My", "0"},
      {u"My === My", "-1"},
      {u"typeof Original", "object"},
      {u"Body.length", "10"},
      {u"Math.max(Subject.length, 3)", "9"},
      {u"[Subject, Original.Subject].join('|')", "RE: Lunch|Lunch"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EvalText(c.code), c.text) << Narrow(c.code);
  }
}

TEST_F(EngineTest, ItemsAreAskedForOnFirstUseOnly) {
  Start();
  EXPECT_EQ(EvalText(u"1"), "1");
  EXPECT_TRUE(site_.events.empty() || site_.events[0] != "item:My");
  site_.events.clear();
  EXPECT_EQ(EvalText(u"Original.Subject + Original.Subject"), "LunchLunch");
  EXPECT_EQ(EvalText(u"Original.Subject"), "Lunch");
  const std::vector<std::string> expected = {"enter", "item:Original", "leave", "enter", "leave"};
  EXPECT_EQ(site_.events, expected);
}

TEST_F(EngineTest, MembersGoThroughGetIDsOfNamesThenInvoke) {
  Start();
  my_->SetMethod(u"Greet", [](const std::vector<VARIANT>& args, VARIANT* result) -> HRESULT {
    if (args.size() != 2 || args[0].vt != VT_BSTR || args[1].vt != VT_I4) return E_INVALIDARG;
    std::u16string text = u"Hello " + std::u16string(args[0].bstrVal) + u" " +
                          std::u16string(1, static_cast<char16_t>(u'0' + args[1].lVal));
    result->vt = VT_BSTR;
    result->bstrVal = SysAllocString(text.c_str());
    return S_OK;
  });
  EXPECT_EQ(EvalText(u"My.Greet('Ann', 7)"), "Hello Ann 7");
  const std::vector<std::string> expected = {"names:Greet", "call:Greet(0)", "call:Greet(2)"};
  EXPECT_EQ(my_->calls(), expected);  // the property get is refused, then the call

  EXPECT_EQ(EvalText(u"My.Subject = 'changed'"), "changed");
  EXPECT_EQ(my_->StringValue(u"Subject"), u"changed");
  EXPECT_EQ(EvalText(u"Subject = 'bare'"), "bare");
  EXPECT_EQ(my_->StringValue(u"Subject"), u"bare");
}

TEST_F(EngineTest, AMemberTheObjectLacksReadsAsUndefined) {
  Start();
  struct Case {
    const char16_t* code;
    const char* text;
  } cases[] = {
      {u"Original.NoSuchProperty", ""},
      {u"typeof Original.NoSuchProperty", "undefined"},
      {u"Original.NoSuchProperty === undefined", "-1"},
      {u"Original.NoSuchMethod()", "failed"},
      {u"Original.NoSuchProperty.x", "failed"},
      {u"Original.NoSuchProperty = 1", "failed"},
      {u"NoSuchName", "failed"},  // a bare name is no member of My
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EvalText(c.code), c.text) << Narrow(c.code);
  }
  EXPECT_EQ(EvalText(u"Original.NoSuchMethod()"), "failed");
  EXPECT_EQ(site_.last_error.scode, kJScriptObjectDoesNotSupport);
  EXPECT_EQ(std::u16string(site_.last_error.bstrDescription),
            u"Object doesn't support this property or method");
}

TEST_F(EngineTest, ObjectsFromPropertiesAreHostObjectsAndAreReleased) {
  Start();
  ComPtr<FakeItem> sender = MakeComObject<FakeItem>();
  sender->SetString(u"Name", u"Ann");
  sender->SetString(u"Value", u"default text");
  original_->SetObject(u"Sender", sender.Get());
  EXPECT_EQ(EvalText(u"Original.Sender.Name"), "Ann");
  EXPECT_EQ(EvalText(u"'From ' + Original.Sender"), "From default text");
  {
    ComVariant result;
    ASSERT_EQ(Eval(u"Original.Sender", result.Get()), S_OK);
    ASSERT_EQ(result.vt(), VT_DISPATCH);
    EXPECT_EQ(V_DISPATCH(result.Get()), static_cast<IDispatch*>(sender.Get()));
  }
  EXPECT_EQ(EvalText(u"(function () { for (var i = 0; i < 1000; ++i) Original.Sender; return i; })()"),
            "1000");
  engine_ = nullptr;
  EXPECT_EQ(sender->References(), 2u);  // ours and Original's
  EXPECT_EQ(my_->References(), 2u);      // ours and the site's
  EXPECT_EQ(original_->References(), 2u);
}

// Codes and texts as JScript gives them; the line and column are zero-based,
// the column known for syntax errors only.
TEST_F(EngineTest, FailuresAreReportedToTheSiteInJScriptsWords) {
  Start();
  constexpr const char16_t* kCompile = kCompilationErrorSource;
  constexpr const char16_t* kRuntime = kRuntimeErrorSource;
  struct Case {
    const char16_t* code;
    HRESULT scode;
    const char16_t* description;
    const char16_t* source;
    ULONG line;
    LONG column;
  } cases[] = {
      {u"1 +", kJScriptSyntaxError, u"Syntax error", kCompile, 0, 3},
      {u"1 +\r\n2 +\r\n", kJScriptSyntaxError, u"Syntax error", kCompile, 2, 0},
      {u"'abc", kJScriptUnterminatedString, u"Unterminated string constant", kCompile, 0, 0},
      {u"1 /* open", kJScriptUnterminatedComment, u"Unterminated comment", kCompile, 0, 2},
      {u"/(/", JScriptErrorCode(5017), u"Syntax error in regular expression", kCompile, 0, 3},
      {u"Foo", kJScriptUndefinedName, u"'Foo' is undefined", kRuntime, 0, 0},
      {u"1,\nFoo", kJScriptUndefinedName, u"'Foo' is undefined", kRuntime, 1, 0},
      {u"Nope()", kJScriptUndefinedName, u"'Nope' is undefined", kRuntime, 0, 0},
      {u"null.x", kJScriptObjectExpected, u"Object expected", kRuntime, 0, 0},
      {u"My.Nope()", kJScriptObjectDoesNotSupport,
       u"Object doesn't support this property or method", kRuntime, 0, 0},
      {u"(1)()", kJScriptObjectDoesNotSupport, u"Object doesn't support this property or method",
       kRuntime, 0, 0},
      {u"new Array(-1)", JScriptErrorCode(5029), u"Array length must be a finite positive integer",
       kRuntime, 0, 0},
      {u"decodeURI('%')", JScriptErrorCode(5025), u"The URI to be decoded is not a valid encoding",
       kRuntime, 0, 0},
      // What a script throws keeps its words: an Error's number when it is
      // an error code, else E_FAIL; anything else is "not caught".
      {u"(function () { throw new Error('boom'); })()", E_FAIL, u"boom", kRuntime, 0, 0},
      {u"(function () { var e = new Error('denied'); e.number = -2147024891; throw e; })()",
       E_ACCESSDENIED, u"denied", kRuntime, 0, 0},
      {u"(function () { throw new TypeError('not callable'); })()", E_FAIL, u"not callable",
       kRuntime, 0, 0},
      {u"(function () { throw 'bad'; })()", kJScriptUncaughtException,
       u"Exception thrown and not caught", kRuntime, 0, 0},
  };
  for (const Case& c : cases) {
    site_.events.clear();
    ComVariant result;
    EXPECT_EQ(Eval(c.code, result.Get()), SCRIPT_E_REPORTED) << Narrow(c.code);
    EXPECT_EQ(result.vt(), VT_EMPTY);
    std::erase_if(site_.events, [](const std::string& e) { return e.starts_with("item:"); });
    const std::vector<std::string> expected = {"enter", "leave", "error"};
    EXPECT_EQ(site_.events, expected) << Narrow(c.code);
    EXPECT_EQ(site_.last_error.scode, c.scode) << Narrow(c.code);
    EXPECT_EQ(std::u16string(site_.last_error.bstrDescription), c.description) << Narrow(c.code);
    EXPECT_EQ(std::u16string(site_.last_error.bstrSource), c.source) << Narrow(c.code);
    EXPECT_EQ(site_.last_error_line, c.line) << Narrow(c.code);
    EXPECT_EQ(site_.last_error_column, c.column) << Narrow(c.code);
  }
  EXPECT_EQ(EvalText(u"Subject"), "RE: Lunch");  // the engine goes on
}

// A field is one expression: the text cannot close the wrapper it is run in,
// and statements or a second expression are syntax errors.
TEST_F(EngineTest, AnExpressionIsOneExpressionAndNothingElse) {
  Start();
  struct Case {
    const char16_t* code;
    const char* text;
  } cases[] = {
      {u"1}; {2", "failed"},
      {u"1)}; {(2", "failed"},
      {u"1)); ((2", "failed"},
      {u"1; 2", "failed"},
      {u"1;", "failed"},
      {u"var x = 1", "failed"},
      {u"for (;;) {}", "failed"},
      {u"throw 1", "failed"},
      {u"}", "failed"},
      {u"1), (2", "2"},  // a comma expression is one expression
      {u"x = 5", "5"},
      {u"{a: 1}.a", "1"},  // braces open an object, not a block
      {u"function () { return 7; }()", "7"},
      {u"1 // a comment", "1"},
      {u" ", ""},
      {u"/* only a comment */", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EvalText(c.code), c.text) << Narrow(c.code);
    if (std::string_view(c.text) == "failed") {
      EXPECT_EQ(std::u16string(site_.last_error.bstrSource), kCompilationErrorSource)
          << Narrow(c.code);
    }
  }
  // Statements are still statements, and cannot leave theirs either.
  EXPECT_EQ(RunStatements(u"var y = 1; y += 1; My.Subject = 'y' + y"), S_OK);
  EXPECT_EQ(my_->StringValue(u"Subject"), u"y2");
  EXPECT_EQ(RunStatements(u"}; My.Subject = 'outside'; {"), SCRIPT_E_REPORTED);
  EXPECT_EQ(my_->StringValue(u"Subject"), u"y2");
}

TEST_F(EngineTest, AnErrorTheSiteRefusesComesBackInTheExceptionRecord) {
  Start();
  site_.SetErrorAnswer(E_FAIL);
  ComVariant result;
  EXCEPINFO info{};
  const std::u16string code = u"1 +\r\nMy.Missing()";
  ASSERT_EQ(engine_->ParseScriptText(code.c_str(), nullptr, nullptr, nullptr, 7, 10,
                                     SCRIPTTEXT_ISEXPRESSION, result.Get(), &info),
            DISP_E_EXCEPTION);
  EXPECT_EQ(info.scode, kJScriptObjectDoesNotSupport);
  EXPECT_EQ(std::u16string(info.bstrDescription), u"Object doesn't support this property or method");
  ClearExcepInfo(&info);
  EXPECT_EQ(site_.last_error_line, 11u);
  EXPECT_EQ(site_.last_error_text, u"My.Missing()");
  ComPtr<IErrorInfo> error;
  ASSERT_EQ(GetErrorInfo(0, error.GetAddressOf()), S_OK);
}

TEST_F(EngineTest, AnItemWithNothingBehindItIsAnUnknownName) {
  site_.SetItem(u"Original", nullptr);
  Start();
  EXPECT_EQ(EvalText(u"Original.Subject"), "failed");
  EXPECT_EQ(site_.last_error.scode, kJScriptUndefinedName);
  EXPECT_EQ(std::u16string(site_.last_error.bstrDescription), u"'Original' is undefined");
  EXPECT_EQ(EvalText(u"Subject"), "RE: Lunch");
}

TEST_F(EngineTest, AScriptThatDoesNotEndIsStopped) {
  for (const char16_t* code :
       {u"(function () { while (true) {} })()",
        u"(function () { for (;;) { try { for (;;) {} } catch (e) {} } })()",
        u"(function () { try { while (true) {} } catch (e) { return 5; } })()",
        u"(function () { while (true) { Subject; } })()",
        // Native loops that run no bytecode and allocate nothing.
        u"(function () { var a = []; a.length = 4294967295; a.forEach(function () {}); })()",
        u"(function () { var a = []; a.length = 2147483647; return a.lastIndexOf(1); })()",
        // A native loop that builds its result.
        u"(function () { var a = []; a.length = 4294967295; return a.join(''); })()"}) {
    Start(ScriptLimits{milliseconds(100), kDefaultScriptMemoryLimit});
    const auto start = steady_clock::now();
    EXPECT_EQ(EvalText(code), "failed") << Narrow(code);
    EXPECT_LT(steady_clock::now() - start, milliseconds(3000)) << Narrow(code);
    EXPECT_EQ(site_.last_error.scode, kScriptTimedOut) << Narrow(code);
  }
  // The time is the engine's for all its scripts: once it is spent, nothing
  // more runs.
  EXPECT_EQ(EvalText(u"Original.Subject"), "failed");
  EXPECT_EQ(site_.last_error.scode, kScriptTimedOut);
}

TEST_F(EngineTest, AllScriptsOfAnEngineShareItsTime) {
  Start(ScriptLimits{milliseconds(150), kDefaultScriptMemoryLimit});
  // Each spends 60 ms, well within the time alone: with one budget for all,
  // no more than two of four can run (fewer on a busy machine).
  const char16_t* spend =
      u"(function () { var t = new Date().getTime(); while (new Date().getTime() - t < 60) {} "
      u"return 1; })()";
  int ran = 0;
  for (int i = 0; i < 4; ++i) {
    if (EvalText(spend) != "1") break;
    ++ran;
  }
  EXPECT_LE(ran, 2);
  EXPECT_EQ(site_.last_error.scode, kScriptTimedOut);
}

TEST_F(EngineTest, MemoryIsBounded) {
  // The engine's whole time budget is shared by every script it runs; filling
  // 4 MB twice under the sanitizers on a loaded machine can take longer than
  // the default, and this test is about memory, so time is no bound here.
  Start(ScriptLimits{kMaxScriptTimeout, 4u << 20});
  ComVariant result;
  ASSERT_EQ(RunStatements(u"var s = 'x', a = [];"), S_OK);
  EXPECT_EQ(Eval(u"(function () { while (true) s += s; })()", result.Get()), E_OUTOFMEMORY);
  EXPECT_EQ(Eval(u"(function () { while (true) a.push({}); })()", result.Get()), E_OUTOFMEMORY);
  EXPECT_LE(engine_->heap_bytes(), 4u << 20);
  EXPECT_EQ(EvalText(u"(s = null, a = null, 1 + 1)"), "2");
}

TEST_F(EngineTest, NothingReachesOutOfTheEngine) {
  Start();
  for (const char16_t* name : {u"require", u"print", u"alert", u"Duktape", u"process", u"load",
                               u"module", u"exports", u"readFile", u"XMLHttpRequest", u"fetch",
                               u"WScript"}) {
    const std::u16string code = u"typeof " + std::u16string(name);
    EXPECT_EQ(EvalText(code), "undefined") << Narrow(name);
  }
}

TEST_F(EngineTest, StatesAndQueuedStatements) {
  engine_ = MakeComObject<JScriptEngine>(ScriptLimits{});
  ComVariant result;
  EXPECT_EQ(Eval(u"1", result.Get()), E_UNEXPECTED);  // not initialised
  ASSERT_EQ(engine_->InitNew(), S_OK);
  EXPECT_EQ(engine_->InitNew(), E_UNEXPECTED);
  ASSERT_EQ(engine_->SetScriptSite(&site_), S_OK);
  EXPECT_EQ(engine_->SetScriptSite(&site_), E_UNEXPECTED);
  ASSERT_EQ(engine_->AddNamedItem(u"My", kMyFlags), S_OK);
  EXPECT_EQ(engine_->AddNamedItem(u"My", kMyFlags), E_INVALIDARG);
  EXPECT_EQ(engine_->AddNamedItem(u"", kMyFlags), E_INVALIDARG);
  EXPECT_EQ(engine_->AddNamedItem(nullptr, kMyFlags), E_POINTER);

  // Statements wait for the start; expressions do not.
  ASSERT_EQ(engine_->ParseScriptText(u"My.Subject = 'queued'", nullptr, nullptr, nullptr, 0, 0, 0,
                                     nullptr, nullptr),
            S_OK);
  EXPECT_EQ(my_->StringValue(u"Subject"), u"RE: Lunch");
  EXPECT_EQ(EvalText(u"Subject"), "RE: Lunch");
  site_.events.clear();
  ASSERT_EQ(engine_->SetScriptState(SCRIPTSTATE_STARTED), S_OK);
  EXPECT_EQ(my_->StringValue(u"Subject"), u"queued");
  SCRIPTSTATE state{};
  ASSERT_EQ(engine_->GetScriptState(&state), S_OK);
  EXPECT_EQ(state, SCRIPTSTATE_STARTED);

  ASSERT_EQ(engine_->Close(), S_OK);
  EXPECT_EQ(site_.events.back(), "state:4");
  EXPECT_EQ(engine_->AddNamedItem(u"Other", kMyFlags), E_UNEXPECTED);
  EXPECT_EQ(Eval(u"1", result.Get()), E_UNEXPECTED);
  EXPECT_EQ(my_->References(), 2u);  // ours and the site's
  ComPtr<IActiveScriptSite> site;
  EXPECT_EQ(engine_->GetScriptSite(IID_PPV_ARGS(site.GetAddressOf())), S_FALSE);
}

TEST_F(EngineTest, AnEmptyOrMissingTextIsUndefined) {
  Start();
  ComVariant result;
  ASSERT_EQ(engine_->ParseScriptText(nullptr, nullptr, nullptr, nullptr, 0, 0,
                                     SCRIPTTEXT_ISEXPRESSION, result.Get(), nullptr),
            S_OK);
  EXPECT_EQ(result.vt(), VT_EMPTY);
  ASSERT_EQ(Eval(u"", result.Get()), S_OK);
  EXPECT_EQ(result.vt(), VT_EMPTY);
  EXPECT_EQ(EvalText(u"1 // a comment"), "1");
}

}  // namespace
}  // namespace vantry::script::testing
