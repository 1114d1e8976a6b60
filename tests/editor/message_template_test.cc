// MessageTemplate::ExpandTemplate through the real JScript engine, on items
// that answer IDispatch the way Outlook's items do.
#include "editor/message_template.h"

#include <gtest/gtest.h>

#include <chrono>

#include "editor/read_only_item.h"
#include "editor/template_script_site.h"
#include "platform/base/wide_text.h"
#include "platform/com/com_base.h"
#include "platform/com/com_class_factory.h"
#include "platform/com/hresult_error.h"
#include "platform/com/variant_time.h"
#include "platform/registry/temp_hive.h"
#include "platform/script/fake_item.h"
#include "platform/script/jscript_engine.h"
#include "platform/script/jscript_registration.h"
#if !defined(_WIN32)
#include "platform/script/script_runner.h"
#endif
#include "support/date_test_support.h"

namespace vantry::editor {
namespace {

using script::testing::FakeItem;
using script::testing::Narrow;

// Holds no field at all, so it must come through unchanged, trailing spaces included.
constexpr const char16_t* kDefaultNew = u"Hello,  \r\n \r\n--\r\nSincerely yours, YOUR NAME";
constexpr const char16_t* kDefaultReply =
    u"On <%=Original.SentOn%> <%=Original.SenderName%> wrote:\r\n<%=My.Body%>";
constexpr const char16_t* kBodyBefore = u"> quoted line\r\n";

// Each test expands templates on two fake items: reply_, which the script knows as My and whose
// Body is overwritten, and original_, known as Original. Tests that expand more than once put Body
// back themselves where a success has replaced it.
class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CoInitialize(nullptr);
    ASSERT_TRUE(SUCCEEDED(script::RegisterJScriptEngine()));
    reply_ = MakeComObject<FakeItem>();
    reply_->SetDispid(u"Body", kBodyDispid);
    // Body already holds the quoted text before the expansion, as the default reply template
    // expects: it reads My.Body and puts a heading above it.
    reply_->SetString(u"Body", kBodyBefore);
    reply_->SetString(u"Subject", u"RE: Lunch");
    original_ = MakeComObject<FakeItem>();
    original_->SetString(u"Subject", u"Lunch");
    original_->SetString(u"SenderName", u"Ann Smith");
    original_->SetDate(u"SentOn", test_support::MakeDate(2026, 12, 21, 9, 14));
  }
  void TearDown() override { CoUninitialize(); }

  // The new Body, or "failed 0x..." with the Body checked unchanged.
  std::string Expand(std::u16string_view text, bool with_original = true) {
    // Turns either outcome into a string, so that a table can expect a text or an error code in
    // the same way. A failing call needs Body to be kBodyBefore beforehand, because that is what
    // the check below compares with.
    try {
      MessageTemplate(text).ExpandTemplate(reply_.Get(), with_original ? original_.Get() : nullptr);
    } catch (const HResultError& e) {
      // Body must be written only once the whole text is ready. An expansion that failed halfway
      // and had already stored something would be caught here.
      EXPECT_EQ(reply_->StringValue(u"Body"), kBodyBefore) << Narrow(text);
      char code[32];
      std::snprintf(code, sizeof code, "failed 0x%08X", static_cast<unsigned>(e.hr()));
      return code;
    }
    return Narrow(reply_->StringValue(u"Body"));
  }

  ComPtr<FakeItem> reply_;
  ComPtr<FakeItem> original_;
};

TEST_F(TemplateTest, TheDefaultTemplates) {
  EXPECT_EQ(Expand(kDefaultNew, false), Narrow(kDefaultNew));
  // The first expansion replaced Body, and the reply template reads it.
  reply_->SetString(u"Body", kBodyBefore);
  EXPECT_EQ(Expand(kDefaultReply), "On 12/21/2026 9:14:00 AM Ann Smith wrote:\r\n> quoted line\r\n");
}

