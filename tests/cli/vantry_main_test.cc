#include <gtest/gtest.h>

#include <istream>
#include <ostream>
#include <sstream>

#include "cli_test_support.h"

namespace vantry::cli {
namespace {

TEST(VantryMain, OverviewListsEveryCommand) {
  for (const std::string flag : {"--help", "-h", "help"}) {
    const RunResult r = RunCli({flag});
    EXPECT_EQ(r.status, 0);
    for (const Command* command : Commands()) {
      EXPECT_NE(r.out.find(command->name), std::string::npos) << command->name;
    }
  }
}

TEST(VantryMain, HelpForACommandIsItsHelpText) {
  for (const Command* command : Commands()) {
    const std::string name(command->name);
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"help", name}, {"--help", name}, {"-h", name}, {name, "--help"},
          {name, "-h"}}) {
      const RunResult r = RunCli(words);
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(r.out, command->help) << words[0] << " " << words[1];
    }
  }
  // Every help names -h, its options and its exit statuses (the manual
  // pages are made from these texts).
  for (const Command* command : Commands()) {
    EXPECT_NE(command->help.find("-h, --help"), std::string_view::npos) << command->name;
    EXPECT_NE(command->help.find("exit status"), std::string_view::npos) << command->name;
  }
  // help is a command too, and colour is also color.
  EXPECT_EQ(RunCli({"help", "help"}).out, kHelpCommand.help);
  EXPECT_EQ(RunCli({"help", "color"}).out, RunCli({"help", "colour"}).out);
  EXPECT_EQ(RunCli({"color", "--plain"}, "> x\n").out, "> x\n");
  EXPECT_EQ(RunCli({"help", "nope"}).status, kUsageStatus);
  EXPECT_EQ(RunCli({"help", "a", "b"}).status, kUsageStatus);
  EXPECT_NE(RunCli({"help"}).out.find("colour      show a message body"), std::string::npos);
  // Wherever an option may stand; after "--" it is an operand.
  EXPECT_EQ(RunCli({"reformat", "--wrap", "30", "-h"}).out, RunCli({"help", "reformat"}).out);
  EXPECT_EQ(RunCli({"reformat", "--", "--help"}).err,
            "vantry reformat: --help: No such file or directory\n");
  // The value of an option is never taken for help.
  EXPECT_EQ(RunCli({"reformat", "--prefix", "-h"}, "x\n").out, "-hx\n");
}

TEST(VantryMain, VersionFromTheTopAndFromEveryCommand) {
  const RunResult top = RunCli({"--version"});
  EXPECT_EQ(top.status, 0);
  EXPECT_EQ(top.out, std::string(VersionLine()) + "\n");
  EXPECT_TRUE(top.out.starts_with("vantry ")) << top.out;
  for (const Command* command : Commands()) {
    EXPECT_EQ(RunCli({std::string(command->name), "--version"}).out, top.out) << command->name;
  }
}

// An output stream whose every write fails, as a full disk does.
class FailingBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(VantryMain, AFailedWriteIsAFailure) {
  FailingBuffer failing;
  std::ostream out(&failing);
  std::istringstream in("x\n");
  std::ostringstream err;
  CommandIo io{in, out, err};
  const std::vector<std::string> words = {"reformat"};
  EXPECT_EQ(RunVantry(words, io), kFailureStatus);
  EXPECT_EQ(err.str(), "vantry reformat: write error\n");
}

TEST(VantryMain, UsageErrors) {
  struct {
    std::vector<std::string> args;
  } const cases[] = {{{}}, {{"frobnicate"}}, {{"help", "frobnicate"}}};
  for (const auto& c : cases) {
    const RunResult r = RunCli(c.args);
    EXPECT_EQ(r.status, kUsageStatus);
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(r.err.empty());
  }
}

}  // namespace
}  // namespace vantry::cli
