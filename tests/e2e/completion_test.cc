// The shell completions of the build as a person meets them: zsh in a
// terminal, with the completion file on its fpath, completing as Tab is
// pressed. (tests/cli/shell_completion_test.cc drives bash's completion
// function directly.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "e2e/tmux_session.h"

namespace vantry::e2e {
namespace {

namespace fs = std::filesystem;

class ZshCompletionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OnPath("zsh") || !OnPath("tmux")) GTEST_SKIP() << "zsh or tmux is not installed";
    std::string pattern = (fs::temp_directory_path() / "vantry-zsh-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
    std::ofstream(folder_ + "/.zshrc")
        << "fpath=(" << ShellQuote(std::string(VANTRY_BINARY_DIR) + "/docs/completion")
        << " $fpath)\n"
           "autoload -Uz compinit && compinit -u -d " << ShellQuote(folder_ + "/zcompdump") << "\n"
           "PROMPT='ready> '\n";
    fs::create_directory(folder_ + "/work");
    std::ofstream(folder_ + "/work/mail.eml") << "";
  }
  void TearDown() override {
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
  }

  std::string folder_;
};

TEST_F(ZshCompletionTest, TabCompletesCommandsOptionsAndValues) {
  TmuxSession zsh(folder_, "cd " + ShellQuote(folder_ + "/work") + " && ZDOTDIR=" +
                               ShellQuote(folder_) + " exec zsh -i",
                  100, 20);
  ASSERT_TRUE(zsh.started());
  ASSERT_TRUE(zsh.WaitForText("ready>")) << zsh.last_screen().Text();

  zsh.Type("vantry registr");
  zsh.Press("Tab");
  EXPECT_TRUE(zsh.WaitForText("ready> vantry registry")) << zsh.last_screen().Text();
  zsh.Press("Tab");
  EXPECT_TRUE(zsh.WaitFor([](const TerminalScreen& s) {
    return s.Contains("export") && s.Contains("import");
  })) << zsh.last_screen().Text();
  zsh.Press("C-c");

  zsh.Type("vantry colour --col");
  zsh.Press("Tab");
  EXPECT_TRUE(zsh.WaitForText("ready> vantry colour --color=")) << zsh.last_screen().Text();
  zsh.Type("n");
  zsh.Press("Tab");
  EXPECT_TRUE(zsh.WaitForText("ready> vantry colour --color=never")) << zsh.last_screen().Text();
  zsh.Press("C-c");

  zsh.Type("vantry reply --template ma");
  zsh.Press("Tab");
  EXPECT_TRUE(zsh.WaitForText("ready> vantry reply --template mail.eml")) << zsh.last_screen().Text();
}

}  // namespace
}  // namespace vantry::e2e