// The values are turned into text by the rules for variants and not by JScript's own: true becomes
// "-1", as VARIANT_TRUE is -1. An opening without a closing stays in the text as it is, and so do
// "<%" without '=' and a stray "%>".
TEST_F(TemplateTest, LiteralTextAndExpressions) {
  struct Case {
    const char16_t* text;
    const char* body;
  } cases[] = {
      {u"", ""},
      {u"a<%=1+1%>b", "a2b"},
      {u"<%=Subject%>", "RE: Lunch"},
      {u"<%=Original.Subject%>|<%=My.Subject%>", "Lunch|RE: Lunch"},
      {u"x <%= 1 + 1 and no end", "x <%= 1 + 1 and no end"},
      {u"<% not an expression %> %> <%", "<% not an expression %> %> <%"},
      {u"<%=1 +\r\n 1%>", "2"},                   // across lines
      {u"<%= '<%=' %>", "<%="},                   // a further opening means nothing
      {u"<%=1%>%>", "1%>"},                       // the first closing ends it
      {u"<%=%>|<%=undefined%>|<%=''%>", "||"},    // no value, no text
      {u"<%=n = 1%><%=n + 1%>", "12"},            // one engine, in order
      {u"<%=true%> <%=1.5%> <%=[1, 2]%>", "-1 1.5 1,2"},
      {u"\r<%=Original.SenderName.toUpperCase()%>\r", "\rANN SMITH\r"},
  };
  for (const Case& c : cases) {
    reply_->SetString(u"Body", kBodyBefore);
    EXPECT_EQ(Expand(c.text), c.body) << Narrow(c.text);
  }
}

TEST_F(TemplateTest, AFailingExpressionFailsTheWholeExpansion) {
  // No reset of Body is needed in this loop, as each failure must leave it alone. The last text
  // shows this best: its first field reads My.Body successfully before the second one fails.
  for (const char16_t* text :
       {u"a <%=1 +%> b", u"<%=Foo%>", u"<%=Original.Nope()%>", u"<%=Orignal.Subject%>",
        u"ok <%=1%> then <%=throw 1%>", u"<%=null%>", u"<%=My.Body%><%=My.Body.Nope.x%>"}) {
    EXPECT_TRUE(Expand(text).starts_with("failed")) << Narrow(text);
  }
  // A field that is more than one expression: the engines differ. Ours
  // fails it; the system's JScript (as Wine has it) gives a value.
  const struct {
    const char16_t* text;
    const char* wine;
  } several[] = {{u"<%=1}; {2%>", "1"}, {u"<%=1; 2%>", "2"}};
  // Here Body has to be reset, since on Windows these texts succeed and replace it.
  for (const auto& c : several) {
    reply_->SetString(u"Body", kBodyBefore);
#if defined(_WIN32)
    EXPECT_EQ(Expand(c.text), c.wine) << Narrow(c.text);
#else
    EXPECT_TRUE(Expand(c.text).starts_with("failed")) << Narrow(c.text);
#endif
  }
  reply_->SetString(u"Body", kBodyBefore);
  EXPECT_EQ(Expand(u"<%=null%>"), "failed 0x80020005");  // DISP_E_TYPEMISMATCH
  // A property the item lacks is no failure: it has no text.
  EXPECT_EQ(Expand(u"[<%=Original.Nope%>]"), "[]");
}

