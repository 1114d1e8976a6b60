// `vantry message` in process, on the loaders' own fixtures and the shared
// .msg files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <thread>

#include "cli_test_support.h"

namespace vantry::cli {
namespace {

class MessageCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);  // SentOn is local time
    tzset();
  }

  static std::string Mail(const std::string& name) {
    return std::string(VANTRY_SOURCE_DIR) + "/tests/platform/outlook/mail/" + name;
  }

  static std::string Temp(const std::string& name, const std::string& text) {
    const std::string path = std::string(VANTRY_BINARY_DIR) + "/message_test_" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
};

TEST_F(MessageCommand, PrintsTheItemAsAPropertyFile) {
  const RunResult result = RunCli({"message", Mail("plain_qp.eml")});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out,
            "Class = 43\n"
            "Subject = Re: Café € talk\n"
            "SenderName = Jörg Müller\n"
            "SenderEmailAddress = joerg@example.de\n"
            "To = Ann Smith; bob@example.org\n"
            "CC = Carol, C.\n"
            "Sent = true\n"
            "SentOn = 2026-12-21T08:14:00\n"
            "EntryID = 0000000056414E545259484F535400000000000000000001\n"
            "BodyFormat = plain\n"
            "Body <<END\n"
            "Grüße aus Köln,\n"
            "a soft line break joins here.\n"
            "\n"
            "> quoted = kept\n"
            "\n"
            "END\n");
  const RunResult msg =
      RunCli({"message", std::string(VANTRY_SHARED_DIR) + "/data/rtf/poi_53784_succeeds.msg"});
  EXPECT_EQ(msg.status, 0) << msg.err;
  EXPECT_NE(msg.out.find("\nSubject = HAC Annual Report\n"), std::string::npos) << msg.out;
  EXPECT_NE(msg.out.find("\nBodyFormat = html\nBody <<END\nMr. Aftergood,\n"), std::string::npos);
}

// What vantry message prints is what vantry template reads: every line of
// the body, the date as a date.
TEST_F(MessageCommand, FeedsATemplate) {
  const RunResult message = RunCli({"message", Mail("plain_qp.eml")});
  const std::string original = Temp("original.txt", message.out);
  const std::string reply = Temp(
      "reply.txt", "On <%=Original.SentOn%> <%=Original.SenderName%> wrote:\n<%=Original.Body%>|");
  const RunResult result = RunCli({"template", "--original", original, reply});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            "On 12/21/2026 8:14:00 AM Jörg Müller wrote:\n"
            "Grüße aus Köln,\na soft line break joins here.\n\n> quoted = kept\n|");
}

TEST_F(MessageCommand, FoldersIndexesAndErrors) {
  const RunResult all = RunCli({"message", Mail("folder.mbox")});
  EXPECT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(all.out.rfind("# " + Mail("folder.mbox") + ", message 1\nClass = 43\nSubject = First\n", 0),
            0u)
      << all.out;
  EXPECT_NE(all.out.find("END\n\n# " + Mail("folder.mbox") + ", message 2\n"), std::string::npos);
  EXPECT_NE(all.out.find(", message 3\n"), std::string::npos);

  // Each message is an item of its own in the host.
  EXPECT_NE(all.out.find("EntryID = 0000000056414E545259484F535400000000000000000003\n"),
            std::string::npos);
  // No date in the file: Outlook's "none".
  EXPECT_NE(RunCli({"message", "-"}, "Subject: x\n\nbody\n").out.find("\nSentOn = 4501-01-01T00:00:00\n"),
            std::string::npos);

  const RunResult second = RunCli({"message", "--index", "2", Mail("folder.mbox")});
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.out.rfind("Class = 43\nSubject = Re: First\n", 0), 0u) << second.out;

  // A file that fails is reported; the others are still printed.
  const std::string missing = Mail("no-such.eml");
  const std::string binary = Temp("binary.eml", std::string("\0\x01\x02", 3));
  const RunResult mixed = RunCli({"message", missing, Mail("alternative.eml"), binary});
  EXPECT_EQ(mixed.status, 1);
  EXPECT_EQ(mixed.err, "vantry message: " + missing + ": No such file or directory\n" +
                           "vantry message: " + binary + ": not an Internet message\n");
  EXPECT_EQ(mixed.out.rfind("# " + Mail("alternative.eml") + "\nClass = 43\nSubject = Lunch\n", 0),
            0u)
      << mixed.out;

  const RunResult beyond = RunCli({"message", "--index", "4", Mail("folder.mbox")});
  EXPECT_EQ(beyond.status, 1);
  EXPECT_EQ(beyond.err, "vantry message: " + Mail("folder.mbox") + ": there is no message 4 (it has 3)\n");
  // Standard input, as any file.
  std::ifstream mbox(Mail("folder.mbox"), std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(mbox), std::istreambuf_iterator<char>()};
  const RunResult piped = RunCli({"message", "--index", "3", "-"}, bytes);
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.out.rfind("Class = 43\nSubject = Menu\n", 0), 0u) << piped.out;
  // A damaged message of a folder is said once, by its number; the others
  // keep theirs.
  const RunResult damaged =
      RunCli({"message", "-"}, std::string("From a\nSubject: one\n\nx\n\nFrom b\n") + '\0' +
                                   "\n\nFrom c\nSubject: three\n\nx\n");
  EXPECT_EQ(damaged.status, 1);
  EXPECT_EQ(damaged.err,
            "vantry message: standard input: message 2: not an Internet message (skipped)\n");
  EXPECT_NE(damaged.out.find("# standard input, message 1\nClass = 43\nSubject = one\n"),
            std::string::npos)
      << damaged.out;
  EXPECT_NE(damaged.out.find("# standard input, message 3\nClass = 43\nSubject = three\n"),
            std::string::npos)
      << damaged.out;

  EXPECT_EQ(RunCli({"message"}).status, 2);
  EXPECT_EQ(RunCli({"message", "--index", "0", Mail("folder.mbox")}).status, 2);
}

// Former fault: a pipe given by name (a FIFO, /dev/stdin, <(...)) was
// opened once to tell its kind and again to load it, which lost its first
// bytes ("invalid header name") or, on a FIFO, waited for ever.
TEST_F(MessageCommand, APipeGivenByNameIsReadOnce) {
  const auto file_bytes = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  };
  const struct {
    std::string bytes;
    std::string start;
  } cases[] = {
      {file_bytes(Mail("plain_qp.eml")), "Class = 43\nSubject = Re: Café € talk\n"},
      {file_bytes(Mail("folder.mbox")), "# /dev/fd/"},
      {file_bytes(std::string(VANTRY_SHARED_DIR) + "/data/rtf/poi_53784_succeeds.msg"),
       "Class = 43\nSubject = HAC Annual Report\n"},
  };
  for (const auto& c : cases) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::thread writer([&] {
      for (std::size_t at = 0; at < c.bytes.size();) {
        const ssize_t n = ::write(ends[1], c.bytes.data() + at, c.bytes.size() - at);
        if (n <= 0) break;
        at += static_cast<std::size_t>(n);
      }
      ::close(ends[1]);
    });
    const RunResult r = RunCli({"message", "/dev/fd/" + std::to_string(ends[0])});
    writer.join();
    ::close(ends[0]);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind(c.start, 0), 0u) << r.out.substr(0, 200);
  }
}

}  // namespace
}  // namespace vantry::cli
