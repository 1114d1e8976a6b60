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
#include <utility>
#include <vector>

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
    // Mail written by others: a Latin-1 reply without MIME, a format=flowed
    // reply from a public list.
    fs::copy_file(fs::path(kData) / "neomutt" / "latin1-no-mime.eml",
                  inbox / "cur" / "1600000001.vantry:2,S");
    fs::copy_file(fs::path(kSharedMail) / "list-samba-technical" / "cs-082d77c430cc.eml",
                  inbox / "cur" / "1600000002.vantry:2,S");

    // The person's editor: keeps what it was given (after vantry-editor)
    // and saves it, as :wq does.
    folder_.Write("editor.sh", "#!/bin/sh\ncat \"$1\" > '" + (root / "edited.txt").string() +
                                   "'\necho edited >> '" + (root / "edits.log").string() +
                                   "'\ntouch \"$1\"\n");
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

  // Lines added to the muttrc after the shipped settings.
  void AddSettings(const std::string& lines) {
    folder_.Write("muttrc", folder_.Read("muttrc") + lines);
  }

  // neomutt started as a person starts it, in a terminal of type `term`
  // (TERM inside tmux) whose COLORTERM is `colorterm`: by default one that
  // says it has 24-bit colours (as many do), which the settings must still
  // give colours neomutt can show.
  void StartNeomutt(const std::string& term = "tmux-256color",
                    const std::string& colorterm = "truecolor", int width = kWidth,
                    const std::string& editor = "") {
    const fs::path root = folder_.path();
    const std::string command =
        "cd " + ShellQuote(root.string()) + " && exec env HOME=" + ShellQuote(root.string()) +
        " LC_ALL=C.UTF-8 TZ=UTC COLORTERM=" + ShellQuote(colorterm) + " PATH=" +
        ShellQuote(std::string(kVantryDir) + ":" + kContrib + ":/usr/bin:/bin") +
        " VANTRY_EDITOR=" + ShellQuote(editor.empty() ? (root / "editor.sh").string() : editor) +
        " neomutt -n -F muttrc";
    tmux_.reset();
    tmux_ = std::make_unique<TmuxSession>(root.string(), command, width, kHeight, term);
    ASSERT_TRUE(tmux_->started()) << "tmux did not start";
    ASSERT_TRUE(tmux_->WaitForText("Re: Export")) << Screen();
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
  static constexpr const char* kData = VANTRY_SOURCE_DIR "/tests/data";
  static constexpr const char* kSharedMail = VANTRY_SHARED_DIR "/data/mail";
  static constexpr const char* kContrib = VANTRY_SOURCE_DIR "/contrib/neomutt";
  static constexpr const char* kVantryDir = VANTRY_BINARY_DIR_OF_VANTRY;

  cli::ScratchFolder folder_;
  std::unique_ptr<TmuxSession> tmux_;
};

TEST_F(NeomuttTest, PagerColoursEachQuotingLevelInTheColoursTheTerminalHas) {
  using cli::TerminalColours;
  // Former fault: on an 8-colour terminal neomutt showed the 256-colour
  // codes as black on black. A truecolor terminal gets 256 colours too:
  // neomutt 20220429 hangs on 24-bit escapes from a display filter.
  const struct {
    const char* term;
    const char* colorterm;
    TerminalColours shown;
  } kTerminals[] = {
      {"screen", "", TerminalColours::Basic8},
      {"screen", "truecolor", TerminalColours::Basic8},
      {"tmux-256color", "", TerminalColours::Palette256},
      {"tmux-256color", "truecolor", TerminalColours::Palette256},
  };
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
  for (const auto& terminal : kTerminals) {
    SCOPED_TRACE(std::string(terminal.term) + " COLORTERM=" + terminal.colorterm);
    StartNeomutt(terminal.term, terminal.colorterm);
    OpenMessage("Export job");
    ASSERT_TRUE(tmux_->WaitForText("Priya")) << Screen();
    KeepScreen(std::string("neomutt-levels-") + terminal.term + "-" + terminal.colorterm);
    const TerminalScreen screen = tmux_->last_screen();
    for (const auto& line : kLines) {
      ExpectLineColour(screen, line.text, line.level, terminal.shown);
    }
    // No line is black (palette 0) or white: one of them is the background.
    for (const ScreenLine& line : screen.lines) {
      for (const Foreground& colour : line.colours) {
        EXPECT_NE(colour, Foreground::Palette(0)) << line.text;
        EXPECT_NE(colour, Foreground::Palette(7)) << line.text;
      }
    }
  }
}

