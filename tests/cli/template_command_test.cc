// `vantry template` in process, on property files written for each case.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cli/property_item.h"
#include "cli_test_support.h"
#include "platform/com/com_variant.h"
#include "platform/com/variant_change_type.h"
#include "platform/registry/temp_hive.h"

namespace vantry::cli {
namespace {

class TemplateCommand : public ::testing::Test {
 protected:
  std::string File(const std::string& name, const std::string& text) {
    const std::string path = hive_.folder() + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  TempHive hive_;  // an empty registry, and a folder for the files
};

TEST_F(TemplateCommand, ExpandsAgainstTheTwoItems) {
  const std::string my = File("my.txt", "Subject = RE: Lunch\nBody = > Are we on?\\n> Ann\\n\n");
  const std::string original = File("original.txt",
                                    "# the message replied to\n"
                                    "SenderName = Ann Smith\n"
                                    "sentOn = 2026-12-21T09:14:00\n"
                                    "Subject=Lunch\n");
  const std::string reply =
      File("reply.txt", "On <%=Original.SentOn%> <%=Original.SenderName%> wrote:\n<%=My.Body%>");
  const RunResult result = RunCli({"template", "--my", my, "--original", original, reply});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "On 12/21/2026 9:14:00 AM Ann Smith wrote:\n> Are we on?\n> Ann\n");

  const RunResult subject =
      RunCli({"template", "--my", my, File("t.txt", "<%=Subject%> / <%=Original%>")});
  EXPECT_EQ(subject.status, 1);
  EXPECT_EQ(subject.out, "");
  EXPECT_EQ(subject.err, "vantry template: " + hive_.folder() +
                            "/t.txt:1:16: field 2: 'Original' is undefined at line 1 of the "
                            "field (HRESULT 0x800A1391)\n");

  EXPECT_EQ(RunCli({"template", File("new.txt", "Hello,\n\n-- \nMe\n")}).out, "Hello,\n\n-- \nMe\n");
  EXPECT_EQ(RunCli({"template", "--raw", File("raw.txt", "a\nb<%=1+1%>")}).out, "a\nb2");
}

TEST_F(TemplateCommand, AnItemMayHoldAWholeLongMessage) {
  // A body as vantry message prints it, of more than a template's bound.
  std::string body;
  for (int i = 0; i < 40000; ++i) body += "> line " + std::to_string(i) + " of a long message\n";
  const std::string original = File("long.txt", "Body <<END\n" + body + "END\n");
  const RunResult result =
      RunCli({"template", "--original", original, File("len.txt", "<%=Original.Body.length%>")});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, std::to_string(body.size() + 40000 - 2));  // CR LF between lines
}

TEST_F(TemplateCommand, FailuresAndUsage) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{"template"}, 2, "vantry template: a TEMPLATE-FILE is needed (see --help)\n"},
      {{"template", "a", "b"}, 2, "vantry template: unexpected argument \"b\"\n"},
      {{"template", "--nope", "a"}, 2, ""},
      {{"template", hive_.folder() + "/missing"}, 1,
       "vantry template: " + hive_.folder() + "/missing: No such file or directory\n"},
      {{"template", "--my", File("bad.txt", "Subject = x\nno equals here\n"),
        File("ok.txt", "x")},
       1, "vantry template: " + hive_.folder() + "/bad.txt:2: expected \"Name = value\"\n"},
      {{"template", File("syntax.txt", "one\ntwo <%=1 +%>")}, 1,
       "vantry template: " + hive_.folder() +
           "/syntax.txt:2:5: field 1: Syntax error at line 1, column 4 of the field "
           "(HRESULT 0x800A03EA)\n"},
      {{"template", File("lines.txt", "<%=1 +\n2 +\n%>")}, 1,
       "vantry template: " + hive_.folder() +
           "/lines.txt:1:1: field 1: Syntax error at line 3, column 1 of the field "
           "(HRESULT 0x800A03EA)\n"},
      {{"template", File("member.txt", "<%=My.Nope()%>")}, 1,
       "vantry template: " + hive_.folder() +
           "/member.txt:1:1: field 1: Object doesn't support this property or method at line 1 "
           "of the field (HRESULT 0x800A01B6)\n"},
      {{"template", File("null.txt", "<%=1%><%=null%>")}, 1,
       "vantry template: " + hive_.folder() +
           "/null.txt:1:7: field 2: its value, null, cannot be shown as text "
           "(HRESULT 0x80020005)\n"},
  };
  for (const Case& c : cases) {
    const RunResult result = RunCli(c.args);
    EXPECT_EQ(result.status, c.status) << c.args.back() << result.err;
    if (!c.err.empty()) {
      EXPECT_EQ(result.err, c.err);
    }
    EXPECT_NE(result.err, "");
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
  }
}

TEST_F(TemplateCommand, ALoopingTemplateIsStopped) {
  hive_.Write("[HKEY_CURRENT_USER\\Software\\Vantry\\Platform\\JScript]\n\"Timeout\"=dword:00000064\n");
  const RunResult result =
      RunCli({"template", File("loop.txt", "<%=(function () { for (;;) {} })()%>")});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "vantry template: " + hive_.folder() +
                            "/loop.txt:1:1: field 1: Script ran longer than its time limit at line "
                            "1 of the field (HRESULT 0x800705B4)\n");
}

TEST(PropertyItem, AnswersByNameLikeAnItem) {
  ComPtr<PropertyItem> item = MakeComObject<PropertyItem>();
  item->Load(u"  Name =  spaced out  \r\nWhen = 2005-01-10\nOdd = a\\tb\\\\n\\x\nEmpty =\n", "f");
  EXPECT_EQ(item->Text(u"name"), u"spaced out");
  EXPECT_EQ(item->Text(u"Odd"), u"a\tb\\n\\x");
  EXPECT_EQ(item->Text(u"Empty"), u"");
  EXPECT_EQ(item->Text(u"Body"), u"");

  LPOLESTR names[] = {const_cast<LPOLESTR>(u"BODY")};
  DISPID id = 0;
  ASSERT_EQ(item->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
  EXPECT_EQ(id, 0x9100);
  names[0] = const_cast<LPOLESTR>(u"Missing");
  EXPECT_EQ(item->GetIDsOfNames(IID_NULL, names, 1, 0, &id), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(id, DISPID_UNKNOWN);

  names[0] = const_cast<LPOLESTR>(u"When");
  ASSERT_EQ(item->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  ComVariant value;
  ASSERT_EQ(item->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, value.Get(), nullptr,
                         nullptr),
            S_OK);
  ASSERT_EQ(value.vt(), VT_DATE);
  ASSERT_EQ(VariantChangeType(value.Get(), value.Get(), 0, VT_BSTR), S_OK);
  EXPECT_EQ(std::u16string(V_BSTR(value.Get())), u"1/10/2005");
  EXPECT_EQ(item->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &none, value.Get(), nullptr, nullptr),
            DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(item->Invoke(77, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, value.Get(), nullptr,
                         nullptr),
            DISP_E_MEMBERNOTFOUND);
  // Not dates: kept as text.
  item->Load(u"A = 2005-13-10\nB = 2005-01-10T25:00:00\nC = 2005-01-10 10:00\n", "f");
  EXPECT_EQ(item->Text(u"A"), u"2005-13-10");
  EXPECT_EQ(item->Text(u"B"), u"2005-01-10T25:00:00");
  EXPECT_EQ(item->Text(u"C"), u"2005-01-10 10:00");
}

}  // namespace
}  // namespace vantry::cli
