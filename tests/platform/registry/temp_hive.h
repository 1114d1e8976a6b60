// temp_hive.h: a fresh, empty hive file for one test.
//
// Points VANTRY_REGISTRY at "registry.txt" in a new temporary folder while
// the object lives, and removes the folder afterwards.
//
//   TempHive hive;
//   hive.Write("[HKEY_CURRENT_USER\\Software]\n\"x\"=dword:00000001\n");
//   ... RegOpenKeyExA(HKEY_CURRENT_USER, "Software", ...) ...
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class TempHive {
 public:
  TempHive() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantry-hive-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
    path_ = folder_ + "/registry.txt";
    const char* old = std::getenv("VANTRY_REGISTRY");
    had_old_ = old != nullptr;
    if (had_old_) old_ = old;
    ::setenv("VANTRY_REGISTRY", path_.c_str(), 1);
  }
  ~TempHive() {
    if (had_old_) {
      ::setenv("VANTRY_REGISTRY", old_.c_str(), 1);
    } else {
      ::unsetenv("VANTRY_REGISTRY");
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  TempHive(const TempHive&) = delete;
  TempHive& operator=(const TempHive&) = delete;

  const std::string& path() const { return path_; }
  const std::string& folder() const { return folder_; }

  // Replaces the hive file with `text`, byte for byte (through a new file,
  // as every writer of the hive does, so readers notice the change).
  void Write(const std::string& text) const {
    const std::string temp = path_ + ".fixture";
    std::ofstream(temp, std::ios::binary | std::ios::trunc) << text;
    std::filesystem::rename(temp, path_);
  }

  // The hive file's bytes ("" when it does not exist).
  std::string Read() const {
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  std::string folder_;
  std::string path_;
  std::string old_;
  bool had_old_ = false;
};
