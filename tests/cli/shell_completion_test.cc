#include "cli/shell_completion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "cli/binary_test_support.h"
#include "cli/command.h"
#include "support/shell_quote.h"

namespace vantry::cli {
namespace {

namespace fs = std::filesystem;

const fs::path kCompletions = fs::path(VANTRY_BINARY_DIR) / "docs" / "completion";

// What bash's completion function of the build's script offers for the
// command line `words` (the last word is the one being completed), one
// candidate a line, in a folder holding the files mail.eml and notes/.
std::string BashCompletes(const std::string& words) {
  ScratchFolder folder;
  folder.Write("mail.eml", "");
  fs::create_directory(folder.path() + "/notes");
  const std::string script =
      "source " + testing::ShellQuote((kCompletions / "vantry.bash").string()) +
      " && COMP_WORDS=(" + words +
      ") && COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) && _vantry; printf '%s\\n' \"${COMPREPLY[@]}\"";
  const ScriptRun run = RunScriptIn(folder, "bash -c " + testing::ShellQuote(script));
  EXPECT_EQ(run.err, "") << words;
  return run.out;
}

TEST(BashCompletion, CompletesCommandsOptionsValuesAndOperands) {
  struct Case {
    const char* words;
    const char* candidates;
  } const cases[] = {
      {"vantry re", "reply\nreply-all\nregister\nreformat\nregistry\n"},
      {"vantry --v", "--version\n"},
      {"vantry help sn", "sniff\n"},
      {"vantry reformat --prefix", "--prefix\n--prefix-letters\n"},
      {"vantry reformat --prefix-letters r", "remove\n"},
      {"vantry reformat -w ''", "\n"},
      {"vantry colour --col", "--color=\n"},
      // bash cuts the word at "=", or does not where COMP_WORDBREAKS lacks it.
      {"vantry colour --color = a", "auto\nalways\n"},
      {"vantry colour --color=n", "--color=never\n"},
      {"vantry reply --template ma", "mail.eml\n"},
      {"vantry options --screenshot ''", "notes\n"},
      {"vantry registry ''", "export\nimport\n"},
      {"vantry registry import m", "mail.eml\n"},
      {"vantry settings s", "show\nset\n"},
      {"vantry show m", "mail.eml\n"},
      {"vantry pattern m", "\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(BashCompletes(c.words), c.candidates) << c.words;
}

// Each option whose values the completion names is an option of the help.
TEST(ShellCompletion, OptionValuesBelongToRealOptions) {
  for (const OptionValues& values : kOptionValues) {
    bool found = false;
    for (const Command* command : Commands()) {
      const std::vector<std::string> names = OptionNames(ParseHelpText(command->help).options);
      found = found || std::find(names.begin(), names.end(), values.option) != names.end();
    }
    EXPECT_TRUE(found) << values.option;
  }
}

TEST(ZshCompletion, IsAZshScriptForEveryCommand) {
  const fs::path file = kCompletions / "_vantry";
  ScratchFolder folder;
  const ScriptRun run = RunScriptIn(folder, "zsh -n " + testing::ShellQuote(file.string()));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  std::ifstream in(file);
  const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(script.rfind("#compdef vantry\n", 0), 0u);
  for (const Command* command : Commands()) {
    EXPECT_NE(script.find("\n    " + std::string(command->name) + ")\n"), std::string::npos)
        << command->name;
  }
}

}  // namespace
}  // namespace vantry::cli
