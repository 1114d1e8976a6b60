// vantry colour on Outlook's header blocks as replies carry them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_test_support.h"

namespace vantry::cli {
namespace {

// Former fault: the add-in's own wrap put the rest of a long To line on a
// continuation line, which ended the block, so Cc, Subject and the blank
// line stayed below the attribution.
TEST(ColourHeaderBlocks, TheReplysOwnWrapKeepsTheBlockWhole) {
  const std::string reply =
      "-----Original Message-----\n"
      "From: Ann Example [mailto:ann@example.com]\n"
      "Sent: Monday, January 10, 2005 10:30 AM\n"
      "To: Bob Jones <bob@example.com>; Carl Wood <carl@example.com>; Dora Lee <dora@example.com>\n"
      "Cc: Eve <eve@example.com>\n"
      "Subject: RE: plans\n"
      "\n"
      "The text.\n";
  const RunResult reformatted = RunCli({"reformat", "--wrap", "40"}, reply);
  ASSERT_EQ(reformatted.status, 0) << reformatted.err;
  ASSERT_NE(reformatted.out.find("\n>  "), std::string::npos) << "no continuation line";
  const RunResult coloured = RunCli({"colour", "--plain"}, reformatted.out);
  ASSERT_EQ(coloured.status, 0) << coloured.err;
  EXPECT_EQ(coloured.out,
            "> Monday, January 10, 2005 10:30 AM Ann Example <ann@example.com> wrote:\n"
            "> The text.\n");
}

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

const std::filesystem::path kSamples =
    std::filesystem::path(VANTRY_SOURCE_DIR) / "tests/data/header_blocks";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// One real block of each form Outlook writes (provenance in
// tests/data/header_blocks/PROVENANCE.md): the attribution it becomes, and
// how many lines it took, the blank line after it included. Every other line
// of the sample stays as it was.
TEST(ColourHeaderBlocks, OneRealBlockOfEachForm) {
  const struct {
    const char* sample;
    const char* attribution;  // "" for a sample with no block
    std::size_t block_lines;
  } cases[] = {
      {"english_behalf_wrapped.txt", "> poniedziałek, 10 lipca 2023 22:41 Jacob Example wrote:", 10},
      {"dutch_behalf.txt", "> vrijdag 22 november 2019 10:19 Rowland Example wrote:", 8},
      {"french_behalf.txt", ">> jeudi 16 juillet 2020 20:38 Oliver Example wrote:", 10},
      {"french_nbsp.txt",
       "> dimanche 26 décembre 2021 23:50 Thomas Example <thomas@example.com> wrote:", 10},
      {"german_behalf.txt", "> Dienstag, 5. Juli 2005 19:23 Ming Example wrote:", 7},
      {"spanish_behalf.txt", "miércoles, 07 de septiembre de 2005 13:03 Marcel Example wrote:", 8},
      {"italian_behalf.txt", "venerdì 2 febbraio 2007 0.30 Robert Example wrote:", 8},
      {"portuguese_behalf.txt", "terça-feira, 11 de junho de 2002 06:40 Tony Example wrote:", 8},
      {"chinese_simplified.txt",
       "2018年4月30日 1:16:14 Christian Example <christian@example.com> wrote:", 7},
      {"mailto_links.txt", "Tuesday, November 12, 2019 10:35 AM Marcus Example wrote:", 6},
      {"exchange_name_only.txt", "> środa, 13 lipca 2022 09:59 Drewek, Wojciech wrote:", 12},
      {"czech.txt", "> 17. listopadu 2001 18:46 Michael Example <michael@example.de> wrote:", 6},
      {"finnish.txt", "3. joulukuuta 2010 0:24 ext James Example <james@example.org> wrote:", 7},
      {"danish.txt", "10. november 2010 13:43 Sebastian Example <sebastian@example.org> wrote:", 7},
      {"subject_comb.txt",
       "> > > > Friday, May 13, 2022 6:54 AM Vincent Example <vincent@example.com> wrote:", 16},
      // The sender cut the block: the text right below the field line stays.
      {"text_below_fields.txt", ">> Jesper Example <jesper@example.com> wrote:", 2},
      // Behind "+", which is no quoting symbol: no block at all.
      {"diff_prefix.txt", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sample);
    const std::vector<std::string> in = Lines(FileText(kSamples / c.sample));
    const RunResult r = RunCli({"colour", "--plain", (kSamples / c.sample).string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> out = Lines(r.out);
    if (c.block_lines == 0) {
      EXPECT_EQ(out, in);
      continue;
    }
    ASSERT_EQ(out.size() + c.block_lines, in.size() + 1);
    const auto at = std::find(out.begin(), out.end(), c.attribution);
    ASSERT_NE(at, out.end()) << r.out;
    const std::size_t k = static_cast<std::size_t>(at - out.begin());
    EXPECT_TRUE(std::equal(out.begin(), at, in.begin())) << "the lines before the block";
    EXPECT_TRUE(std::equal(at + 1, out.end(), in.begin() + static_cast<long>(k + c.block_lines)))
        << "the lines after the block";
  }
}

// Real replies in every language the recognition knows, and whole messages:
// each block becomes one attribution line, the text around it stays, as the
// golden NAME.expected files have it.
TEST(ColourHeaderBlocks, HeldOutSamplesAndWholeMessages) {
  int samples = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kSamples)) {
    if (entry.path().extension() != ".txt") continue;
    ++samples;
    SCOPED_TRACE(entry.path().filename().string());
    std::filesystem::path expected = entry.path();
    expected.replace_extension(".expected");
    const RunResult r = RunCli({"colour", "--plain", entry.path().string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, FileText(expected));
  }
  EXPECT_GT(samples, 0);
}

}  // namespace
}  // namespace vantry::cli
