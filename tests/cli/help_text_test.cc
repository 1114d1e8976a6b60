#include "cli/help_text.h"

#include <gtest/gtest.h>

#include "cli/command.h"
#include "cli/help_common.h"

namespace vantry::cli {
namespace {

constexpr char kHelp[] =
    "usage: vantry demo [OPTIONS] FILE\n"
    "       vantry demo --list\n"
    "\n"
    "Demonstrates every part of a help text. It reads\n"
    "FILE and prints it:\n"
    "  an indented line\n"
    "    stands as written\n"
    "Back to running text.\n"
    "\n"
    "options:\n"
    "  -w N, --wrap N  wrap width (TextWrap;\n"
    "                  76 unless set)\n"
    "  --template FILE the template, its term as long as the column\n"
    "  --color=WHEN, --ansi, --plain, --html\n"
    "                  the form of what is printed\n"
    "  --help          this text\n"
    "\n"
    "exit status: 0 when done; 1 when FILE\n"
    "cannot be read; 2 for bad usage.\n"
    "\n"
    "examples: vantry demo a.txt\n"
    "          vantry demo --wrap 40 b.txt\n"
    "            (indented under the first)\n";

TEST(HelpText, ReadsEveryPartOfAHelpText) {
  const HelpText help = ParseHelpText(kHelp);
  EXPECT_EQ(help.usage, (std::vector<std::string>{"vantry demo [OPTIONS] FILE", "vantry demo --list"}));

  ASSERT_EQ(help.description.size(), 3u);
  EXPECT_FALSE(help.description[0].verbatim);
  EXPECT_EQ(help.description[0].lines,
            (std::vector<std::string>{"Demonstrates every part of a help text. It reads", "FILE and prints it:"}));
  EXPECT_TRUE(help.description[1].verbatim);
  EXPECT_EQ(help.description[1].lines,
            (std::vector<std::string>{"an indented line", "  stands as written"}));
  EXPECT_EQ(help.description[2].lines, (std::vector<std::string>{"Back to running text."}));

  ASSERT_EQ(help.options.size(), 4u);
  EXPECT_EQ(help.options[0].term, "-w N, --wrap N");
  EXPECT_EQ(help.options[0].description, "wrap width (TextWrap; 76 unless set)");
  EXPECT_EQ(help.options[1].term, "--template FILE");
  EXPECT_EQ(help.options[1].description, "the template, its term as long as the column");
  EXPECT_EQ(help.options[2].term, "--color=WHEN, --ansi, --plain, --html");
  EXPECT_EQ(help.options[2].description, "the form of what is printed");
  EXPECT_EQ(help.options[3].term, "--help");

  ASSERT_EQ(help.exit_status.size(), 1u);
  EXPECT_EQ(help.exit_status[0].lines,
            (std::vector<std::string>{"0 when done; 1 when FILE", "cannot be read; 2 for bad usage."}));
  EXPECT_EQ(help.examples, (std::vector<std::string>{"vantry demo a.txt", "vantry demo --wrap 40 b.txt",
                                                     "  (indented under the first)"}));

  EXPECT_EQ(OptionNames(help.options),
            (std::vector<std::string>{"-w", "--wrap", "--template", "--color=", "--ansi", "--plain",
                                      "--html", "--help"}));
  EXPECT_EQ(OptionValueName(help.options, "--wrap"), "N");
  EXPECT_EQ(OptionValueName(help.options, "--template"), "FILE");
  EXPECT_EQ(OptionValueName(help.options, "--color="), "WHEN");
  EXPECT_EQ(OptionValueName(help.options, "--plain"), "");
}

TEST(HelpText, EntriesWithoutContinuationLinesSplitAtTheirGap) {
  const HelpText help = ParseHelpText(
      "environment:\n"
      "  NO_COLOR   no colours\n"
      "  TERM       dumb: no colours\n");
  ASSERT_EQ(help.environment.size(), 2u);
  EXPECT_EQ(help.environment[1].term, "TERM");
  EXPECT_EQ(help.environment[1].description, "dumb: no colours");
}

// What the manual pages and completions are written from: every command's
// help has its synopsis, a description and options that read as options, so
// a help text changed into another form fails here rather than in a page.
TEST(HelpText, EveryCommandsHelpReadsWhole) {
  for (const Command* command : Commands()) {
    SCOPED_TRACE(std::string(command->name));
    const HelpText help = ParseHelpText(command->help);
    ASSERT_FALSE(help.usage.empty());
    EXPECT_EQ(help.usage[0].rfind("vantry ", 0), 0u) << help.usage[0];
    EXPECT_FALSE(help.description.empty());
    for (const HelpEntry& option : help.options) {
      EXPECT_EQ(option.term[0], '-') << option.term;
      EXPECT_FALSE(option.description.empty()) << option.term;
    }
  }
  for (std::string_view shared : {kExitStatusHelp, kEnvironmentHelp, kFilesHelp}) {
    const HelpText help = ParseHelpText(shared);
    EXPECT_FALSE(help.exit_status.empty() && help.environment.empty() && help.files.empty())
        << shared;
  }
}

}  // namespace
}  // namespace vantry::cli
