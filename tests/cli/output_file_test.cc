// A file written whole: the old one stays until the new one is complete.
#include "cli/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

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
              "" + missing + ": No such file or directory");
  }
  // A folder in the file's place is not replaced.
  std::filesystem::create_directory(folder.path() + "/taken");
  EXPECT_THROW(WriteWholeFile(folder.path() + "/taken", "text"), CommandError);
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() + "/taken"));
}

// Only a regular file (or none) is replaced by a new file; a link leads to
// the file it names, and a FIFO or a device is written as it is.
TEST(OutputFile, WritesOnlyWhereAsked) {
  ScratchFolder folder;
  const std::string real = folder.Write("real.eml", "old");
  const std::string link = folder.path() + "/link.eml";
  std::filesystem::create_symlink("real.eml", link);
  WriteWholeFile(link, "through the link\n");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(folder.Read("real.eml"), "through the link\n");

  const std::string fifo = folder.path() + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] {
    std::ifstream in(fifo, std::ios::binary);
    received.assign(std::istreambuf_iterator<char>(in), {});
  });
  WriteWholeFile(fifo, "down the pipe\n");
  reader.join();
  EXPECT_EQ(received, "down the pipe\n");
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));

  WriteWholeFile("/dev/null", "nothing");
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
  try {
    WriteWholeFile("/dev/full", "no room");
    FAIL() << "written";
  } catch (const CommandError& e) {
    EXPECT_EQ(std::string(e.what()), "/dev/full: No space left on device");
  }
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

}  // namespace
}  // namespace vantry::cli
