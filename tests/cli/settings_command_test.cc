#include <gtest/gtest.h>

#include <algorithm>

#include "cli_test_support.h"
#include "platform/registry/temp_hive.h"

namespace vantry::cli {
namespace {

constexpr const char* kDefaults =
    "QuotingSymbols = >:|\n"
    "SqueezeSpaces = 1\n"
    "TextWrap = 76\n"
    "MaxPrefix = 3\n"
    "PrefixReformat = 0\n"
    "RefillParagraphs = 0\n"
    "ReformatOutlookHeader = 1\n"
    "HeaderFormat = %Sent% %From% <%Email%> wrote:\n"
    "Non-quoted text: Courier New, 10, #000000\n"
    "Quoting Level1: Courier New, 10, #0000FF\n"
    "Quoting Level2: Courier New, 10, #009300\n"
    "Quoting Level3: Courier New, 10, #7B7BC0\n"
    "Quoting Level4: Courier New, 10, #3CB371\n"
    "Quoting Level5: Courier New, 10, #7D9EC0\n"
    "Quoting Level6: Courier New, 10, #68838B\n"
    "KeepDefaultFont = 1\n"
    "HighQuotingLevel = 1\n"
    "TemplateNew = Hello,  \\r\\n \\r\\n--\\r\\nSincerely yours, YOUR NAME\n"
    "TemplateReply = On <%=Original.SentOn%> <%=Original.SenderName%> wrote:\\r\\n<%=My.Body%>\n"
    "TemplateForward = On <%=Original.SentOn%> <%=Original.SenderName%> wrote:\\r\\n<%=My.Body%>\n";

// The line of `show` that starts with `name`.
// The line of `name` in `vantry settings show`; `err`, when given, receives
// the command's error stream.
std::string ShownLine(const std::string& name, std::string* err = nullptr) {
  const RunResult shown = RunCli({"settings", "show"});
  if (err != nullptr) *err = shown.err;
  const std::string out = "\n" + shown.out;
  const std::size_t at = out.find("\n" + name);
  if (at == std::string::npos) return "(missing)";
  return out.substr(at + 1, out.find('\n', at + 1) - at - 1);
}

TEST(SettingsCommand, ShowPrintsTheDefaultsWhenNothingIsStored) {
  TempHive hive;
  const RunResult r = RunCli({"settings", "show"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kDefaults);
  EXPECT_EQ(hive.Read(), "");  // showing writes nothing
}

TEST(SettingsCommand, SetChangesOneFieldAndStoresIt) {
  TempHive hive;
  const struct {
    std::string name;
    std::string value;
    std::string shown;
  } cases[] = {
      {"QuotingSymbols", ">#", "QuotingSymbols = >#"},
      {"SqueezeSpaces", "false", "SqueezeSpaces = 0"},
      {"TextWrap", "60", "TextWrap = 60"},
      {"MaxPrefix", "-1", "MaxPrefix = -1"},
      {"PrefixReformat", "keep", "PrefixReformat = 2"},
      {"ReformatOutlookHeader", "0", "ReformatOutlookHeader = 0"},
      {"HeaderFormat", "%From% \xC2\xBB", "HeaderFormat = %From% \xC2\xBB"},
      {"\"Quoting Level2\".ForeColor", "#ff0080", "Quoting Level2: Courier New, 10, #FF0080"},
      {"Quoting Level3.FontSize", "12.9", "Quoting Level3: Courier New, 12, #7B7BC0"},
      {"\"Non-quoted text\".FontName", "Lucida Console", "Non-quoted text: Lucida Console, 10"},
      {"KeepDefaultFont", "true", "KeepDefaultFont = 1"},
      {"HighQuotingLevel", "5", "HighQuotingLevel = 5"},
      {"TemplateNew", "Hi\\r\\n\\\\o/ \xC3\xA9", "TemplateNew = Hi\\r\\n\\\\o/ \xC3\xA9"},
      {"TemplateReply", "", "TemplateReply = "},
  };
  for (const auto& c : cases) {
    const RunResult r = RunCli({"settings", "set", c.name, c.value});
    EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(ShownLine(c.shown.substr(0, c.shown.find_first_of("=:"))).starts_with(c.shown))
        << ShownLine(c.shown.substr(0, c.shown.find_first_of("=:")));
  }
  // Every earlier change is still there.
  EXPECT_EQ(ShownLine("TextWrap"), "TextWrap = 60");
  EXPECT_NE(hive.Read().find("\"TemplateReply\"=sz:\"\"\n"), std::string::npos);

  EXPECT_EQ(RunCli({"settings", "reset"}).status, 0);
  EXPECT_EQ(RunCli({"settings", "show"}).out, kDefaults);
  EXPECT_EQ(hive.Read().find("Vantry]"), std::string::npos);
  EXPECT_EQ(RunCli({"settings", "reset"}).status, 0);  // nothing left to remove
}

// Former fault: one hand-edited line made show move the whole file aside and
// print the defaults.
TEST(SettingsCommand, ShowReadsAHandEditedFileAndLeavesItAsItIs) {
  TempHive hive;
  ASSERT_EQ(RunCli({"settings", "set", "TextWrap", "60"}).status, 0);
  const std::string edited = hive.Read() + "TextWrap=72\n";
  hive.Write(edited);
  std::string report;
  EXPECT_EQ(ShownLine("TextWrap", &report), "TextWrap = 60");
  std::string again;
  EXPECT_EQ(ShownLine("QuotingSymbols", &again), "QuotingSymbols = >:|");
  EXPECT_EQ(again, "");
  const std::size_t bad_line = static_cast<std::size_t>(std::count(edited.begin(), edited.end(), '\n'));
  EXPECT_EQ(report, hive.path() + ":" + std::to_string(bad_line) +
                        ": a line must be a [key], a \"value\"=data or a # comment\n");
  EXPECT_EQ(hive.Read(), edited);

  // A change keeps the damaged file aside and writes one that reads whole.
  const RunResult changed = RunCli({"settings", "set", "MaxPrefix", "4"});
  EXPECT_EQ(changed.status, 0);
  EXPECT_TRUE(changed.err.starts_with("vantry: the registry file " + hive.path() +
                                      " had lines that do not read; it was kept as " +
                                      hive.path() + ".bad-"))
      << changed.err;
  EXPECT_EQ(hive.Read().find("TextWrap=72"), std::string::npos);
  EXPECT_EQ(ShownLine("TextWrap"), "TextWrap = 60");
  EXPECT_EQ(ShownLine("MaxPrefix"), "MaxPrefix = 4");
}

// Former fault: a control character of a stored text (a hand-edited or
// imported file) went to the terminal as it was, an escape sequence with it.
TEST(SettingsCommand, ShowPrintsControlCharactersAsQuestionMarks) {
  TempHive hive;
  hive.Write("[HKEY_CURRENT_USER\\Software\\Bellmoor\\Vantry]\n"
             "\"HeaderFormat\"=sz:\"a\\x1b]0;x\\x07b\\x7f\\x09\"\n"
             "\"TemplateNew\"=sz:\"\\x1b[2J\\x0d\\x0a\"\n");
  EXPECT_EQ(ShownLine("HeaderFormat"), "HeaderFormat = a?]0;x?b?\\t");
  EXPECT_EQ(ShownLine("TemplateNew"), "TemplateNew = ?[2J\\r\\n");
}

TEST(SettingsCommand, BadNamesAndValuesAreOneLineErrors) {
  TempHive hive;
  const std::vector<std::vector<std::string>> cases = {
      {"settings", "set", "NoSuchThing", "1"},
      {"settings", "set", "OutlookVersion", "1"},
      {"settings", "set", "TextWrap", "wide"},
      {"settings", "set", "TextWrap", "99999999999"},
      {"settings", "set", "SqueezeSpaces", "2"},
      {"settings", "set", "PrefixReformat", "3"},
      {"settings", "set", "QuotingSymbols", "\xC4\x80"},  // no Ā in the code page
      {"settings", "set", "HeaderFormat", "bad \\q escape"},
      {"settings", "set", "TemplateNew", "\xFF"},  // not UTF-8
      // Former fault: stored as "?" and then said not to be saved.
      {"settings", "set", "TemplateReply", "\xC4\x80"},
      {"settings", "set", "\"Quoting Level7\".ForeColor", "#000000"},
      {"settings", "set", "\"Quoting Level1\".BackColor", "#000000"},
      {"settings", "set", "\"Quoting Level1\".ForeColor", "red"},
      {"settings", "set", "\"Quoting Level1\".ForeColor", "#12345"},
      {"settings", "set", "\"Quoting Level1\".ForeColor", "#-12345"},
      {"settings", "set", "\"Quoting Level1\".FontSize", "-1"},
      {"settings", "set", "\"Quoting Level1\".FontSize", "nan"},
      {"settings", "set", "\"Quoting Level1\".FontName", std::string(256, 'f')},
      {"settings", "set", "TextWrap"},
      {"settings"},
      {"settings", "frob"},
  };
  for (const auto& args : cases) {
    const RunResult r = RunCli(args);
    EXPECT_EQ(r.status, 2) << args.back();
    EXPECT_TRUE(r.err.starts_with("vantry settings: ")) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  EXPECT_EQ(hive.Read(), "");
  EXPECT_EQ(RunCli({"settings", "set", "\"Quoting Level1\".FontName", std::string(255, 'f')}).status,
            0);
}

TEST(SettingsCommand, ReformatTakesTheStoredSettingsAndOptionsOverrideThem) {
  TempHive hive;
  ASSERT_EQ(RunCli({"settings", "set", "TextWrap", "12"}).status, 0);
  ASSERT_EQ(RunCli({"settings", "set", "SqueezeSpaces", "0"}).status, 0);
  EXPECT_EQ(RunCli({"reformat"}, "aaa bbb ccc\n> > x\n").out, "> aaa bbb\n>  ccc\n> > > x\n");
  EXPECT_EQ(RunCli({"reformat", "--wrap", "76", "--squeeze"}, "aaa bbb ccc\n> > x\n").out,
            "> aaa bbb ccc\n>>> x\n");
  // The options changed nothing stored.
  EXPECT_EQ(ShownLine("TextWrap"), "TextWrap = 12");
}

TEST(SettingsCommand, ASaveThatCannotBeWrittenIsReported) {
  TempHive hive;
  hive.Write("");
  ::setenv("VANTRY_REGISTRY", (hive.path() + "/inside").c_str(), 1);  // its folder is a file
  const RunResult r = RunCli({"settings", "set", "TextWrap", "50"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "vantry settings: the settings could not be saved in " + hive.path() +
                       "/inside (the file cannot be written there)\n");
}

}  // namespace
}  // namespace vantry::cli