TEST_F(NeomuttTest, ALineWrappedInANarrowPagerKeepsItsColour) {
  StartNeomutt("screen", "", 50);
  OpenMessage("Export job");
  ASSERT_TRUE(tmux_->WaitForText("Priya")) << Screen();
  KeepScreen("neomutt-narrow");
  const TerminalScreen screen = tmux_->last_screen();
  using cli::TerminalColours;
  // Each quoted line runs past 50 columns: its rest is in its colour too.
  ExpectLineColour(screen, "SO> I can move the export to 02:00", 1, TerminalColours::Basic8);
  ExpectLineColour(screen, "finishes before the", 1, TerminalColours::Basic8);
  ExpectLineColour(screen, "SO> DW> The export job failed again", 2, TerminalColours::Basic8);
  ExpectLineColour(screen, "so the numbers in the", 2, TerminalColours::Basic8);
  ExpectLineColour(screen, "since the change in", 0, TerminalColours::Basic8);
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

TEST_F(NeomuttTest, PagerShowsALatin1MailWithoutMime) {
  // Former fault: neomutt passes the Latin-1 bytes as they are, and the
  // pager showed only "not valid UTF-8 at byte offset 128".
  StartNeomutt();
  OpenMessage("Guidelines");
  ASSERT_TRUE(tmux_->WaitForText("Allan McRae a \u00e9crit")) << Screen();
  KeepScreen("neomutt-latin1");
  const TerminalScreen screen = tmux_->last_screen();
  ExpectLineColour(screen, "> On 29/12/11 19:56, Fran\u00e7ois Boulogne wrote:", 1);
  ExpectLineColour(screen, ">> Looking to improve the quality of my packages", 2);
  EXPECT_FALSE(screen.Contains("not valid UTF-8")) << screen.Text();
}

// The body `vantry reformat --refill` gives for a reply to outlook-reply.eml
// as Outlook starts it: Outlook's header block over the original text.
std::string OutlookReplyBody(const std::string& vantry, const cli::ScratchFolder& folder) {
  const std::string original = ReadFile(fs::path(VANTRY_SOURCE_DIR "/samples") / "outlook-reply.eml");
  const std::string draft =
      "-----Original Message-----\n"
      "From: Dana Whitfield [mailto:dana.whitfield@example.com]\n"
      "Sent: Tuesday, December 22, 2026 3:02 PM\n"
      "To: Sam Okafor <sam.okafor@example.com>\n"
      "Cc: Priya Raman <priya.raman@example.com>\n"
      "Subject: RE: Quarterly report draft\n"
      "\n" +
      BodyOf(original);
  const std::string draft_file = folder.Write("outlook-draft.txt", draft);
  int status = -1;
  const std::string body =
      RunShell(ShellQuote(vantry) + " reformat --refill " + ShellQuote(draft_file), &status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(body.starts_with("> -----Original Message-----\n> From: Dana Whitfield")) << body;
  return body;
}

TEST_F(NeomuttTest, ReplyIsSentWithTheBodyVantryReformatGives) {
  StartNeomutt();
  OpenMessage("Quarterly report");
  tmux_->Type("r");
  ASSERT_TRUE(tmux_->WaitForText("y:Send")) << Screen();

  const std::string expected = OutlookReplyBody(std::string(kVantryDir) + "/vantry", folder_);
  EXPECT_EQ(folder_.Read("edited.txt"), expected);

  // Edited again from the compose menu, the draft is as the editor left it.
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

TEST_F(NeomuttTest, TheSignatureHeadersAndTextAboveTheQuoteStayAsWritten) {
  // A signature with lines that the rewrite would change if it touched
  // them: one longer than the wrap width, one indented, one that looks
  // quoted is left out (neomutt's own signature is the user's to write).
  const std::string signature =
      "Sam Okafor  |  Example Facilities  |  Building 4, Room 210  |  +1 555 0100 ext 42\n"
      "    \"Measure twice, cut once.\"\n";
  folder_.Write("signature.txt", signature);
  const std::string expected_quote =
      OutlookReplyBody(std::string(kVantryDir) + "/vantry", folder_);
  const struct {
    const char* settings;
    bool headers;
    bool on_top;
  } kCases[] = {
      {"", false, false},
      {"set sig_on_top=yes\n", false, true},
      {"set edit_headers=yes\n", true, false},
      {"set edit_headers=yes\nset sig_on_top=yes\n", true, true},
  };
  const std::string base = folder_.Read("muttrc");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.settings);
    folder_.Write("muttrc", base + "set signature=\"" + (fs::path(folder_.path()) / "signature.txt").string() +
                                "\"\n" + c.settings);
    fs::remove(fs::path(folder_.path()) / "edited.txt");
    StartNeomutt();
    OpenMessage("Quarterly report");
    tmux_->Type("r");
    ASSERT_TRUE(tmux_->WaitForText("y:Send")) << Screen();
    const std::string edited = folder_.Read("edited.txt");
    std::string expected;
    if (c.headers) {
      expected = "From: Sam Okafor <sam.okafor@example.com>\n"
                 "To: Dana Whitfield <dana.whitfield@example.com>\n"
                 "Cc:\n"
                 "Bcc:\n"
                 "Subject: Re: Quarterly report draft\n"
                 "Reply-To:\n"
                 "In-Reply-To: <000a01db53c2$7f1e4c80$6401a8c0@DWHITFIELD>\n"
                 "\n";
    }
    if (c.on_top) {
      expected += "\n-- \n" + signature + expected_quote;
    } else {
      expected += expected_quote + "\n-- \n" + signature;
    }
    EXPECT_EQ(edited, expected);
    tmux_->Type("q");
    tmux_->Type("y");
  }
}

TEST_F(NeomuttTest, LeavingTheEditorWithoutSavingAbortsTheReply) {
  if (!OnPath("vim")) GTEST_SKIP() << "vim is not installed here";
  // Real vim, left with :q! on the rewritten draft: neomutt gets its own
  // draft back, time and all, and aborts the unmodified message.
  folder_.Write("vimrc", "set nocompatible\n");
  const std::string vim = "vim -u " + (fs::path(folder_.path()) / "vimrc").string() + " -i NONE";
  AddSettings("set abort_unmodified=yes\n");
  StartNeomutt("tmux-256color", "truecolor", kWidth, vim);
  OpenMessage("Quarterly report");
  tmux_->Type("r");
  ASSERT_TRUE(tmux_->WaitForText("> -----Original Message-----")) << Screen();
  tmux_->Press("Escape");
  tmux_->Type(":q!");
  tmux_->Press("Enter");
  ASSERT_TRUE(tmux_->WaitForText("Aborted unmodified message")) << Screen();

  // Saved unchanged (:wq), the reply goes on to the compose menu, as it
  // does without vantry-editor.
  tmux_->Type("r");
  ASSERT_TRUE(tmux_->WaitForText("> -----Original Message-----")) << Screen();
  tmux_->Press("Escape");
  tmux_->Type(":wq");
  tmux_->Press("Enter");
  ASSERT_TRUE(tmux_->WaitForText("y:Send")) << Screen();
}

// RFC 3676: the lines of a flowed text joined into its paragraphs, each
// with its quote depth: a line that ends with a space goes on in the next
// of the same depth; one space after the ">"s is stuffing.
std::vector<std::pair<int, std::string>> Unflow(const std::string& text) {
  std::vector<std::pair<int, std::string>> paragraphs;
  bool open = false;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    int depth = 0;
    while (static_cast<std::size_t>(depth) < line.size() && line[depth] == '>') ++depth;
    std::string content = line.substr(depth);
    if (!content.empty() && content[0] == ' ') content.erase(0, 1);
    if (open && paragraphs.back().first == depth) {
      paragraphs.back().second += content;
    } else {
      paragraphs.emplace_back(depth, content);
    }
    open = !content.empty() && content.back() == ' ' && content != "-- ";
  }
  return paragraphs;
}

