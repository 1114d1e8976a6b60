// The commands that act in Outlook, in process, up to the point where they
// would start it: their usage, and the failures a person meets first (a
// file that cannot be read, a message without a body, a module that does
// not load), each one line naming the cause.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cli/binary_test_support.h"
#include "cli_test_support.h"

namespace vantry::cli {
namespace {

std::string Mail(const std::string& name) {
  return std::string(VANTRY_SOURCE_DIR) + "/tests/platform/outlook/mail/" + name;
}

class ComposeCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("VANTRY_REGISTRY", (folder_.path() + "/registry.txt").c_str(), 1);
    // A module that is no shared object: nothing gets registered.
    setenv("VANTRY_MODULE", folder_.Write("libvantry.so", "not a module").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("VANTRY_MODULE");
    unsetenv("VANTRY_REGISTRY");
  }

  ScratchFolder folder_;
};

TEST_F(ComposeCommand, BadUsage) {
  const std::string eml = Mail("plain_qp.eml");
  const struct {
    std::vector<std::string> words;
    std::string error;
  } cases[] = {
      {{"reply"}, "vantry reply: reply needs a FILE (see --help)\n"},
      {{"forward", eml, eml}, "vantry forward: unexpected argument \"" + eml + "\"\n"},
      {{"reply-all", "--index", "0", eml},
       "vantry reply-all: --index needs a message number from 1 up\n"},
      {{"reply", "--output", "r.eml", "--from", "Sam", eml},
       "vantry reply: --from needs \"Name <address>\" or an address, not \"Sam\"\n"},
      {{"reply", "--plain", "--html", eml},
       "vantry reply: give only one of --plain, --ansi, --color and --html\n"},
      {{"reply", "--color=sometimes", eml},
       "vantry reply: --color needs auto, always or never, not \"sometimes\"\n"},
      {{"new", eml}, "vantry new: unexpected argument \"" + eml + "\"\n"},
      {{"new", "--index", "2"}, "vantry new: unknown option --index\n"},
      {{"show"}, "vantry show: show needs a FILE (see --help)\n"},
      {{"register", "a.so", "b.so"}, "vantry register: unexpected argument \"b.so\"\n"},
  };
  for (const auto& c : cases) {
    const RunResult result = RunCli(c.words);
    EXPECT_EQ(result.status, kUsageStatus) << c.words[0];
    EXPECT_EQ(result.err, c.error);
    EXPECT_EQ(result.out, "");
  }
}

// Only what is no message at all is refused, before Outlook starts; a
// message without a body is answered (ComposeCommand's e2e tests).
TEST_F(ComposeCommand, MessagesThatCannotBeAnswered) {
  const std::string binary = folder_.Write("binary.eml", std::string("GIF89a\0\0\x01\0", 10));
  const std::string mbox = folder_.Write(
      "damaged.mbox", "From a\nSubject: one\n\nbody\n\nFrom b\n\nFrom c\nSubject: three\n\nx\n");
  // More than the editor holds (it came out empty, with status 0).
  std::string lines;
  for (int i = 0; i < 340000; ++i) lines += std::string(99, 'x') + "\n";
  const std::string huge = folder_.Write("huge.eml", "From: a@example.org\n\n" + lines);
  const std::string too_long = ": the body has 34340000 characters, more than the 33554431 (2^25 "
                               "less its final paragraph mark) that Outlook's message editor holds\n";
  const struct {
    std::vector<std::string> words;
    std::string error;
  } cases[] = {
      {{"reply", "nope.eml"}, "vantry reply: nope.eml: No such file or directory\n"},
      {{"forward", binary}, "vantry forward: " + binary + ": not an Internet message\n"},
      {{"reply", "--index", "9", Mail("folder.mbox")},
       "vantry reply: " + Mail("folder.mbox") + ": there is no message 9 (it has 3)\n"},
      {{"reply", "--index", "2", mbox},
       "vantry reply: " + mbox + ": message 2: not an Internet message\n"},
      {{"reply", "-"}, "vantry reply: standard input: not an Internet message\n"},
      {{"reply", huge}, "vantry reply: " + huge + too_long},
      {{"show", huge}, "vantry show: " + huge + too_long},
  };
  for (const auto& c : cases) {
    const RunResult result = RunCli(c.words, "\n\n");
    EXPECT_EQ(result.status, kFailureStatus);
    EXPECT_EQ(result.err, c.error);
  }
}

TEST_F(ComposeCommand, ATemplateMustFitTheAnsiCodePage) {
  const std::string ok = folder_.Write("ok.txt", "Grüße, <%=My.Body%>\n");
  const std::string bad = folder_.Write("bad.txt", "Привет <%=My.Body%>\n");
  const RunResult result = RunCli({"reply", "--template", bad, Mail("plain_qp.eml")});
  EXPECT_EQ(result.status, kFailureStatus);
  EXPECT_EQ(result.err, "vantry reply: " + bad +
                            ": the template has characters that Windows-1252 lacks\n");
  // A good template gets as far as the module.
  const RunResult next = RunCli({"reply", "--template", ok, Mail("plain_qp.eml")});
  EXPECT_TRUE(next.err.find("cannot load the add-in module") != std::string::npos) << next.err;
}

TEST_F(ComposeCommand, AModuleThatDoesNotLoadIsNamedWithTheReason) {
  for (const char* command : {"reply", "show", "register", "unregister"}) {
    std::vector<std::string> words = {command};
    if (words[0] == "reply" || words[0] == "show") words.push_back(Mail("plain_qp.eml"));
    const RunResult result = RunCli(words);
    EXPECT_EQ(result.status, kFailureStatus) << command;
    EXPECT_TRUE(result.err.starts_with(std::string("vantry ") + command +
                                       ": cannot load the add-in module \"" + folder_.path() +
                                       "/libvantry.so\": "))
        << result.err;
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;  // one line
  }
  // Nothing was written into the registry.
  EXPECT_EQ(folder_.Read("registry.txt"), "");
}

}  // namespace
}  // namespace vantry::cli
