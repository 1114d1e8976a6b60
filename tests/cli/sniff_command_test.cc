#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "cli_test_support.h"
#include "platform/mapi/compressed_rtf.h"
#include "platform/storage/minimal_compound_file.h"

namespace vantry::cli {
namespace {

std::string Shared(const std::string& name) {
  return std::string(VANTRY_SHARED_DIR) + "/data/rtf/" + name;
}

std::string WriteTemp(const std::string& name, const std::string& bytes) {
  const std::string path = std::string(VANTRY_BINARY_DIR) + "/sniff_test_" + name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

TEST(SniffCommand, RealFilesSniffAsTheirProvenanceSays) {
  const char* const files[][2] = {
      {"poi_quick.msg", "rich"},
      {"poi_cyrillic_message.msg", "plain"},
      {"poi_logsat.com_signatures_valid.msg", "plain"},
      {"poi_53784_succeeds.msg", "html"},
      {"rtfde_multiple-encodings.msg", "html"},
      {"oxrtfcp_ex1_simple.lzfu", "rich"},
      {"oxrtfcp_ex2_crossing.lzfu", "rich"},
      {"delimitry_readme_pard_test.lzfu", "rich"},
      {"poi_quick-winmail_rtfcompressed.lzfu", "rich"},
      {"poi_quick-contents_message.rtf", "rich"},
  };
  std::vector<std::string> words = {"sniff"};
  std::string expected;
  for (const auto& f : files) {
    words.push_back(Shared(f[0]));
    expected += Shared(f[0]) + ": " + f[1] + "\n";
  }
  const RunResult result = RunCli(words);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, expected);
}

TEST(SniffCommand, KindsOfInputAndErrors) {
  const std::string value = ReadFile(Shared("poi_quick-winmail_rtfcompressed.lzfu"));
  std::string bad_crc = value;
  bad_crc[3000] = static_cast<char>(bad_crc[3000] ^ 4);
  const std::string no_body = WriteTemp("no_body.msg", testing::MinimalCompoundFile());
  const std::string broken_compound =
      WriteTemp("broken.msg", testing::MinimalCompoundFile().substr(0, 700));
  const std::string plain_rtf = WriteTemp("plain.rtf", " \r\n\t{\\rtf1\\ansi\\fromtext hello}");
  const std::string crc = WriteTemp("bad_crc.lzfu", bad_crc);
  const std::string cut = WriteTemp("cut.lzfu", value.substr(0, 41));
  // Former faults: each of these was called "rich".
  const std::string cut_header = WriteTemp("cut15.lzfu", value.substr(0, 15));
  const std::string empty = WriteTemp("empty.rtf", "");
  const std::string text = WriteTemp("text.txt", "Hello,\nthis is plain text.\n");
  const std::string not_rtf_inside = WriteTemp("hello.lzfu", mapi::CompressRtf("hello"));
  const std::string missing = WriteTemp("x", "") + "-missing";
  const std::string folder = VANTRY_BINARY_DIR;

  const RunResult result = RunCli({"sniff", no_body, plain_rtf, crc, cut, cut_header, empty, text,
                                   not_rtf_inside, missing, folder, broken_compound});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, no_body + ": plain\n" + plain_rtf + ": plain\n");
  EXPECT_EQ(result.err,
            "vantry sniff: " + crc + ": bad compressed RTF CRC\n" +                 //
                "vantry sniff: " + cut + ": truncated compressed RTF\n" +           //
                "vantry sniff: " + cut_header + ": truncated compressed RTF\n" +    //
                "vantry sniff: " + empty + ": empty file, not RTF\n" +              //
                "vantry sniff: " + text + ": the file is not RTF (no {\\rtf at its start)\n" +
                "vantry sniff: " + not_rtf_inside +
                ": the decompressed body is not RTF (no {\\rtf at its start)\n" +
                "vantry sniff: " + missing + ": No such file or directory\n" +
                "vantry sniff: " + folder + ": Is a directory\n" +
                "vantry sniff: " + broken_compound + ": damaged compound file: Inconsistent block allocation table\n");
}

// Former fault: a message cut short was called "plain" with status 0, and
// the compound-file library printed its assertions on standard error.
TEST(SniffCommand, ADamagedMessageIsAnErrorAndTheLibraryStaysQuiet) {
  const std::string whole = ReadFile(Shared("poi_53784_succeeds.msg"));
  for (const std::size_t size : {4096u, 8192u, 16384u, 30000u}) {
    const std::string cut = WriteTemp("cut.msg", whole.substr(0, size));
    ::testing::internal::CaptureStderr();
    const RunResult r = RunCli({"sniff", cut});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << size;
    EXPECT_EQ(r.status, 1) << size;
    EXPECT_EQ(r.out, "") << size;
    EXPECT_EQ(r.err.rfind("vantry sniff: " + cut + ": damaged compound file: ", 0), 0u) << r.err;
  }
}

TEST(SniffCommand, StandardInput) {
  const RunResult value = RunCli({"sniff", "-"}, ReadFile(Shared("poi_quick.msg")));
  EXPECT_EQ(value.status, 1);
  EXPECT_EQ(value.err, "vantry sniff: -: an Outlook message is read from a named file, not from "
                       "standard input\n");
  const RunResult rtf = RunCli({"sniff", "-"}, "{\\rtf1\\fromhtml1 x}");
  EXPECT_EQ(rtf.status, 0);
  EXPECT_EQ(rtf.out, "-: html\n");
}

// Former fault: a pipe given by name (a FIFO, /dev/stdin, <(...)) was read
// once to look for a compound file and again for its text, which it no
// longer had: "empty file", or a wait for ever on a FIFO.
TEST(SniffCommand, APipeGivenByNameIsReadOnce) {
  const struct {
    std::string bytes;
    std::string out;
    std::string err;
  } cases[] = {
      {"{\\rtf1\\fromtext hello}", ": plain\n", ""},
      {mapi::CompressRtf("{\\rtf1\\fromhtml1 x}"), ": html\n", ""},
      {ReadFile(Shared("poi_quick.msg")), "",
       ": an Outlook message is read from a named file, not from a pipe\n"},
  };
  for (const auto& c : cases) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ASSERT_LE(c.bytes.size(), 65536u);  // fits the pipe: written before it is read
    ASSERT_EQ(::write(ends[1], c.bytes.data(), c.bytes.size()),
              static_cast<ssize_t>(c.bytes.size()));
    ::close(ends[1]);
    const std::string name = "/dev/fd/" + std::to_string(ends[0]);
    const RunResult r = RunCli({"sniff", name});
    ::close(ends[0]);
    EXPECT_EQ(r.out, c.out.empty() ? "" : name + c.out);
    EXPECT_EQ(r.err, c.err.empty() ? "" : "vantry sniff: " + name + c.err);
    EXPECT_EQ(r.status, c.err.empty() ? 0 : 1);
  }
}

TEST(SniffCommand, Usage) {
  const RunResult none = RunCli({"sniff"});
  EXPECT_EQ(none.status, 2);
  EXPECT_NE(none.err.find("FILE"), std::string::npos);
  const RunResult help = RunCli({"sniff", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: vantry sniff FILE...", 0), 0u);
  EXPECT_EQ(RunCli({"sniff", "--bogus"}).status, 2);
}

}  // namespace
}  // namespace vantry::cli
