// binary_test_support.h: runs the built `vantry` binary through the shell,
// for what only a real process shows: file descriptors, /dev/full, signals,
// exit statuses, memory limits.
//
//   BinaryRun run("printf 'x\\n' | \"$VANTRY\" reformat > /dev/full");
//   EXPECT_EQ(run.status, 1);
//   EXPECT_EQ(run.err, "vantry reformat: write error: No space left on device\n");
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/shell_quote.h"

namespace vantry::cli {

// A temporary folder, the scripts' working folder, removed afterwards.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vantry-binary-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }

  // Writes `bytes` to the file `name` in the folder; returns its path.
  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::string file = path_ + "/" + name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

  std::string Read(const std::string& name) const {
    std::ifstream file(path_ + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }

 private:
  std::string path_;
};

struct ScriptRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs `script` with sh in `folder`, $VANTRY naming the binary and
// VANTRY_REGISTRY the folder's registry.txt; its output streams are kept in
// the folder's stdout.txt and stderr.txt. In the sanitizer build the leak
// checker keeps quiet about the suppressions it used.
inline ScriptRun RunScriptIn(const ScratchFolder& folder, const std::string& script) {
  const std::string command = "cd " + testing::ShellQuote(folder.path()) +
                              " && LSAN_OPTIONS=\"${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0\""
                              " VANTRY='" VANTRY_BINARY
                              "' VANTRY_REGISTRY=" + testing::ShellQuote(folder.path() + "/registry.txt") +
                              " sh -c " + testing::ShellQuote(script) + " > stdout.txt 2> stderr.txt";
  const int wait_status = std::system(command.c_str());
  ScriptRun run;
  run.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  run.out = folder.Read("stdout.txt");
  run.err = folder.Read("stderr.txt");
  return run;
}

struct BinaryRun {
  // Runs `script` with RunScriptIn in a scratch folder of its own.
  explicit BinaryRun(const std::string& script) {
    ScriptRun run = RunScriptIn(folder, script);
    status = run.status;
    out = std::move(run.out);
    err = std::move(run.err);
  }

  ScratchFolder folder;
  int status = -1;
  std::string out;
  std::string err;
};

}  // namespace vantry::cli
