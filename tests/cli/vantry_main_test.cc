#include <gtest/gtest.h>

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
    EXPECT_EQ(RunCli({"help", name}).out, command->help);
    EXPECT_EQ(RunCli({name, "--help"}).out, command->help);
  }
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