// The error says which field failed, at which stage, and what the engine
// reported about it.
TEST_F(TemplateTest, AFailedFieldSaysWhereAndWhy) {
  // Fields are numbered from 1, and the offset counts characters from the start of the template to
  // the field's opening. In the second row "a " is 2, "<%=1%>" is 6, the line end 2 and "b " 2, so
  // the second field starts at 12.
  struct Case {
    const char16_t* text;
    std::size_t field_number;
    std::size_t field_offset;
    TemplateFieldError::Stage stage;
    HRESULT scode;  // what the engine reported (conversion: none)
    ULONG line;
    LONG column;
  } cases[] = {
      {u"<%=1+%>", 1, 0, TemplateFieldError::Stage::kEvaluation, script::kJScriptSyntaxError, 0, 2},
      {u"a <%=1%>\r\nb <%=Foo%>", 2, 12, TemplateFieldError::Stage::kEvaluation,
       script::kJScriptUndefinedName, 0, 0},
#if defined(_WIN32)
      // Wine's JScript reports a call of an undefined name as "Object
      // expected" (5007), on the field's first line.
      {u"<%=1,\r\n2,\r\nNope()%>", 1, 0, TemplateFieldError::Stage::kEvaluation,
       script::kJScriptObjectExpected, 0, 0},
#else
      {u"<%=1,\r\n2,\r\nNope()%>", 1, 0, TemplateFieldError::Stage::kEvaluation,
       script::kJScriptUndefinedName, 2, 0},
#endif
      {u"x<%=null%>", 1, 1, TemplateFieldError::Stage::kConversion, S_OK, 0, 0},
  };
  for (const Case& c : cases) {
    try {
      // Called directly and not through Expand, which would reduce the error to its code and lose
      // the details checked here.
      MessageTemplate(c.text).ExpandTemplate(reply_.Get(), original_.Get());
      ADD_FAILURE() << Narrow(c.text);
    } catch (const TemplateFieldError& e) {
      EXPECT_EQ(e.field_number(), c.field_number) << Narrow(c.text);
      EXPECT_EQ(e.field_offset(), c.field_offset) << Narrow(c.text);
      EXPECT_EQ(e.stage(), c.stage) << Narrow(c.text);
      // A conversion fails after the engine has evaluated the field without complaint, so there is
      // no script error to pass on and its fields stay at S_OK and 0.
      EXPECT_EQ(e.script().reported, c.scode != S_OK) << Narrow(c.text);
      EXPECT_EQ(e.script().scode, c.scode) << Narrow(c.text);
      EXPECT_EQ(e.script().line, c.line) << Narrow(c.text);
      EXPECT_EQ(e.script().column, c.column) << Narrow(c.text);
      if (c.stage == TemplateFieldError::Stage::kConversion) {
        EXPECT_EQ(e.value_type(), VT_NULL);
      }
    }
  }
}

// The received mail is read-only to a template: an assignment fails the
// expansion and leaves the mail as it was, on the item and on what is read
// from it.
TEST_F(TemplateTest, OriginalIsReadOnly) {
  ComPtr<FakeItem> sender = MakeComObject<FakeItem>();
  sender->SetString(u"Name", u"Ann Smith");
  original_->SetObject(u"Sender", sender.Get());
  for (const char16_t* text : {u"<%=Original.Subject = 'changed'%>",
                               u"<%=(Original.Subject += '!')%>",
                               u"<%=Original.Sender.Name = 'Bob'%>"}) {
    reply_->SetString(u"Body", kBodyBefore);
    EXPECT_TRUE(Expand(text).starts_with("failed")) << Narrow(text);
  }
  EXPECT_EQ(original_->StringValue(u"Subject"), u"Lunch");
  EXPECT_EQ(sender->StringValue(u"Name"), u"Ann Smith");
#if !defined(_WIN32)
  try {
    MessageTemplate(u"<%=Original.Subject = 'x'%>").ExpandTemplate(reply_.Get(), original_.Get());
    ADD_FAILURE() << "expanded";
  } catch (const TemplateFieldError& e) {
    EXPECT_EQ(e.script().scode, kIllegalAssignment);
  }
#endif
  // Reading it is as before, and My stays the template's to write.
  reply_->SetString(u"Body", kBodyBefore);
  EXPECT_EQ(Expand(u"<%=Original.Sender.Name%>: <%=(My.Subject = 'Re')%>"), "Ann Smith: Re");
}

