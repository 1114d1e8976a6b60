// The vantry binary as a Unix command: its standard streams, full devices
// and closed descriptors.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "binary_test_support.h"

extern char** environ;

namespace vantry::cli {
namespace {

struct ScriptCase {
  std::string script;
  std::string err;
};

void ExpectFailure(const ScriptCase& c) {
  const BinaryRun run(c.script);
  EXPECT_EQ(run.status, 1) << c.script;
  EXPECT_EQ(run.err, c.err) << c.script;
}

TEST(VantryBinary, EveryCommandChecksItsWrites) {
  const std::string full = "write error: No space left on device\n";
  const ScriptCase cases[] = {
      {"printf 'x\\n' | \"$VANTRY\" reformat > /dev/full", "vantry reformat: " + full},
      {"\"$VANTRY\" pattern a a > /dev/full", "vantry pattern: " + full},
      {"printf '> x\\n' | \"$VANTRY\" colour --plain > /dev/full", "vantry colour: " + full},
      {"\"$VANTRY\" settings show > /dev/full", "vantry settings: " + full},
      {"\"$VANTRY\" registry export > /dev/full", "vantry registry: " + full},
      {"\"$VANTRY\" --help > /dev/full", "vantry: " + full},
      {"\"$VANTRY\" reformat --help > /dev/full", "vantry reformat: " + full},
      {"\"$VANTRY\" --version > /dev/full", "vantry: " + full},
      // Closed standard output.
      {"printf 'x\\n' | \"$VANTRY\" reformat >&-", "vantry reformat: write error: Bad file descriptor\n"},
  };
  for (const ScriptCase& c : cases) ExpectFailure(c);
}

TEST(VantryBinary, StandardInputThatCannotBeRead) {
  const ScriptCase cases[] = {
      {"\"$VANTRY\" reformat <&-", "vantry reformat: standard input: Bad file descriptor\n"},
      {"\"$VANTRY\" reformat < .", "vantry reformat: standard input: Is a directory\n"},
      {"\"$VANTRY\" colour < .", "vantry colour: standard input: Is a directory\n"},
      {"\"$VANTRY\" registry import - <&-",
       "vantry registry: standard input: Bad file descriptor\n"},
  };
  for (const ScriptCase& c : cases) ExpectFailure(c);
}

TEST(VantryBinary, AClosedStandardInputIsNotTakenByAFileOpenedLater) {
  // reformat opens the registry before it reads standard input; whatever it
  // opens must not be read as the input.
  const BinaryRun run(
      "printf '[HKEY_CURRENT_USER\\\\Software\\\\Probe]\\n' | \"$VANTRY\" registry import - && "
      "\"$VANTRY\" reformat <&-");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "vantry reformat: standard input: Bad file descriptor\n");
}

TEST(VantryBinary, OutputGoesToStandardOutputAndStatusIsZero) {
  const BinaryRun run("printf '\\357\\273\\277> x\\n' | \"$VANTRY\" reformat && \"$VANTRY\" --version");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, ">> x\nvantry " VANTRY_VERSION "\n");
  EXPECT_EQ(run.err, "");
}

