// Vantry inside neomutt, as a person sets it up with the settings of
// contrib/neomutt/neomuttrc: Debian's neomutt in a terminal (tmux) on a
// Maildir of the samples, no network and no account. The pager must show
// the quoted levels in their colours and Outlook's header block as one
// attribution; a reply must be sent with the body that `vantry reformat
// --refill` gives for the reply neomutt starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cli/binary_test_support.h"
#include "e2e/level_colours.h"
#include "e2e/tmux_session.h"

namespace vantry::e2e {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 120;
constexpr int kHeight = 60;

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// What the sample file's body is: everything after its header.
std::string BodyOf(const std::string& message) {
  const std::size_t blank = message.find("\n\n");
  return blank == std::string::npos ? std::string() : message.substr(blank + 2);
}

class NeomuttTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OnPath("neomutt") || !OnPath("tmux")) {
      GTEST_SKIP() << "neomutt or tmux is not installed here (scripts/setup installs both)";
    }
    const fs::path root = folder_.path();
    const fs::path inbox = root / "Mail" / "inbox";
    for (const char* sub : {"cur", "new", "tmp"}) fs::create_directories(inbox / sub);
    int n = 0;
    for (const fs::directory_entry& sample : fs::directory_iterator(kSamples)) {
      if (sample.path().extension() != ".eml") continue;
      ++n;
      fs::copy_file(sample.path(),
                    inbox / "cur" / ("170000000" + std::to_string(n) + ".vantry:2,S"));
    }
    ASSERT_GE(n, 5) << "the samples are missing from " << kSamples;

    // The person's editor: keeps what it was given (after vantry-editor).
    folder_.Write("editor.sh", "#!/bin/sh\ncat \"$1\" > '" + (root / "edited.txt").string() +
                                   "'\necho edited >> '" + (root / "edits.log").string() + "'\n");
    // The mail goes nowhere but into a file.
    folder_.Write("sendmail.sh", "#!/bin/sh\ncat > '" + (root / "sent.eml").string() + "'\n");
    fs::permissions(root / "editor.sh", fs::perms::owner_all);
    fs::permissions(root / "sendmail.sh", fs::perms::owner_all);

    folder_.Write("muttrc",
                  "set folder=" + (root / "Mail").string() +
                      "\n"
                      "set spoolfile=+inbox\n"
                      "set mbox_type=Maildir\n"
                      "set sort=date\n"
                      "set header_cache=\"\"\n"
                      "set realname=\"Sam Okafor\"\n"
                      "set from=\"sam.okafor@example.com\"\n"
                      "set sendmail=\"" + (root / "sendmail.sh").string() +
                      "\"\n"
                      "set record=\"\"\n"
                      "set copy=no\n"
                      "set fast_reply=yes\n"
                      "set quit=yes\n"
                      "set wait_key=no\n"
                      "ignore *\n"
                      "unignore from: to: cc: date: subject:\n"
                      "source " + kContrib + "/neomuttrc\n");
  }

  // neomutt started as a person starts it, in a terminal that says it has
  // 24-bit colours (as many do): the settings must still give colours that
  // neomutt can show.
  void StartNeomutt() {
    const fs::path root = folder_.path();
    const std::string command =
        "cd " + ShellQuote(root.string()) + " && exec env HOME=" + ShellQuote(root.string()) +
        " LC_ALL=C.UTF-8 TZ=UTC COLORTERM=truecolor PATH=" +
        ShellQuote(std::string(kVantryDir) + ":" + kContrib + ":/usr/bin:/bin") +
        " VANTRY_EDITOR=" + ShellQuote((root / "editor.sh").string()) +
        " neomutt -n -F muttrc";
    tmux_ = std::make_unique<TmuxSession>(root.string(), command, kWidth, kHeight);
    ASSERT_TRUE(tmux_->started()) << "tmux did not start";
    ASSERT_TRUE(tmux_->WaitForText("Export job schedule")) << Screen();
  }

  // Limits the index to the message whose subject has `words`, and opens it.
  void OpenMessage(const std::string& words) {
    tmux_->Type("l");
    ASSERT_TRUE(tmux_->WaitForText("Limit to messages matching:")) << Screen();
    tmux_->Type("~s \"" + words + "\"");
    tmux_->Press("Enter");
    ASSERT_TRUE(tmux_->WaitFor([](const TerminalScreen& screen) {
      return screen.Contains("Msgs:1/");
    })) << Screen();
    tmux_->Press("Enter");
    ASSERT_TRUE(tmux_->WaitForText("Subject: ")) << Screen();
  }

  // With VANTRY_E2E_SCREENS set to a folder, the screen as captured (with
  // its escapes) is kept there as NAME.txt, to be looked at (e.g. through
  // aha into a browser).
  void KeepScreen(const std::string& name) const {
    const char* folder = std::getenv("VANTRY_E2E_SCREENS");
    if (folder == nullptr || *folder == '\0') return;
    std::ofstream(fs::path(folder) / (name + ".txt"), std::ios::binary) << tmux_->CaptureEscapes();
  }

  std::string Screen() const {
    return tmux_ ? "the screen was:\n" + tmux_->last_screen().Text() : std::string();
  }

  static constexpr const char* kSamples = VANTRY_SOURCE_DIR "/samples";
  static constexpr const char* kContrib = VANTRY_SOURCE_DIR "/contrib/neomutt";
  static constexpr const char* kVantryDir = VANTRY_BINARY_DIR_OF_VANTRY;

  cli::ScratchFolder folder_;
  std::unique_ptr<TmuxSession> tmux_;
};