TEST_F(TemplateTest, OriginalOfANewMessageHasNothingBehindIt) {
  // A bare Subject resolves to the reply, without "My." in front, and this works whether or not
  // there is an original message.
  EXPECT_EQ(Expand(u"Hello <%=Subject%>", false), "Hello RE: Lunch");
  reply_->SetString(u"Body", kBodyBefore);
  // 0x80020101 is SCRIPT_E_REPORTED: the engine has given the details to the script site and
  // returns only this code.
  EXPECT_EQ(Expand(u"<%=Original.Subject%>", false), "failed 0x80020101");
  // The engines differ on the name alone: the system's JScript (as Wine has
  // it) takes it for an undeclared one, our engine fails the expansion.
#if defined(_WIN32)
  EXPECT_EQ(Expand(u"<%=typeof Original%>", false), "undefined");
#else
  EXPECT_EQ(Expand(u"<%=typeof Original%>", false), "failed 0x80020101");
#endif
}

TEST_F(TemplateTest, ATemplateThatNeverEndsFailsInBoundedTime) {
#if defined(_WIN32)
  GTEST_SKIP() << "the bound on a script's time (\"Timeout\") is our platform engine's; the "
                  "system's JScript has none, and the template would never end";
#endif
  // The value has to be written before Expand, which creates the engine. 000000c8 is hexadecimal
  // for 200.
  TempHive hive;
  hive.Write("[HKEY_CURRENT_USER\\Software\\Vantry\\Platform\\JScript]\n"
             "\"Timeout\"=dword:000000c8\n");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Expand(u"before <%=while (true) {}%> after"), "failed 0x80020101");
  // A generous limit: it has to tell a bounded run from an endless one, not to measure the
  // timeout.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST_F(TemplateTest, FailuresOutsideTheScript) {
  // The item refuses while the script is reading it, so the failure comes back as a script error
  // and the item's own code, 0x80070005, is not what the caller sees.
  original_->SetFailing(u"SentOn", E_ACCESSDENIED);
  EXPECT_EQ(Expand(kDefaultReply), "failed 0x80020101");

  FakeItem* item = reply_.Get();
  // With no script involved in storing the result, the item's own code does reach the caller.
  item->SetFailing(u"Body", E_ACCESSDENIED);  // the final put
  EXPECT_EQ(Expand(u"text"), "failed 0x80070005");
  item->SetFailing(u"Body", S_OK);

#if !defined(_WIN32)  // the system's engine cannot be withdrawn
  script::RevokeJScriptEngine();
  // The template has no field, yet it fails: the engine is created for every expansion, whether or
  // not there is anything to evaluate.
  EXPECT_EQ(Expand(u"plain text"), "failed 0x80040154");  // REGDB_E_CLASSNOTREG
  ASSERT_TRUE(SUCCEEDED(script::RegisterJScriptEngine()));
#endif
  // Only the fixture's own reference is left on each item. After failures at several stages,
  // neither the engine nor the site may still hold one.
  EXPECT_EQ(reply_->References(), 1u);
  EXPECT_EQ(original_->References(), 1u);
}

#if !defined(_WIN32)
// The engine as the platform's JScript starts: nothing runs until InitNew.
// Forwards to our engine and records the calls it gets.
class StrictEngine final : public ComObject<IActiveScript, IActiveScriptParse> {
 public:
  // The real engine does the work. This object only checks the order of calls and writes them
  // down.
  StrictEngine() : inner_(MakeComObject<script::JScriptEngine>(script::ScriptLimits{})) {}