// Former fault: the whole input was read before anything was written, so a
// pipe that stays open got no answer.
TEST(VantryBinary, ReformatAnswersEachLineBeforeTheInputEnds) {
  int to_child[2];
  int from_child[2];
  ASSERT_EQ(pipe(to_child), 0);
  ASSERT_EQ(pipe(from_child), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, to_child[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, from_child[1], STDOUT_FILENO);
  for (int fd : {to_child[0], to_child[1], from_child[0], from_child[1]}) {
    posix_spawn_file_actions_addclose(&actions, fd);
  }
  char program[] = VANTRY_BINARY;
  char command[] = "reformat";
  char* argv[] = {program, command, nullptr};
  pid_t child;
  ASSERT_EQ(posix_spawn(&child, program, &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(to_child[0]);
  close(from_child[1]);

  std::string answered;
  for (const std::string line : {"> first\n", "second\n"}) {
    ASSERT_EQ(write(to_child[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
    // The answer comes while standard input is still open; a bound on the
    // wait keeps a fault from hanging the suite.
    const std::size_t before = answered.size();
    while (answered.find('\n', before) == std::string::npos) {
      pollfd ready{from_child[0], POLLIN, 0};
      ASSERT_EQ(poll(&ready, 1, 20000), 1) << "no answer to " << line;
      char chunk[256];
      const ssize_t got = read(from_child[0], chunk, sizeof chunk);
      ASSERT_GT(got, 0);
      answered.append(chunk, static_cast<std::size_t>(got));
    }
  }
  EXPECT_EQ(answered, ">> first\n> second\n");
  close(to_child[1]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  close(from_child[0]);
}

// Former fault: `settings set` wrote back every setting as it had read it,
// so of several run at once only the last one's change stayed, and the
// others said that the settings could not be saved. Each runs in a fresh
// process, as a style's change must work in one too.
TEST(VantryBinary, SettingsSetRunAtOnceKeepEveryChange) {
  const char* const changes[][3] = {
      {"TextWrap", "61", "TextWrap = 61"},
      {"MaxPrefix", "5", "MaxPrefix = 5"},
      {"SqueezeSpaces", "0", "SqueezeSpaces = 0"},
      {"PrefixReformat", "2", "PrefixReformat = 2"},
      {"HighQuotingLevel", "0", "HighQuotingLevel = 0"},
      {"QuotingSymbols", ">#", "QuotingSymbols = >#"},
      {"HeaderFormat", "%From% wrote:", "HeaderFormat = %From% wrote:"},
      {"\"Quoting Level2\".ForeColor", "#FF0080", "Quoting Level2: Courier New, 10, #FF0080"},
      {"Quoting Level3.FontSize", "12", "Quoting Level3: Courier New, 12, #7B7BC0"},
  };
  std::string script;
  for (const auto& change : changes) {
    script += "\"$VANTRY\" settings set '" + std::string(change[0]) + "' '" + change[1] + "' & ";
  }
  script += "wait && \"$VANTRY\" settings show";
  const BinaryRun run(script);
  EXPECT_EQ(run.err, "");
  for (const auto& change : changes) {
    const std::string line = std::string(change[2]) + "\n";
    EXPECT_NE(run.out.find(line), std::string::npos) << line << run.out;
  }
}

#if defined(__SANITIZE_ADDRESS__)
#define VANTRY_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTRY_UNDER_ASAN 1
#endif
#endif

// Former fault: with memory capped, a large input ended in an uncaught
// exception (status 134). A sanitizer reserves more address space than the
// cap allows, so this runs in the normal build only.
TEST(VantryBinary, ReformatWithMemoryCapped) {
#ifdef VANTRY_UNDER_ASAN
  GTEST_SKIP() << "address space capped below what the sanitizer reserves";
#endif
  const BinaryRun lines(
      "ulimit -v 200000 && yes '> JD> a line of quoted text' | head -n 1800000 | "
      "\"$VANTRY\" reformat | tail -n 1");
  EXPECT_EQ(lines.status, 0) << lines.err;
  EXPECT_EQ(lines.out, "JD>>> a line of quoted text\n");
  const BinaryRun one_line(
      "ulimit -v 200000 && head -c 50000000 /dev/zero | tr '\\0' a | \"$VANTRY\" reformat");
  EXPECT_EQ(one_line.status, 1);
  EXPECT_EQ(one_line.err, "vantry reformat: out of memory\n");
}

// Former fault: a template whose text outgrew memory said only "the template
// failed: (HRESULT 0x8007000E)".
TEST(VantryBinary, TemplateWithMemoryCapped) {
#ifdef VANTRY_UNDER_ASAN
  GTEST_SKIP() << "address space capped below what the sanitizer reserves";
#endif
  const BinaryRun run(
      "{ echo 'Body <<END'; head -c 4000000 /dev/zero | tr '\\0' a; echo; echo END; } > my.txt && "
      "for i in 1 2 3 4 5 6 7 8; do printf '<%%=My.Body%%>'; done > t1.txt && "
      "cat t1.txt t1.txt t1.txt t1.txt t1.txt t1.txt t1.txt t1.txt > t2.txt && "
      "ulimit -v 300000 && \"$VANTRY\" template --my my.txt t2.txt");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "vantry template: the template failed: out of memory (HRESULT 0x8007000E)\n");
}

}  // namespace
}  // namespace vantry::cli
