#include <gtest/gtest.h>

#include <fstream>

#include "cli_test_support.h"
#include "platform/registry/temp_hive.h"

namespace vantry::cli {
namespace {

struct ReformatCase {
  std::vector<std::string> args;
  std::string input;
  std::string output;
};

void ExpectRewrites(const ReformatCase& c) {
  const RunResult r = RunCli(c.args, c.input);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, c.output) << "input " << c.input;
  EXPECT_EQ(r.err, "");
}

TEST(ReformatCommand, OptionsReachTheReformatter) {
  const ReformatCase cases[] = {
      {{"reformat"}, "Hello Bob\n\n> JD> quoted text\n", "> Hello Bob\n> \nJD>>> quoted text\n"},
      {{"reformat", "--prefix", "| "}, "x\n", "| x\n"},
      {{"reformat", "--prefix="}, "plain\n> > q\n", "plain\n>> q\n"},
      {{"reformat", "--wrap", "30"},
       "JD> The quick brown fox jumps over the lazy dog\n",
       "JD>> The quick brown fox jumps\nJD>>  over the lazy dog\n"},
      {{"reformat", "-w", "30"}, "JD> The quick brown fox jumps over\n", "JD>> The quick brown fox jumps\nJD>>  over\n"},
      {{"reformat", "-w30"}, "JD> The quick brown fox jumps over\n", "JD>> The quick brown fox jumps\nJD>>  over\n"},
      {{"reformat", "--symbols", ">#"}, "# x\n", "># x\n"},
      {{"reformat", "--max-prefix=1"}, "JD> x\n", "> JD> x\n"},
      {{"reformat", "--no-squeeze"}, "> > x\n", "> > > x\n"},
      {{"reformat", "--prefix-letters", "remove"}, "JD> x\n", ">> x\n"},
      {{"reformat", "--prefix-letters", "keep"}, "JD> x\n", ">JD> x\n"},
      {{"reformat", "--refill", "--wrap", "30"},
       "JD> The quick brown fox jumps over the lazy dog\n",
       "JD>> The quick brown fox jumps\nJD>> over the lazy dog\n"},
      {{"reformat", "--refill", "--no-refill", "--wrap", "30"},
       "JD> The quick brown fox jumps over the lazy dog\n",
       "JD>> The quick brown fox jumps\nJD>>  over the lazy dog\n"},
      {{"reformat", "--style-code", "0"}, "anything\n", ""},
      {{"reformat"}, "", ""},
      {{"reformat"}, "no line end", "> no line end"},
      // Non-ASCII text goes through as UTF-8.
      {{"reformat", "--prefix", "\xC2\xBB "}, "\xC3\xA9t\xC3\xA9\n", "\xC2\xBB \xC3\xA9t\xC3\xA9\n"},
  };
  for (const ReformatCase& c : cases) ExpectRewrites(c);
}

TEST(ReformatCommand, EveryKindOfLineEndEndsALine) {
  const ReformatCase cases[] = {
      // Former fault: a lone CR (old Mac text) did not end a line, so the
      // lines after it went out without the prefix.
      {{"reformat"}, "line1\rline2\rline3\r", "> line1\n> line2\n> line3\n"},
      {{"reformat"}, "> quoted\rinjected\n", ">> quoted\n> injected\n"},
      {{"reformat"}, "a\r\nb\nc\r\rd", "> a\n> b\n> c\n> \n> d"},
      {{"reformat", "--wrap", "6"}, "aaa bbb\r\nccc\n", "> aaa\n>  bbb\n> ccc\n"},
      // --raw cuts at line feeds only and keeps every byte.
      {{"reformat", "--raw"}, "a\r\nb\r\nc\n", "> a\r> b\r> c\n"},
      {{"reformat", "--raw"}, "a\rb\n", "> a\rb\n"},
  };
  for (const ReformatCase& c : cases) ExpectRewrites(c);
}

TEST(ReformatCommand, ALeadingByteOrderMarkIsDropped) {
  // Former fault: the mark went into the middle of the first line.
  ExpectRewrites({{"reformat"}, "\xEF\xBB\xBF> x\n", ">> x\n"});
  ExpectRewrites({{"reformat"}, "\xEF\xBB\xBF", ""});
  ExpectRewrites({{"reformat"}, "x\n\xEF\xBB\xBF", "> x\n> \xEF\xBB\xBF"});  // only at the start
}

TEST(ReformatCommand, StyleAndPrefixComeFromOutlooksPreferences) {
  TempHive hive;
  hive.Write(
      "[HKCU\\Software\\Microsoft\\Office\\11.0\\Outlook\\Preferences]\n"
      "\"PrefixText\"=sz:\"| \"\n\"ForwardStyle\"=dword:00000003\n"
      "[HKCU\\Software\\Microsoft\\Office\\16.0\\Outlook\\Preferences]\n"
      "\"ReplyStyle\"=dword:00000002\n");
  const ReformatCase cases[] = {
      {{"reformat"}, "x\n", "| x\n"},
      {{"reformat", "--prefix", "# "}, "x\n", "# x\n"},  // --prefix overrides
      {{"reformat", "--forward"}, "x\n", "  x\n"},
      // Former fault: 2 and 3 kept "> " instead of their own prefix texts.
      {{"reformat", "--style-code", "2"}, "x\n> y\n", "x\n> y\n"},
      {{"reformat", "--style-code", "3"}, "x\n> y\n", "  x\n> y\n"},
      {{"reformat", "--style-code", "1000"}, "x\n", "| x\n"},
      {{"reformat", "--style-code", "4"}, "x\n", "> x\n"},
      {{"reformat", "--style-code", "2", "--prefix", "# "}, "x\n", "# x\n"},
      {{"reformat", "--outlook-version", "16.0.17328.20162"}, "x\n", "x\n"},
      {{"reformat", "--outlook-version", "12.0.4518"}, "x\n", "> x\n"},  // no key there
  };
  for (const ReformatCase& c : cases) ExpectRewrites(c);
}

class ReformatFiles : public ::testing::Test {
 protected:
  std::string File(const std::string& name, const std::string& bytes) {
    const std::string path = hive_.folder() + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  TempHive hive_;
};

TEST_F(ReformatFiles, OperandsAreReadInTurnAndDashIsStandardInput) {
  const std::string a = File("a.txt", "a\n");
  const std::string b = File("b.txt", "b");  // no final line end
  const RunResult r = RunCli({"reformat", a, "-", b, a}, "in\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "> a\n> in\n> b> a\n");
}

TEST_F(ReformatFiles, AnInputThatFailsIsReportedAndTheNextOneRead) {
  const std::string good = File("good.txt", "ok\n");
  const std::string bad = File("bad.txt", "fine\nbad \xFF\nstill here\n");
  const std::string missing = hive_.folder() + "/missing.txt";
  const RunResult r = RunCli({"reformat", missing, bad, hive_.folder(), good});
  EXPECT_EQ(r.status, kFailureStatus);
  // Former fault: an editor's filter lost the text after a bad byte.
  EXPECT_EQ(r.out, "> fine\n> bad \xFF\n> still here\n> ok\n");
  EXPECT_EQ(r.err, "vantry reformat: " + missing + ": No such file or directory\n"
                   "vantry reformat: " + bad + ": not valid UTF-8 at byte offset 9; such "
                   "bytes are kept as they are\n"
                   "vantry reformat: " + hive_.folder() + ": Is a directory\n");
}

TEST(ReformatCommand, Charsets) {
  const ReformatCase cases[] = {
      {{"reformat", "--charset", "windows-1252"}, "caf\xE9 \x80 \x93q\x94\n", "> caf\xE9 \x80 \x93q\x94\n"},
      {{"reformat", "--charset=ISO-8859-15", "--prefix", "\xE2\x82\xAC "}, "\xA4\n", "\xA4 \xA4\n"},
      {{"reformat", "--charset", "iso-8859-1", "-w", "8"}, "\xE9\xE9\xE9 \xE9\xE9\n", "> \xE9\xE9\xE9\n>  \xE9\xE9\n"},
      {{"reformat", "--charset", "utf8"}, "\xC3\xA9\n", "> \xC3\xA9\n"},
  };
  for (const ReformatCase& c : cases) ExpectRewrites(c);
}

TEST(ReformatCommand, BytesThatAreNotValidAreKeptAndNamedOnce) {
  const std::string kept = "; such bytes are kept as they are";
  struct {
    std::vector<std::string> args;
    std::string input;
    std::string output;
    std::string err;
  } const cases[] = {
      {{"reformat"}, "bad \xFF byte\n", "> bad \xFF byte\n",
       "standard input: not valid UTF-8 at byte offset 4" + kept},
      {{"reformat"}, "lone \xED\xA0\x80 surrogate\n", "> lone \xED\xA0\x80 surrogate\n",
       "standard input: not valid UTF-8 at byte offset 5" + kept},
      {{"reformat"}, "cut short \xC3", "> cut short \xC3",
       "standard input: not valid UTF-8 at byte offset 10" + kept},
      // The offset counts the byte-order mark.
      {{"reformat"}, "\xEF\xBB\xBFx\xC3", "> x\xC3", "standard input: not valid UTF-8 at byte offset 4" + kept},
      // A kept byte is one character of the line, as it is wrapped.
      {{"reformat", "-w", "8"}, "\xE9\xE9\xE9 \xE9\xE9 \xE9\xE9\n", "> \xE9\xE9\xE9 \xE9\xE9\n>  \xE9\xE9\n",
       "standard input: not valid UTF-8 at byte offset 0" + kept},
      // Windows-1252 leaves five bytes without a character.
      {{"reformat", "--charset", "windows-1252"}, "ok\n\x81\n", "> ok\n> \x81\n",
       "standard input: not valid windows-1252 at byte offset 3" + kept},
      // auto: such bytes are read as Windows-1252, and written as UTF-8.
      {{"reformat", "--charset", "auto"}, "caf\xE9 \xC3\xA9 \x93q\x94\n",
       "> caf\xC3\xA9 \xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D\n",
       "standard input: not valid UTF-8 at byte offset 3, so read as Windows-1252"},
  };
  for (const auto& c : cases) {
    const RunResult r = RunCli(c.args, c.input);
    EXPECT_EQ(r.status, 0) << c.err;
    EXPECT_EQ(r.out, c.output) << c.err;
    EXPECT_EQ(r.err, "vantry reformat: " + c.err + "\n");
    // --strict: the same output, and a failure.
    std::vector<std::string> strict = c.args;
    strict.push_back("--strict");
    const RunResult s = RunCli(strict, c.input);
    EXPECT_EQ(s.status, kFailureStatus) << c.err;
    EXPECT_EQ(s.out, c.output) << c.err;
  }
  EXPECT_EQ(RunCli({"reformat", "--strict"}, "good\n").status, 0);
  // The output charset lacks a character of the prefix.
  const RunResult r = RunCli({"reformat", "--charset", "ISO-8859-1", "--prefix", "\xE2\x82\xAC"}, "x\n");
  EXPECT_EQ(r.status, kFailureStatus);
  EXPECT_EQ(r.err, "vantry reformat: U+20AC cannot be written in ISO-8859-1\n");
}

TEST(ReformatCommand, ADraftAndFlowedText) {
  struct {
    std::vector<std::string> args;
    std::string input;
    std::string output;
  } const cases[] = {
      // A draft: your text and signature as written, the quote rewritten.
      {{"reformat", "--draft", "-w", "30"},
       "My answer, long enough to run past thirty columns.\n> > JD> their text\n>\tcode();\n-- \nme\n",
       "My answer, long enough to run past thirty columns.\nJD>>> their text\n> \tcode();\n-- \nme\n"},
      // --prefix '' adds no level to lines already quoted.
      {{"reformat", "--prefix", "", "-w", "72"}, "> quoted\n>> deeper\n", "> quoted\n>> deeper\n"},
      // Layout kept unless asked otherwise.
      {{"reformat", "-w", "20"}, "    indented code that is long\n", ">     indented code that is long\n"},
      {{"reformat", "-w", "20", "--no-keep-layout"}, "    indented code that is long\n",
       "> indented code that\n>  is long\n"},
      // Flowed: a soft-broken paragraph read whole, written with soft breaks.
      {{"reformat", "--draft", "--flowed", "-w", "20"}, ">one two three \n>four five six\n",
       "> one two three \n> four five six\n"},
      // A draft refilled: the quote's comb mended, your text, the code and
      // the signature as written.
      {{"reformat", "--draft", "--refill", "-w", "30"},
       "My answer, long enough to run past thirty columns.\n> The quick brown fox jumps over\n"
       "> the lazy dog and runs far away.\n>\n>     code();\n-- \nme, at a long signature line\n",
       "My answer, long enough to run past thirty columns.\n> The quick brown fox jumps\n"
       "> over the lazy dog and runs\n> far away.\n> \n>     code();\n-- \nme, at a long signature line\n"},
      // Flowed text says where its paragraphs are: refilled or not, a line
      // ended without a space stays ended there.
      {{"reformat", "--draft", "--flowed", "--refill", "-w", "20"},
       ">> a line that is long enough to wrap\n>> next one\n",
       ">> a line that is \n>> long enough to \n>> wrap\n>> next one\n"},
  };
  for (const auto& c : cases) {
    const RunResult r = RunCli(c.args, c.input);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.output) << c.input;
    // A draft rewritten again stays as it is.
    if (c.args[1] == "--draft") {
      EXPECT_EQ(RunCli(c.args, r.out).out, r.out) << c.input;
    }
  }
  EXPECT_EQ(RunCli({"reformat", "--draft", "--prefix", "> "}, "x\n").status, kUsageStatus);
}

TEST(ReformatCommand, ALineThatWouldExplodeIsRefusedInOneLine) {
  // Former fault: 60 KB of input wrote 400 MB.
  std::string line(20000, '>');
  for (int i = 0; i < 20000; ++i) line += " a";
  const RunResult r = RunCli({"reformat"}, "before\n" + line + "\nafter\n");
  EXPECT_EQ(r.status, kFailureStatus);
  EXPECT_EQ(r.err, "vantry reformat: standard input: a line would grow past 16 times its length "
                   "in the rewrite\n");
  EXPECT_LE(r.out.size(), 20u);
}

TEST(ReformatCommand, BadUsageIsOneLineAndStatusTwo) {
  const ReformatCase cases[] = {
      {{"reformat", "--wrap"}, "x\n", ""},
      {{"reformat", "--wrap", "wide"}, "x\n", ""},
      {{"reformat", "-w"}, "x\n", ""},
      {{"reformat", "-wide"}, "x\n", ""},
      {{"reformat", "--wrap", "99999999999"}, "x\n", ""},
      {{"reformat", "--prefix-letters", "back"}, "x\n", ""},
      {{"reformat", "--bogus"}, "x\n", ""},
      {{"reformat", "--prefix", "\xD0\x96"}, "x\n", ""},  // not in the ANSI code page
      {{"reformat", "--charset", "no-such-set"}, "x\n", ""},
      {{"reformat", "--charset", "UTF-16"}, "x\n", ""},  // ASCII would not keep its codes
      {{"reformat", "--outlook-version", "\xFF"}, "x\n", ""},
  };
  for (const ReformatCase& c : cases) {
    const RunResult r = RunCli(c.args, c.input);
    EXPECT_EQ(r.status, kUsageStatus) << c.args.back();
    EXPECT_EQ(r.out, "");
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  }
}

TEST(ReformatCommand, HelpNamesEveryOption) {
  const RunResult r = RunCli({"reformat", "--help"});
  EXPECT_EQ(r.status, 0);
  for (const char* option : {"--prefix", "--wrap", "-w N", "--symbols", "--max-prefix",
                             "--no-squeeze", "--prefix-letters", "--style-code", "--forward",
                             "--outlook-version", "--charset", "--raw", "FILE"}) {
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace vantry::cli
