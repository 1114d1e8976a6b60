#include "cli/man_page.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/binary_test_support.h"
#include "cli/command.h"
#include "support/shell_quote.h"

namespace vantry::cli {
namespace {

namespace fs = std::filesystem;

const fs::path kPages = fs::path(VANTRY_BINARY_DIR) / "docs" / "man";

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// What a command prints on its standard error and standard output together.
std::string Output(const std::string& command) {
  ScratchFolder folder;
  const ScriptRun run = RunScriptIn(folder, command + " 2>&1");
  return run.out;
}

TEST(RoffText, KeepsTextFromBeingReadAsRequests) {
  struct Case {
    const char* text;
    const char* roff;
  } const cases[] = {
      {"--wrap N", "\\-\\-wrap N"},
      {"HKCU\\Software", "HKCU\\e\\:Software"},
      {"a/b", "a/\\:b"},
      {"Grüße", "Gr\\[u00FC]\\[u00DF]e"},
      {"\xE2\x80\xA6", "\\[u2026]"},
      {"bad \xFF byte", "bad \\[u00FF] byte"},
      {"tab\there", "tab        here"},
      {"bell\a", "bell"},
  };
  for (const Case& c : cases) EXPECT_EQ(RoffText(c.text), c.roff) << c.text;
}

TEST(ManPage, ALineThatStartsWithADotStaysText) {
  ManPage page{"vantry-demo", "a demo", ParseHelpText("usage: vantry demo\n\n.profile and 'quoted' lines\n"),
               {}, {}};
  const std::string roff = WriteManPage(page, "vantry 0.1.0", "2027-01-03");
  EXPECT_NE(roff.find("\n\\&.profile and 'quoted' lines\n"), std::string::npos) << roff;
}

// Every page the build wrote: groff and mandoc read it without a warning,
// it has the sections of a manual page, and it lists each option that the
// command's help lists.
TEST(ManPage, EveryPageOfTheBuildReadsCleanAndIsWhole) {
  std::vector<std::string> names = {"vantry", "vantry-editor"};
  for (const Command* command : Commands()) names.push_back("vantry-" + std::string(command->name));
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const fs::path page = kPages / (name + ".1");
    ASSERT_TRUE(fs::exists(page));
    const std::string quoted = testing::ShellQuote(page.string());
    EXPECT_EQ(Output("groff -man -Tutf8 -wall -z " + quoted), "");
    EXPECT_EQ(Output("mandoc -Tlint -W warning " + quoted), "");
    const std::string roff = ReadFile(page);
    for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "SEE ALSO"}) {
      EXPECT_NE(roff.find(std::string("\n.SH ") + section + "\n"), std::string::npos) << section;
    }
    if (name == "vantry-editor") continue;
    for (const char* section : {"EXIT STATUS", "ENVIRONMENT", "FILES"}) {
      EXPECT_NE(roff.find(std::string("\n.SH ") + section + "\n"), std::string::npos) << section;
    }
  }
  for (const Command* command : Commands()) {
    const std::string roff = ReadFile(kPages / ("vantry-" + std::string(command->name) + ".1"));
    for (const std::string& option : OptionNames(ParseHelpText(command->help).options)) {
      const std::string bare = option.back() == '=' ? option.substr(0, option.size() - 1) : option;
      EXPECT_NE(roff.find("\\fB" + RoffText(bare) + "\\fR"), std::string::npos)
          << command->name << " " << option;
    }
  }
}

TEST(ManPage, ReadsAsTheHelpDoesWhenRendered) {
  const std::string text = Output("MANWIDTH=80 man -l " +
                                  testing::ShellQuote((kPages / "vantry-reformat.1").string()) +
                                  " | col -b");
  EXPECT_NE(text.find("NAME\n       vantry-reformat - "), std::string::npos) << text;
  EXPECT_NE(text.find("       -w N, --wrap N\n"), std::string::npos) << text;
  EXPECT_NE(text.find("EXAMPLES\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace vantry::cli
