#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "cli/text_io.h"
#include "cli_test_support.h"
#include "platform/registry/temp_hive.h"
#include "settings/quote_settings.h"

namespace vantry::cli {
namespace {

const std::string kSample = std::string(VANTRY_SOURCE_DIR) + "/samples/thread.txt";

TEST(ColourCommand, PlainShowsTheHeaderBlockReplaced) {
  const RunResult r = RunCli({"colour", "--plain"},
                             "Hi\n-----Original Message-----\nFrom: Ann <ann@x.example>\n"
                             "Sent: Monday\n\n> quoted\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Hi\nMonday Ann <ann@x.example> wrote:\n> quoted\n");
}

// Sets an environment variable (null: unsets it) for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(ColourCommand, SampleThreadInEveryForm) {
  const settings::QuoteSettings defaults;
  const RunResult plain = RunCli({"colour", "--plain", kSample});
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_NE(plain.out.find("\nMonday, December 21, 2026 9:14 AM Dana Whitfield "
                           "<dana.whitfield@example.com> wrote:\n"),
            std::string::npos);
  EXPECT_EQ(plain.out.find("Original Message"), std::string::npos);
  // Not on a terminal, the text alone is the default.
  EXPECT_EQ(RunCli({"colour", kSample}).out, plain.out);

  const ScopedEnv truecolor("COLORTERM", "truecolor");
  const ScopedEnv term("TERM", "tmux-256color");
  const RunResult ansi = RunCli({"colour", "--ansi", kSample});
  ASSERT_EQ(ansi.status, 0);
  // Level 2 ("> DW> ...") in its colour, reset before the line end.
  const COLORREF level2 = defaults.Styles.at("Quoting Level2").ForeColor;
  const std::string escape = "\x1b[38;2;" + std::to_string(GetRValue(level2)) + ";" +
                             std::to_string(GetGValue(level2)) + ";" +
                             std::to_string(GetBValue(level2)) + "m> DW> They break up the " +
                             "summary.\x1b[0m\n";
  EXPECT_NE(ansi.out.find(escape), std::string::npos);
  // Non-quoted text in black is the terminal's own colour.
  EXPECT_EQ(ansi.out.rfind("Hi Dana,\n", 0), 0u);

