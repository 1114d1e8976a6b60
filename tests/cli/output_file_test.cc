// A file written whole: the old one stays until the new one is complete.
#include "cli/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "cli/binary_test_support.h"
#include "cli/command.h"

namespace vantry::cli {
namespace {

TEST(OutputFile, ReplacesTheFileWhole) {
  ScratchFolder folder;
  const std::string path = folder.Write("reply.eml", "old");
  WriteWholeFile(path, "new text\n");
  EXPECT_EQ(folder.Read("reply.eml"), "new text\n");
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
  // Nothing else is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(OutputFile, AFailureSaysWhyAndKeepsTheOldFile) {
  ScratchFolder folder;
  const std::string missing = folder.path() + "/no/such/folder/reply.eml";
  try {
    WriteWholeFile(missing, "text");
    FAIL() << "written";
  } catch (const CommandError& e) {
    EXPECT_EQ(std::string(e.what()),
              "cannot write \"" + missing + "\": No such file or directory");
  }
  // A folder in the file's place is not replaced.
  std::filesystem::create_directory(folder.path() + "/taken");
  EXPECT_THROW(WriteWholeFile(folder.path() + "/taken", "text"), CommandError);
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() + "/taken"));
}

}  // namespace
}  // namespace vantry::cli
