// Every command that reads mail, run as a person runs it on every message of
// the shared corpus of real mail (../shared/data/mail: 1,221 files from
// public test suites and list archives, none written here, MANIFEST.tsv
// names their sources): none may crash, hang or refuse a message that mail
// clients read. Each message of an mbox is answered by its number. A draft
// that was never sent is forwarded, and Reply answers nothing to it, which
// the command says in one line. The corpus is cut into shards that ctest
// runs side by side.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/binary_test_support.h"
#include "support/shell_quote.h"

namespace vantry::e2e {
namespace {

constexpr int kShards = 16;
// A command that runs longer than this hangs.
constexpr int kCommandSeconds = 30;
const std::string kCorpus = VANTRY_SOURCE_DIR "/../shared/data/mail/";

// A command's words that answer a message (a reply or a reply to all).
bool Replies(const std::string& words) { return words.rfind("reply", 0) == 0; }

// What no reader can use: Outlook files whose compound file is damaged
// (fuzzer findings of Apache POI). They are refused with one line naming
// the file and the damage.
const std::map<std::string, std::string> kUnreadable = {
    {"poi/clusterfuzz-testcase-minimized-POIHSMFFuzzer-4735011465854976.msg",
     "damaged compound file"},
    {"poi/clusterfuzz-testcase-minimized-POIHSMFFuzzer-5336473854148608.msg",
     "damaged compound file"},
};

struct CorpusFile {
  std::string path;  // under the corpus folder
  std::string kind;  // eml, mbox or msg
};

std::vector<CorpusFile> Manifest() {
  std::ifstream manifest(kCorpus + "MANIFEST.tsv");
  std::vector<CorpusFile> files;
  std::string line;
  std::getline(manifest, line);  // the column names
  while (std::getline(manifest, line)) {
    std::vector<std::string> columns;
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, '\t');) columns.push_back(field);
    if (columns.size() >= 7) files.push_back({columns[0] + "/" + columns[1], columns[6]});
  }
  return files;
}

// The messages of an mbox file, as the reader cuts it: one at each line
// that starts with "From ".
int MboxMessages(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  int count = 0;
  for (std::string line; std::getline(file, line);) count += line.rfind("From ", 0) == 0;
  return count;
}

// One run of one command on one file.
struct CommandRun {
  std::string file;
  std::string words;  // the command line after "vantry"
};

class CorpusTest : public ::testing::TestWithParam<int> {};

TEST_P(CorpusTest, EveryCommandReadsEveryMessage) {
  const std::vector<CorpusFile> files = Manifest();
  ASSERT_EQ(files.size(), 1221u) << "the corpus's manifest";
  std::vector<CommandRun> runs;
  for (std::size_t i = static_cast<std::size_t>(GetParam()); i < files.size(); i += kShards) {
    const CorpusFile& file = files[i];
    const std::string quoted = testing::ShellQuote(kCorpus + file.path);
    runs.push_back({file.path, "message " + quoted});  // the first run of each file
    runs.push_back({file.path, "show --plain " + quoted});
    if (file.kind == "msg") runs.push_back({file.path, "sniff " + quoted});
    const int messages = file.kind == "mbox" ? MboxMessages(kCorpus + file.path) : 1;
    for (int index = 1; index <= messages; ++index) {
      const std::string which = "--index " + std::to_string(index) + " " + quoted;
      for (const char* command : {"reply --plain", "reply-all --plain", "forward --plain"}) {
        runs.push_back({file.path, std::string(command) + " " + which});
      }
      runs.push_back(
          {file.path, "reply-all --output reply.eml --from 'Sam <sam@example.org>' " + which});
    }
  }
  // One shell runs them all; each run's status and standard error go to
  // files of their own.
  std::string script =
      "export TZ=UTC; unset EMAIL NO_COLOR VANTRY_MODULE; \"$VANTRY\" register >/dev/null\n";
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const std::string n = std::to_string(r);
    script += "timeout " + std::to_string(kCommandSeconds) + " \"$VANTRY\" " + runs[r].words +
              " >out." + n + " 2>err." + n + "; echo $? >status." + n + "\n";
  }
  cli::ScratchFolder folder;
  folder.Write("runs.sh", script);
  const cli::ScriptRun all = cli::RunScriptIn(folder, "sh ./runs.sh");
  ASSERT_EQ(all.status, 0) << all.err;
  // Drafts that were never sent, as `vantry message` (each file's first run)
  // finds them: Outlook's Reply answers nothing there.
  std::string draft_file;
  bool draft = false;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const std::string n = std::to_string(r);
    if (runs[r].words.rfind("message ", 0) == 0) {
      draft_file = runs[r].file;
      draft = folder.Read("out." + n).find("\nSent = false\n") != std::string::npos;
    }
    const std::string status_text = folder.Read("status." + n);
    const int status = status_text.empty() ? -1 : std::stoi(status_text);
    const std::string err = folder.Read("err." + n);
    const std::string what = "vantry " + runs[r].words + "\n" + err;
    const auto unreadable = kUnreadable.find(runs[r].file);
    if (unreadable != kUnreadable.end()) {
      EXPECT_EQ(status, 1) << what;
      EXPECT_NE(err.find(runs[r].file + ": " + unreadable->second), std::string::npos) << what;
      EXPECT_EQ(err.find('\n'), err.size() - 1) << what;
      continue;
    }
    if (draft && draft_file == runs[r].file && Replies(runs[r].words)) {
      EXPECT_EQ(status, 1) << what;
      EXPECT_NE(err.find("a draft that was never sent: Outlook's"), std::string::npos) << what;
      continue;
    }
    EXPECT_EQ(status, 0) << what;  // 124 for a hang, 128 and more for a crash
    // The add-in answers every plain-text message it is given.
    EXPECT_EQ(err.find("the add-in failed quietly"), std::string::npos) << what;
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, CorpusTest, ::testing::Range(0, kShards));

}  // namespace
}  // namespace vantry::e2e