  const RunResult html = RunCli({"colour", "--html", kSample});
  ASSERT_EQ(html.status, 0);
  EXPECT_EQ(html.out.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(html.out.find("<title>" + kSample + "</title>"), std::string::npos);
  EXPECT_NE(html.out.find("&gt; DW&gt; They break up the summary."), std::string::npos);
  EXPECT_NE(html.out.find(ColourToHex(level2)), std::string::npos);
  EXPECT_EQ(html.out.find("#836967"), std::string::npos);  // tomAutoColor is no colour
}

TEST(ColourCommand, ColourChoiceFollowsOptionsAndEnvironment) {
  const ScopedEnv palette("COLORTERM", nullptr);
  const std::string body = "> quoted\n";
  const std::string coloured = "\x1b[38;5;63m> quoted\x1b[0m\n";
  const std::string basic = "\x1b[1;34m> quoted\x1b[0m\n";
  struct {
    std::vector<std::string> args;
    const char* no_color;
    const char* term;
    std::string out;
  } const cases[] = {
      {{"colour"}, nullptr, "tmux-256color", body},  // standard output is not a terminal
      {{"colour", "--color=auto"}, nullptr, "tmux-256color", body},
      {{"colour", "--ansi"}, nullptr, "tmux-256color", coloured},
      {{"colour", "--color"}, nullptr, "tmux-256color", coloured},
      {{"colour", "--colour=always"}, "1", "tmux-256color", coloured},  // NO_COLOR gives way
      {{"colour", "--color=never"}, nullptr, "tmux-256color", body},
      {{"colour", "--plain", "--color=never"}, nullptr, "tmux-256color", body},
      // The terminal's own colours, from its terminfo entry.
      {{"colour", "--ansi"}, nullptr, "xterm", basic},
      {{"colour", "--ansi"}, nullptr, "no-such-terminal", basic},
      {{"colour", "--ansi", "--max-colors=8"}, nullptr, "tmux-256color", basic},
      {{"colour", "--ansi", "--width=5"}, nullptr, "xterm",
       "\x1b[1;34m> \x1b[0m\n\x1b[1;34mquote\x1b[0m\n\x1b[1;34md\x1b[0m\n"},
  };
  for (const auto& c : cases) {
    const ScopedEnv no_color("NO_COLOR", c.no_color);
    const ScopedEnv term("TERM", c.term);
    const RunResult r = RunCli(c.args, body);
    EXPECT_EQ(r.status, 0) << c.args.back() << r.err;
    EXPECT_EQ(r.out, c.out) << c.args.back() << " " << c.term;
  }
  for (const char* bad : {"--max-colors=12", "--width=-1", "--width=x"}) {
    EXPECT_EQ(RunCli({"colour", bad}, body).status, kUsageStatus) << bad;
  }
}

TEST(ColourCommand, NothingIsLost) {
  // A NUL is a character like any other, shown as U+FFFD.
  const RunResult nul = RunCli({"colour", "--plain"}, std::string("line1\nli\0ne2\n> line3\n", 20));
  EXPECT_EQ(nul.status, 0);
  EXPECT_EQ(nul.out, "line1\nli\xEF\xBF\xBDne2\n> line3\n");

  // Past the rich edit control's 2^25 characters, in pieces, whole.
  std::string big;
  // Long lines: the size is what counts here, not the number of paragraphs.
  const std::string paragraph = "> > " + std::string(4000, 'q') + "\n>\n";
  while (big.size() <= (std::size_t{1} << 25) + (std::size_t{1} << 20)) big += paragraph;
  big += "the end";
  const RunResult whole = RunCli({"colour", "--plain"}, big);
  EXPECT_EQ(whole.status, 0) << whole.err;
  EXPECT_EQ(whole.out.size(), big.size() + 1);
  EXPECT_TRUE(whole.out == big + "\n");
}

TEST(ColourCommand, OutsideTextCannotEscape) {
  TempHive hive;
  {
    settings::QuoteSettings stored;
    stored.KeepDefaultFont = false;
    stored.Style("Non-quoted text").FontName = "A'\"<b>&;}";
    stored.Save();
  }
  const std::string body = "<script>alert('x')</script> & \"q\" \x1b[31mred\n";
  const RunResult html = RunCli({"colour", "--html"}, body);
  ASSERT_EQ(html.status, 0) << html.err;
  EXPECT_EQ(html.out.find("<script>"), std::string::npos);
  EXPECT_EQ(html.out.find("<b>"), std::string::npos);
  EXPECT_NE(html.out.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; &quot;q&quot;"),
            std::string::npos);
  // Inside the style attribute no double quote but its delimiters.
  const std::size_t style = html.out.find("style=\"");
  ASSERT_NE(style, std::string::npos);
  const std::size_t close = html.out.find('"', style + 7);
  EXPECT_EQ(html.out.substr(style + 7, close - style - 7).find_first_of("<>"), std::string::npos);
  EXPECT_EQ(html.out[close + 1], '>');

  const RunResult ansi = RunCli({"colour", "--ansi"}, body);
  EXPECT_EQ(ansi.out.find("\x1b[31m"), std::string::npos);  // the body's own escape is defused
}

TEST(ColourCommand, ShowsMailThatIsNotUtf8AsWindows1252) {
  // A Latin-1 mail without MIME, as a display filter gets it: all of it is
  // shown, and standard error says once what was done.
  const RunResult r =
      RunCli({"colour", "--plain"}, "Gr\xFC\xDF Gott\n> \x84Zitat\x93 \xE9t\xE9\nend\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Gr\u00FC\u00DF Gott\n> \u201EZitat\u201C \u00E9t\u00E9\nend\n");
  EXPECT_EQ(r.err,
            "vantry colour: standard input: not valid UTF-8 at byte offset 2, so read as "
            "Windows-1252\n");
}

TEST(ColourCommand, Errors) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"colour", "--html", "--plain"},
        std::vector<std::string>{"colour", "--ansi", "--color=never"},
        std::vector<std::string>{"colour", "--color=sometimes"},
        std::vector<std::string>{"colour", "a.txt", "b.txt"},
        std::vector<std::string>{"colour", "--bogus"}}) {
    const RunResult r = RunCli(args);
    EXPECT_EQ(r.status, kUsageStatus) << args.back();
    EXPECT_EQ(r.out, "");
  }
  struct {
    std::vector<std::string> args;
    std::string input;
    std::string err;
  } const cases[] = {
      {{"colour", "/nonexistent/body.txt"}, "",
       "vantry colour: /nonexistent/body.txt: No such file or directory\n"},
      {{"colour", VANTRY_SOURCE_DIR}, "",
       "vantry colour: " VANTRY_SOURCE_DIR ": Is a directory\n"},
  };
  for (const auto& c : cases) {
    const RunResult r = RunCli(c.args, c.input);
    EXPECT_EQ(r.status, kFailureStatus) << c.args.back();
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
}  // namespace vantry::cli