TEST_F(NeomuttTest, AFlowedReplyIsSentFlowedWithOneLevelMore) {
  AddSettings("set text_flowed=yes\nset editor=\"vantry-editor --flowed\"\nset reply_to=yes\n");
  StartNeomutt();
  OpenMessage("moved DM config");
  tmux_->Type("r");
  ASSERT_TRUE(tmux_->WaitForText("y:Send")) << Screen();
  tmux_->Type("y");
  ASSERT_TRUE(tmux_->WaitForText("Mail sent")) << Screen();
  const std::string sent = folder_.Read("sent.eml");
  EXPECT_NE(sent.find("format=flowed"), std::string::npos) << sent;
  const std::string original =
      ReadFile(fs::path(kSharedMail) / "list-samba-technical" / "cs-082d77c430cc.eml");
  // Every paragraph of the original is in the reply one level deeper, its
  // words as they were, whatever the line breaks.
  const auto theirs = Unflow(BodyOf(original));
  const auto ours = Unflow(BodyOf(sent));
  std::size_t at = 0;
  for (const auto& [depth, words] : theirs) {
    if (words.empty()) continue;
    while (at < ours.size() && ours[at].second != words) ++at;
    ASSERT_LT(at, ours.size()) << "\"" << words << "\" is not in the reply:\n" << sent;
    EXPECT_EQ(ours[at].first, depth + 1) << words;
  }
  // Lines stay short, soft breaks after a blank; no quote line has a blank
  // between its ">"s (which a reader would take as text).
  std::istringstream lines(BodyOf(sent));
  std::string line;
  while (std::getline(lines, line)) {
    EXPECT_LE(line.size(), 78u) << line;
    EXPECT_EQ(line.find("> >"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace vantry::e2e
