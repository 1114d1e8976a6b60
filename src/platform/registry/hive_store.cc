#include "platform/registry/hive_store.h"

#include <iostream>
#include <mutex>

#include "platform/base/last_error.h"
#include "platform/registry/hive_file.h"

namespace vantry::registry {
namespace {

struct Cache {
  std::string path;
  FileVersion version;
  bool loaded = false;
  bool unreadable = false;  // exists but cannot be opened: never overwritten
  Hive hive;
};

std::mutex& StoreMutex() {
  static std::mutex mutex;
  return mutex;
}

Cache& TheCache() {
  static Cache cache;
  return cache;
}

void Report(const std::string& path, const std::string& why, const std::string& aside) {
  std::cerr << "vantry: the registry file " << path << " cannot be read (" << why << "); ";
  if (aside.empty()) {
    std::cerr << "it could not be renamed and is left as it is";
  } else {
    std::cerr << "it was kept as " << aside;
  }
  std::cerr << "; starting with an empty registry\n";
}

// Reads the file into the cache. A file that is not a hive is set aside,
// under the writers' lock so that two processes do not both do it; the lock
// is taken here only when the caller does not hold it already.
void Load(Cache& cache, bool have_lock) {
  std::string text;
  FileVersion version;
  const ReadStatus status = ReadHiveFile(cache.path, text, version);
  Hive hive;
  std::string why;
  HiveTextError error;
  if (status == ReadStatus::TooLarge) {
    why = "larger than " + std::to_string(kMaxHiveFileBytes) + " bytes";
  } else if (status == ReadStatus::Ok && !ParseHive(text, hive, error)) {
    why = "line " + std::to_string(error.line) + ": " + error.message;
  }
  if (!why.empty()) {
    if (!have_lock) {
      HiveFileLock lock(cache.path);
      if (lock.status() == ERROR_SUCCESS) {
        // Another process may have replaced or set it aside meanwhile.
        if (CurrentFileVersion(cache.path) != version) return Load(cache, true);
      }
    }
    Report(cache.path, why, SetHiveFileAside(cache.path));
    hive = Hive{};
    version = CurrentFileVersion(cache.path);
  }
  cache.hive = std::move(hive);
  cache.version = std::move(version);
  cache.loaded = true;
  cache.unreadable = status == ReadStatus::Unreadable;
}

// The cache, brought up to date with the file.
Cache& Current(bool have_lock) {
  Cache& cache = TheCache();
  std::string path = HivePath();
  if (!cache.loaded || path != cache.path) {
    cache.path = std::move(path);
    Load(cache, have_lock);
  } else if (CurrentFileVersion(cache.path) != cache.version) {
    Load(cache, have_lock);
  }
  return cache;
}

}  // namespace

void ReadHive(const std::function<void(const Hive&)>& read) {
  std::lock_guard<std::mutex> guard(StoreMutex());
  read(Current(false).hive);
}

DWORD ModifyHive(const std::function<DWORD(Hive&)>& change) {
  std::lock_guard<std::mutex> guard(StoreMutex());
  HiveFileLock lock(HivePath());
  if (lock.status() != ERROR_SUCCESS) return lock.status();
  Cache& cache = Current(true);
  if (cache.unreadable) return ERROR_ACCESS_DENIED;
  Hive hive = cache.hive;
  const DWORD result = change(hive);
  if (result != ERROR_SUCCESS || hive == cache.hive) return result;
  const std::string text = NewGenerationLine() + FormatHive(hive);
  // A file past the limit could not be read back: refuse the change instead.
  if (text.size() > kMaxHiveFileBytes) return ERROR_DISK_FULL;
  FileVersion version;
  const DWORD written = ReplaceHiveFile(cache.path, text, version);
  if (written != ERROR_SUCCESS) return written;
  cache.hive = std::move(hive);
  cache.version = std::move(version);
  return ERROR_SUCCESS;
}

std::string ExportHiveText() {
  std::string text;
  ReadHive([&](const Hive& hive) { text = FormatHive(hive); });
  return text;
}

DWORD ImportHiveText(std::string_view text, HiveTextError& error) {
  // Parse once outside the lock so bad text never touches the file.
  Hive scratch;
  if (!ParseHive(text, scratch, error)) return ERROR_INVALID_DATA;
  return ModifyHive([&](Hive& hive) {
    HiveTextError ignored;
    return ParseHive(text, hive, ignored) ? ERROR_SUCCESS : ERROR_INVALID_DATA;
  });
}

}  // namespace vantry::registry