TEST_F(NeomuttTest, PagerColoursEachQuotingLevel) {
  StartNeomutt();
  OpenMessage("Export job");
  ASSERT_TRUE(tmux_->WaitForText("Priya")) << Screen();
  KeepScreen("neomutt-levels");
  const TerminalScreen screen = tmux_->last_screen();
  const struct {
    const char* text;
    int level;
  } kLines[] = {
      {"SO> I can move the export to 02:00", 1},
      {"SO> DW> The export job failed again", 2},
      {"SO> DW> > It did, but it stopped", 3},
      {"SO> DW> > > Did the export job run on Sunday?", 4},
      {"02:00 is fine with me.", 0},
      {"SO> Dana, can you check", 1},
      {"DW>> I will ask the database team today.", 2},
  };
  for (const auto& line : kLines) ExpectLineColour(screen, line.text, line.level);
}

TEST_F(NeomuttTest, PagerShowsOutlookHeaderBlocksAsOneAttribution) {
  StartNeomutt();
  OpenMessage("Quarterly report");
  ASSERT_TRUE(tmux_->WaitForText("They break up the summary.")) << Screen();
  KeepScreen("neomutt-outlook-blocks");
  const TerminalScreen screen = tmux_->last_screen();
  EXPECT_FALSE(screen.Contains("Original Message")) << screen.Text();
  EXPECT_FALSE(screen.Contains("[mailto:")) << screen.Text();
  ExpectLineColour(screen,
                   "Monday, December 21, 2026 4:40 PM Sam Okafor <sam.okafor@example.com> wrote:",
                   0);
  ExpectLineColour(
      screen,
      "> Monday, December 21, 2026 9:14 AM Dana Whitfield <dana.whitfield@example.com> wrote:",
      1);
  ExpectLineColour(screen, "> Sam, the chart on page four", 1);
}

TEST_F(NeomuttTest, PagerShowsAGermanBlockAsAttribution) {
  StartNeomutt();
  OpenMessage("München");
  ASSERT_TRUE(tmux_->WaitForText("Thanks,")) << Screen();
  KeepScreen("neomutt-german");
  const TerminalScreen screen = tmux_->last_screen();
  EXPECT_FALSE(screen.Contains("Ursprüngliche Nachricht")) << screen.Text();
  ExpectLineColour(screen,
                   "Montag, 21. Dezember 2026 17:05 Sam Okafor <sam.okafor@example.com> wrote:", 0);
  ExpectLineColour(screen, "> Die Ware ist ab Mittwoch im Lager.", 1);
}

TEST_F(NeomuttTest, ReplyIsSentWithTheBodyVantryReformatGives) {
  StartNeomutt();
  OpenMessage("Quarterly report");
  tmux_->Type("r");
  ASSERT_TRUE(tmux_->WaitForText("y:Send")) << Screen();

  // neomutt's reply as the settings start it: Outlook's header block over
  // the original text (the sample's times are UTC).
  const std::string original = ReadFile(fs::path(kSamples) / "outlook-reply.eml");
  const std::string draft =
      "-----Original Message-----\n"
      "From: Dana Whitfield [mailto:dana.whitfield@example.com]\n"
      "Sent: Tuesday, December 22, 2026 3:02 PM\n"
      "To: Sam Okafor <sam.okafor@example.com>\n"
      "Cc: Priya Raman <priya.raman@example.com>\n"
      "Subject: RE: Quarterly report draft\n"
      "\n" +
      BodyOf(original);
  const std::string draft_file = folder_.Write("draft.txt", draft);
  int status = -1;
  const std::string expected =
      RunShell(ShellQuote(std::string(kVantryDir) + "/vantry") + " reformat --refill " +
                   ShellQuote(draft_file),
               &status);
  ASSERT_EQ(status, 0);
  ASSERT_TRUE(expected.starts_with("> -----Original Message-----\n> From: Dana Whitfield"))
      << expected;
  EXPECT_EQ(folder_.Read("edited.txt"), expected);

  // Edited again from the compose menu, the draft is not rewritten twice.
  tmux_->Type("e");
  ASSERT_TRUE(tmux_->WaitFor([&](const TerminalScreen&) {
    return folder_.Read("edits.log") == "edited\nedited\n";
  })) << Screen();
  EXPECT_EQ(folder_.Read("edited.txt"), expected);

  ASSERT_TRUE(tmux_->WaitForText("y:Send")) << Screen();
  tmux_->Type("y");
  ASSERT_TRUE(tmux_->WaitForText("Mail sent")) << Screen();
  const std::string sent = folder_.Read("sent.eml");
  EXPECT_NE(sent.find("\nIn-Reply-To: <000a01db53c2$7f1e4c80$6401a8c0@DWHITFIELD>\n"),
            std::string::npos)
      << sent;
  EXPECT_NE(sent.find("\nSubject: Re: Quarterly report draft\n"), std::string::npos) << sent;
  EXPECT_EQ(BodyOf(sent), expected);
}

}  // namespace
}  // namespace vantry::e2e