  HRESULT SetScriptSite(IActiveScriptSite* pass) override {
    return Record("SetScriptSite", inner_->SetScriptSite(pass));
  }
  HRESULT GetScriptSite(REFIID riid, void** ppv) override { return inner_->GetScriptSite(riid, ppv); }
  HRESULT SetScriptState(SCRIPTSTATE ss) override {
    return Record("SetScriptState", inner_->SetScriptState(ss));
  }
  HRESULT GetScriptState(SCRIPTSTATE* pss) override { return inner_->GetScriptState(pss); }
  HRESULT Close() override { return Record("Close", inner_->Close()); }
  HRESULT AddNamedItem(LPCOLESTR name, DWORD flags) override {
    return Record("AddNamedItem", inner_->AddNamedItem(name, flags));
  }
  HRESULT AddTypeLib(REFGUID, DWORD, DWORD, DWORD) override { return E_NOTIMPL; }
  HRESULT GetScriptDispatch(LPCOLESTR, IDispatch**) override { return E_NOTIMPL; }
  HRESULT GetCurrentScriptThreadID(SCRIPTTHREADID*) override { return E_NOTIMPL; }
  HRESULT GetScriptThreadID(DWORD, SCRIPTTHREADID*) override { return E_NOTIMPL; }
  HRESULT GetScriptThreadState(SCRIPTTHREADID, SCRIPTTHREADSTATE*) override { return E_NOTIMPL; }
  HRESULT InterruptScriptThread(SCRIPTTHREADID, const EXCEPINFO*, DWORD) override {
    return E_NOTIMPL;
  }
  HRESULT Clone(IActiveScript**) override { return E_NOTIMPL; }
  HRESULT InitNew() override {
    initialised_ = true;
    return Record("InitNew", inner_->InitNew());
  }
  HRESULT AddScriptlet(LPCOLESTR, LPCOLESTR, LPCOLESTR, LPCOLESTR, LPCOLESTR, LPCOLESTR, DWORD,
                       ULONG, DWORD, BSTR*, EXCEPINFO*) override {
    return E_NOTIMPL;
  }
  HRESULT ParseScriptText(LPCOLESTR code, LPCOLESTR item, IUnknown* context, LPCOLESTR delimiter,
                          DWORD cookie, ULONG line, DWORD flags, VARIANT* result,
                          EXCEPINFO* info) override {
    // Code that arrives before InitNew is refused here without reaching the inner engine, so a
    // wrong order fails the expansion and also shows in the list of calls.
    if (!initialised_) return Record("ParseScriptText", E_UNEXPECTED);
    return Record("ParseScriptText", inner_->ParseScriptText(code, item, context, delimiter,
                                                             cookie, line, flags, result, info));
  }

  // Shared by all instances, because the engine under test is created by the class factory during
  // the expansion and the test never holds a pointer to it.
  static std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
  }

 private:
  // Returns the result unchanged, so a call can be wrapped in place. A failed call gets a
  // different entry, so the comparison of the list catches it too.
  static HRESULT Record(const char* name, HRESULT hr) {
    Calls().push_back(std::string(name) + (FAILED(hr) ? " failed" : ""));
    return hr;
  }

  ComPtr<script::JScriptEngine> inner_;
  bool initialised_ = false;
};

#endif

TEST_F(TemplateTest, TheEngineIsStartedWithInitNewBeforeItsSite) {
#if defined(_WIN32)
  GTEST_SKIP() << "wraps our platform's engine; the system's JScript itself refuses to run "
                  "before InitNew, so every other case here checks the order";
#else
  // Our usual registration has to go first, so that the class ID leads to the factory registered
  // below.
  script::RevokeJScriptEngine();
  ComPtr<IClassFactory> factory = MakeComObject<ClassFactory>([](REFIID riid, void** ppv) {
    // The temporary holds the new engine until the statement ends. QueryInterface adds the
    // reference that the caller receives.
    return MakeComObject<StrictEngine>()->QueryInterface(riid, ppv);
  });
  DWORD cookie = 0;
  ASSERT_EQ(CoRegisterClassObject(CLSID_JScript, factory.Get(), CLSCTX_INPROC_SERVER,
                                  REGCLS_MULTIPLEUSE, &cookie),
            S_OK);
  // The list is static and may hold entries from an earlier use.
  StrictEngine::Calls().clear();
  // "Ann Smith" has 9 characters. Two fields are used so that the list shows whether they share
  // one engine.
  EXPECT_EQ(Expand(u"<%=Original.SenderName.length%> <%=Math.max(1, 2)%>"), "9 2");
  // One AddNamedItem for each of the two items, and one ParseScriptText for each field, all after
  // a single InitNew. The comparison is exact, so a call of SetScriptState or Close would fail it
  // as well.
  const std::vector<std::string> expected = {"InitNew",         "SetScriptSite",  "AddNamedItem",
                                             "AddNamedItem",    "ParseScriptText", "ParseScriptText"};
  EXPECT_EQ(StrictEngine::Calls(), expected);
  // The cookie identifies this registration. It is withdrawn before the normal engine is
  // registered again for the same class ID.
  CoRevokeClassObject(cookie);
  ASSERT_TRUE(SUCCEEDED(script::RegisterJScriptEngine()));
#endif
}

