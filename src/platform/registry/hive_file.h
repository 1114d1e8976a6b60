// hive_file.h: the hive file on disk: where it is, reading it, replacing it
// whole, the lock that orders writers, and keeping a copy of a damaged file.
//
// A file is only ever replaced, never changed in place: the new text goes to
// a new file of a name of its own ("<file>.tmp-..." in the same folder,
// created exclusively, never through a link) with the old file's
// permissions, is flushed to the disk, renamed over the file, and the folder
// is flushed. A crash, a kill or a full disk at any
// moment leaves either the old or the new file whole, and a reader in another
// process sees one or the other. Where the path is a symbolic link, the file
// it points to is the one replaced (LinkTarget), and the link stays. Writers lock the file's folder (flock) for
// the whole read-change-write, so no change of another process is lost; the
// folder exists anyway, so no lock file is made or left behind.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/windef.h"

namespace vantry::registry {

// Where the hive lives: $VANTRY_REGISTRY if set and not empty, else
// $XDG_CONFIG_HOME/vantry/registry.txt, else $HOME/.config/vantry/registry.txt.
[[nodiscard]] std::string HivePath();

// The file that `path` stands for: a symbolic link is followed to its end
// (at most kMaxLinkHops links, as the system does), so that a change replaces
// the file a link points to and the link stays; `path` itself when it is no
// link.
inline constexpr int kMaxLinkHops = 40;
[[nodiscard]] std::string LinkTarget(const std::string& path);

// What tells one version of the file from another.
struct FileVersion {
  bool exists = false;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t mtime_ns = 0;
  std::string stamp;  // the generation line the writer put first

  friend bool operator==(const FileVersion&, const FileVersion&) = default;
};

enum class ReadStatus { Ok, Missing, TooLarge, Unreadable };

// Reads the whole file (at most kMaxHiveFileBytes) and its version; for an
// Unreadable file, `why` (when given) gets the reason in the system's words
// ("Permission denied", "Is a directory").
ReadStatus ReadHiveFile(const std::string& path, std::string& text, FileVersion& version,
                        std::string* why = nullptr);

// The version of the file as it is now, without reading it all.
FileVersion CurrentFileVersion(const std::string& path);

// The first line of every written file: a comment naming a fresh generation,
// so that a file replaced by another of the same size and time still differs.
[[nodiscard]] std::string NewGenerationLine();

// Replaces the file with `text` as described above, creating its folder if
// needed. ERROR_SUCCESS, or ERROR_DISK_FULL, ERROR_ACCESS_DENIED or
// ERROR_WRITE_FAULT with the old file untouched. Fills `version` on success.
DWORD ReplaceHiveFile(const std::string& path, std::string_view text, FileVersion& version);

// Keeps the file as it is now under "<file>.bad-<date>-<time>" (a free
// name: a second link to it, else a copy) and returns that name, or an
// empty string when that failed. The file itself stays.
std::string KeepHiveFileCopy(const std::string& path);

// Holds the writers' lock of a hive file (on its folder, created if need
// be) while it lives.
class HiveFileLock {
 public:
  explicit HiveFileLock(const std::string& path);
  ~HiveFileLock();
  HiveFileLock(const HiveFileLock&) = delete;
  HiveFileLock& operator=(const HiveFileLock&) = delete;

  // ERROR_SUCCESS when the lock is held.
  [[nodiscard]] DWORD status() const { return status_; }

 private:
  int fd_ = -1;
  DWORD status_;
};

}  // namespace vantry::registry
