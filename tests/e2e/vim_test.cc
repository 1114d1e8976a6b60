// vantry reformat as a filter in Debian's vim, in a terminal (tmux), as a
// person uses it on a real reply: a thread from the Linux kernel list with
// a quoted patch (tab-indented code, +, - and @@ lines) and a signature.
// Both ways are run: a fresh reply's whole body, and a draft whose own text
// and signature must stay as written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/binary_test_support.h"
#include "e2e/tmux_session.h"

namespace vantry::e2e {
namespace {

namespace fs = std::filesystem;

// A reply from the notmuch project's test corpus (see
// ../shared/data/mail/MANIFEST.tsv): Suresh Jayaraman answers David
// Howells, who quoted Suresh's patch, and signs it.
constexpr const char* kReply = VANTRY_SHARED_DIR "/data/mail/notmuch/lkml__cur__1382298770.002879_2_";

std::string BodyOf(const std::string& message) {
  const std::size_t blank = message.find("\n\n");
  return blank == std::string::npos ? std::string() : message.substr(blank + 2);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class VimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OnPath("vim") || !OnPath("tmux")) {
      GTEST_SKIP() << "vim or tmux is not installed here (scripts/setup installs both)";
    }
    std::ifstream file(kReply, std::ios::binary);
    ASSERT_TRUE(file) << kReply;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    body_ = BodyOf(bytes.str());
    ASSERT_NE(body_.find(">> +\trc = cifs_fscache_register();"), std::string::npos);
    folder_.Write("vimrc", "set nocompatible\nset report=0\n");
  }

  // Opens `file` in vim, types each command line, waits for `shown` on the
  // screen, writes the buffer and quits; the file as vim wrote it.
  std::string Edit(const std::string& file, const std::vector<std::string>& commands,
                   const std::string& shown, const std::string& screen_name) {
    const std::string path = folder_.Write(file, body_);
    const std::string command =
        "cd " + ShellQuote(folder_.path()) + " && exec env HOME=" + ShellQuote(folder_.path()) +
        " LC_ALL=C.UTF-8 VANTRY_REGISTRY=" + ShellQuote(folder_.path() + "/registry.txt") +
        " PATH=" + ShellQuote(std::string(kVantryDir) + ":/usr/bin:/bin") + " vim -u " +
        ShellQuote(folder_.path() + "/vimrc") + " -i NONE " + ShellQuote(path);
    TmuxSession tmux(folder_.path(), command, 100, 60);
    EXPECT_TRUE(tmux.started());
    // Loaded when vim says how many lines and bytes it read.
    const std::string loaded = std::to_string(Lines(body_).size()) + "L, ";
    EXPECT_TRUE(tmux.WaitForText(loaded)) << tmux.last_screen().Text();
    for (const std::string& line : commands) {
      tmux.Type(line);
      tmux.Press("Enter");
    }
    EXPECT_TRUE(tmux.WaitForText(shown)) << tmux.last_screen().Text();
    KeepScreen(tmux, screen_name);
    tmux.Type(":wq");
    tmux.Press("Enter");
    // vim has gone when its empty-line marks have.
    EXPECT_TRUE(tmux.WaitFor([](const TerminalScreen& screen) { return !screen.Contains("~"); }))
        << tmux.last_screen().Text();
    return folder_.Read(file);
  }

  // With VANTRY_E2E_SCREENS set to a folder, the screen is kept there.
  static void KeepScreen(const TmuxSession& tmux, const std::string& name) {
    const char* folder = std::getenv("VANTRY_E2E_SCREENS");
    if (folder == nullptr || *folder == '\0') return;
    std::ofstream(fs::path(folder) / (name + ".txt"), std::ios::binary) << tmux.CaptureEscapes();
  }

  // What vantry reformat ARGS gives for the body, outside vim.
  std::string Filtered(const std::string& args) {
    const std::string input = folder_.Write("input.txt", body_);
    int status = -1;
    const std::string out = RunShell("VANTRY_REGISTRY=" + ShellQuote(folder_.path() + "/registry.txt") +
                                         " " + ShellQuote(std::string(kVantryDir) + "/vantry") +
                                         " reformat " + args + " " + ShellQuote(input),
                                     &status);
    EXPECT_EQ(status, 0);
    return out;
  }

  static constexpr const char* kVantryDir = VANTRY_BINARY_DIR_OF_VANTRY;
  cli::ScratchFolder folder_;
  std::string body_;
};

TEST_F(VimTest, AFreshReplyIsQuotedWholeWithThePatchAsWritten) {
  const std::string edited = Edit("fresh.txt", {":%!vantry reformat"}, "> Doh! I'll fix it.", "vim-fresh");
  EXPECT_EQ(edited, Filtered(""));
  const std::vector<std::string> lines = Lines(edited);
  const std::vector<std::string> original = Lines(body_);
  ASSERT_EQ(lines.size(), original.size()) << edited;  // nothing wrapped, nothing lost
  // The patch's lines, its code and the signature keep their text.
  for (const std::string& kept :
       {std::string(">>> +\trc = cifs_fscache_register();"), std::string(">>>  \trc = cifs_init_inodecache();"),
        std::string(">>> @@ -949,8 +954,10 @@ init_cifs(void)"),
        std::string(">>>   out_destroy_inodecache:"), std::string("> -- ")}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), kept), lines.end()) << kept << "\n" << edited;
  }
  EXPECT_EQ(lines.front(), "> On 06/23/2010 10:21 PM, David Howells wrote:");
}

TEST_F(VimTest, ADraftKeepsItsOwnTextAndSignature) {
  const std::string edited = Edit("draft.txt", {":%!vantry reformat --draft"}, "lines filtered", "vim-draft");
  EXPECT_EQ(edited, Filtered("--draft"));
  // Suresh's own lines and his signature are as he wrote them; the quote
  // gets no level more.
  const std::vector<std::string> lines = Lines(edited);
  const std::vector<std::string> original = Lines(body_);
  ASSERT_EQ(lines.size(), original.size()) << edited;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (original[i].empty() || original[i][0] != '>') {
      EXPECT_EQ(lines[i], original[i]) << "line " << i + 1;
    } else {
      EXPECT_EQ(lines[i].find(">>>"), std::string::npos) << lines[i];
    }
  }
  EXPECT_NE(edited.find("\nDoh! I'll fix it.\n\n\n-- \nSuresh Jayaraman\n"), std::string::npos) << edited;
  EXPECT_NE(edited.find("\n>> +\trc = cifs_fscache_register();\n"), std::string::npos) << edited;

  // Lines already quoted, selected and rewrapped narrower: no level added.
  const std::string narrow =
      Edit("narrow.txt", {"/This is incorrect", ":.,+1!vantry reformat --prefix '' -w 40"},
           ">  cifs_fscache_unregister() if", "vim-narrow");
  EXPECT_NE(narrow.find("\n> This is incorrect.  You need to call\n>  cifs_fscache_unregister() if\n> cifs_init_inodecache() fails.\n"),
            std::string::npos)
      << narrow;
}

}  // namespace
}  // namespace vantry::e2e
