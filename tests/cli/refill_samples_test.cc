// vantry reformat --refill on real quoted mail (provenance in
// tests/data/refill/PROVENANCE.md and tests/data/header_blocks/PROVENANCE.md).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_test_support.h"

namespace vantry::cli {
namespace {

const std::filesystem::path kData = std::filesystem::path(VANTRY_SOURCE_DIR) / "tests/data";

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool HasLine(const std::string& text, const std::string& line) {
  for (const std::string& candidate : Lines(text)) {
    if (candidate == line) return true;
  }
  return false;
}

// A continuation line of the line-by-line wrap: the quote marks, then the
// blank at which the line was cut before the text's own blank. (Indented
// text kept as written looks the same: the prose samples have none.)
std::size_t Combs(const std::string& text) {
  std::size_t count = 0;
  for (const std::string& line : Lines(text)) {
    const std::size_t marks = line.find_first_not_of('>');
    count += marks != std::string::npos && marks > 0 && line.compare(marks, 2, "  ") == 0 &&
             marks + 2 < line.size() && line[marks + 2] != ' ' && line[marks + 2] != '\t';
  }
  return count;
}

std::string Reformat(const std::vector<std::string>& options, const std::string& file) {
  std::vector<std::string> args{"reformat"};
  args.insert(args.end(), options.begin(), options.end());
  args.push_back((kData / file).string());
  const RunResult r = RunCli(args);
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out;
}

// The combs that the line-by-line wrap leaves in real quoted prose are
// gone; each kind of text that must keep its lines keeps them.
TEST(RefillSamples, ProseIsRefilledAndEveryOtherKindStays) {
  const struct {
    const char* what;
    const char* sample;
    std::vector<std::string> kept;  // lines the refill writes as they stand
    std::vector<std::string> refilled;
  } cases[] = {
      {"prose wrapped at 78 by its writer, an Outlook block, an attribution",
       "refill/samba_gpo.txt",
       {"> From: samba-technical [mailto:samba-technical-bounces@lists.samba.org] On Behalf Of "
        "Miguel Example via samba-technical",
        "> Am 04.01.25 um 17:19 schrieb Miguel Example via samba-technical:",
        ">> https://wiki.samba.org/index.php/Samba_Release_Planning"},
       {">> Are Samba developers aware that the only way to create usable GPOs (which",
        ">> to use a Samba version (4.19.x) that is two versions behind the current",
        "> O_O Why should it be not possible to create GPOs with Samba 4.20 and 4.21?"}},
      {"a patch and a signature laid out as a table", "refill/flexcan_patch.txt",
       {">>> diff --git a/Documentation/devicetree/bindings/net/can/fsl-flexcan.txt",
        ">>> @@ -43,6 +43,10 @@ Optional properties:",
        ">>>  \t\t  0: clock source 0 (oscillator clock)",
        ">>> +                 For SoCs with SCU support, need setup stop mode via",
        ">>>  Documentation/devicetree/bindings/net/can/fsl-flexcan.txt | 5 +++++",
        ">> --",
        ">> Pengutronix e.K.                 | Marc Example           |",
        "> Best Regards,", "> Joakim Example"},
       {}},
      {"a thread three levels deep, answers between the quoted lines",
       "refill/hyperv_thread.txt",
       {"> OK by me :)"},
       {">>> Out of curiosity, how do the VFs eventually get probed? I guess there's",
        ">>> some other mechanism that tells you when they're ready, and you manually"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string line_by_line = Reformat({}, c.sample);
    const std::string refilled = Reformat({"--refill"}, c.sample);
    if (!c.refilled.empty()) {
      EXPECT_EQ(Combs(refilled), 0u) << refilled;
    }
    for (const std::string& line : c.kept) EXPECT_TRUE(HasLine(refilled, line)) << line;
    for (const std::string& line : c.refilled) {
      EXPECT_TRUE(HasLine(refilled, line)) << line << "\n" << refilled;
      EXPECT_FALSE(HasLine(line_by_line, line)) << line;
    }
  }
  EXPECT_GT(Combs(Reformat({}, "refill/samba_gpo.txt")), 10u);
}

// The golden outputs, and on every real body of the test data: the refill
// of refilled text is that text, and no word is lost.
TEST(RefillSamples, GoldenOutputsAndARefillIsItsOwnRefill) {
  int samples = 0;
  for (const char* folder : {"refill", "header_blocks", "header_blocks/messages"}) {
    for (const auto& entry : std::filesystem::directory_iterator(kData / folder)) {
      if (entry.path().extension() != ".txt") continue;
      ++samples;
      const std::string name = std::string(folder) + "/" + entry.path().filename().string();
      SCOPED_TRACE(name);
      if (std::string(folder) == "refill") {
        std::filesystem::path expected = entry.path();
        expected.replace_extension(".expected");
        EXPECT_EQ(Reformat({"--refill"}, name), FileText(expected));
      }
      const std::string once = Reformat({"--refill", "--prefix="}, name);
      const RunResult again = RunCli({"reformat", "--refill", "--prefix="}, once);
      EXPECT_EQ(again.out, once);
      auto words = [](const std::string& text) {
        std::string kept;
        for (const std::string& line : Lines(text)) {
          for (char ch : line.substr(std::min(line.find_first_not_of("> "), line.size()))) {
            if (ch != ' ' && ch != '\t' && ch != '\r') kept += ch;
          }
        }
        return kept;
      };
      EXPECT_EQ(words(once), words(FileText(entry.path())));
    }
  }
  EXPECT_GT(samples, 20);
}

}  // namespace
}  // namespace vantry::cli