TEST(TemplateScriptSite, AnswersTheEngineAsAPartOfTheExpansion) {
  TemplateScriptSite site;
  // The count is a constant 1 and does not follow the calls: the site is a plain local object, so
  // releasing it must never delete it.
  EXPECT_EQ(site.AddRef(), 1u);
  EXPECT_EQ(site.Release(), 1u);
  void* out = nullptr;
  EXPECT_EQ(site.QueryInterface(IID_IActiveScriptSite, &out), S_OK);
  EXPECT_EQ(out, static_cast<IActiveScriptSite*>(&site));
  EXPECT_EQ(site.QueryInterface(IID_IDispatch, &out), E_NOINTERFACE);

  ComPtr<FakeItem> item = MakeComObject<FakeItem>();
  // The call throws because there is no engine to tell, but the item has been stored by then,
  // which is what the lookups below rely on.
  EXPECT_THROW(site.AddNamedItem(u"My", kMyItemFlags, item.Get()), HResultError);  // no engine
  // Not null on purpose, so that the checks for nullptr show that GetItemInfo has written to its
  // outputs. The values are never dereferenced.
  IUnknown* unknown = reinterpret_cast<IUnknown*>(1);
  ITypeInfo* type_info = reinterpret_cast<ITypeInfo*>(1);
  ASSERT_EQ(site.GetItemInfo(AsWide(u"My"), SCRIPTINFO_IUNKNOWN | SCRIPTINFO_ITYPEINFO, &unknown,
                             &type_info),
            S_OK);
  EXPECT_EQ(unknown, static_cast<IUnknown*>(item.Get()));
  EXPECT_EQ(type_info, nullptr);
  // GetItemInfo hands out a reference of its own, which the caller gives back.
  unknown->Release();
  // With only type information asked for, the item is not returned although it exists. The last
  // argument may be null.
  EXPECT_EQ(site.GetItemInfo(AsWide(u"My"), SCRIPTINFO_ITYPEINFO, &unknown, nullptr), S_OK);
  EXPECT_EQ(unknown, nullptr);
  // A name that was never stored gives S_OK and no object, unlike a name stored with nothing
  // behind it, which gives an error below.
  EXPECT_EQ(site.GetItemInfo(AsWide(u"Other"), SCRIPTINFO_IUNKNOWN, &unknown, nullptr), S_OK);
  EXPECT_EQ(unknown, nullptr);
  // Stored with nothing behind it (Original of a new message): not found.
  EXPECT_THROW(site.AddNamedItem(u"Original", kOriginalItemFlags, nullptr), HResultError);
  EXPECT_EQ(site.GetItemInfo(AsWide(u"Original"), SCRIPTINFO_IUNKNOWN, &unknown, nullptr),
            TYPE_E_ELEMENTNOTFOUND);
  EXPECT_EQ(unknown, nullptr);
  LCID lcid = 0;
  EXPECT_EQ(site.GetLCID(&lcid), E_NOTIMPL);
  // Set to a value that is not null, so that the check below proves the output is cleared even
  // though the call is not implemented.
  BSTR version = reinterpret_cast<BSTR>(1);
  EXPECT_EQ(site.GetDocVersionString(&version), E_NOTIMPL);
  EXPECT_EQ(version, nullptr);
  EXPECT_EQ(site.OnScriptError(nullptr), S_OK);
}

}  // namespace
}  // namespace vantry::editor
