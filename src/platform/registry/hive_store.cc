#include "platform/registry/hive_store.h"

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/last_error.h"
#include "platform/registry/hive_file.h"

namespace vantry::registry {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

struct Cache {
  std::string path;
  FileVersion version;
  bool loaded = false;
  bool unreadable = false;  // exists but cannot be opened: never overwritten
  bool damaged = false;     // some of it did not read: a copy is kept before a change
  Hive hive;
};

std::mutex& StoreMutex() {
  static std::mutex mutex;
  return mutex;
}

// The transaction under way in this process, if any.
struct Pending {
  std::unique_ptr<HiveFileLock> lock;
  std::string target;
  Hive hive;  // the hive with the transaction's changes
  bool changed = false;
};

std::unique_ptr<Pending>& ThePending() {
  static std::unique_ptr<Pending> pending;
  return pending;
}

HiveWriteFailures& Failures() {
  static HiveWriteFailures failures;
  return failures;
}

// Counts a change that could not be written (under StoreMutex).
DWORD WriteFailed(DWORD status) {
  ++Failures().count;
  Failures().last = status;
  return status;
}

HiveNoticeSink& TheSink() {
  static HiveNoticeSink sink;
  return sink;
}

// Hands a notice to the sink, if there is one (under StoreMutex).
void Notify(HiveNotice notice) {
  if (const HiveNoticeSink& sink = TheSink()) sink(notice);
}

Cache& TheCache() {
  static Cache cache;
  return cache;
}

// Reads the file into the cache: every key and value that reads. The file
// itself is never changed here; what did not read is reported, once for
// this version of the file, one line each.
void Load(Cache& cache) {
  std::string text;
  FileVersion version;
  std::string why;
  const ReadStatus status = ReadHiveFile(cache.path, text, version, &why);
  Hive hive;
  std::vector<HiveTextError> faults;
  if (status == ReadStatus::Unreadable) {
    faults.push_back({0, "cannot be read (" + why + "); nothing of it is read, and no change is "
                         "stored in it"});
  } else if (status == ReadStatus::TooLarge) {
    faults.push_back({0, "larger than " + std::to_string(kMaxHiveFileBytes) +
                             " bytes; nothing of it is read"});
  } else if (status == ReadStatus::Ok) {
    // A file edited by hand may have been saved with a UTF-8 byte-order mark.
    std::string_view body = text;
    if (body.starts_with(kUtf8ByteOrderMark)) body.remove_prefix(kUtf8ByteOrderMark.size());
    faults = ParseHiveLenient(body, hive);
  }
  for (const HiveTextError& fault : faults) {
    Notify({HiveNotice::Kind::kFault, cache.path, fault.line, fault.message});
  }
  cache.hive = std::move(hive);
  cache.version = std::move(version);
  cache.loaded = true;
  cache.unreadable = status == ReadStatus::Unreadable;
  cache.damaged = !faults.empty();
}

// The cache, brought up to date with the file.
Cache& Current() {
  Cache& cache = TheCache();
  std::string path = HivePath();
  if (!cache.loaded || path != cache.path) {
    cache.path = std::move(path);
    Load(cache);
  } else if (CurrentFileVersion(cache.path) != cache.version) {
    Load(cache);
  }
  return cache;
}

}  // namespace

void ReadHive(const std::function<void(const Hive&)>& read) {
  std::lock_guard<std::mutex> guard(StoreMutex());
  if (const std::unique_ptr<Pending>& pending = ThePending()) {
    read(pending->hive);
    return;
  }
  read(Current().hive);
}

std::string HiveNoticeLine(const HiveNotice& notice) {
  if (notice.kind == HiveNotice::Kind::kDamagedFileChange) return notice.text;
  std::string line = notice.path;
  if (notice.line != 0) line += ':' + std::to_string(notice.line);
  return line + ": " + notice.text;
}

HiveNoticeSink SetHiveNoticeSink(HiveNoticeSink sink) {
  std::lock_guard<std::mutex> guard(StoreMutex());
  return std::exchange(TheSink(), std::move(sink));
}

HiveWriteFailures WriteFailures() {
  std::lock_guard<std::mutex> guard(StoreMutex());
  return Failures();
}

namespace {

// Writes `hive` as the new file `target` of the cache's registry, under the
// writers' lock the caller holds.
DWORD WriteHive(Cache& cache, const std::string& target, Hive hive) {
  if (cache.unreadable) return WriteFailed(ERROR_ACCESS_DENIED);
  const std::string text = NewGenerationLine() + FormatHive(hive);
  // A file past the limit could not be read back: refuse the change instead.
  if (text.size() > kMaxHiveFileBytes) return WriteFailed(ERROR_DISK_FULL);
  if (cache.damaged) {
    // The new file holds only what read; the lines that did not stay in
    // the copy. Without a copy the change is refused.
    const std::string copy = KeepHiveFileCopy(target);
    if (copy.empty()) {
      Notify({HiveNotice::Kind::kDamagedFileChange, cache.path, 0,
              "the registry file " + cache.path +
                  " has lines that do not read and no copy of it could be kept; it is left as "
                  "it is and the change is not made"});
      return WriteFailed(ERROR_WRITE_FAULT);
    }
    Notify({HiveNotice::Kind::kDamagedFileChange, cache.path, 0,
            "the registry file " + cache.path + " had lines that do not read; it was kept as " +
                copy + " before this change"});
  }
  FileVersion version;
  const DWORD written = ReplaceHiveFile(target, text, version);
  if (written != ERROR_SUCCESS) return WriteFailed(written);
  cache.hive = std::move(hive);
  cache.version = std::move(version);
  cache.damaged = false;
  return ERROR_SUCCESS;
}

}  // namespace

DWORD ModifyHive(const std::function<DWORD(Hive&)>& change) {
  std::lock_guard<std::mutex> guard(StoreMutex());
  if (const std::unique_ptr<Pending>& pending = ThePending()) {
    if (pending->lock->status() != ERROR_SUCCESS) return WriteFailed(pending->lock->status());
    Hive hive = pending->hive;
    const DWORD result = change(hive);
    if (result != ERROR_SUCCESS || hive == pending->hive) return result;
    pending->hive = std::move(hive);
    pending->changed = true;
    return ERROR_SUCCESS;
  }
  // A link to the file stays a link: the file it stands for is locked, kept
  // and replaced.
  const std::string target = LinkTarget(HivePath());
  HiveFileLock lock(target);
  if (lock.status() != ERROR_SUCCESS) return WriteFailed(lock.status());
  Cache& cache = Current();
  if (cache.unreadable) return WriteFailed(ERROR_ACCESS_DENIED);
  Hive hive = cache.hive;
  const DWORD result = change(hive);
  if (result != ERROR_SUCCESS || hive == cache.hive) return result;
  return WriteHive(cache, target, std::move(hive));
}

HiveTransaction::HiveTransaction() {
  std::lock_guard<std::mutex> guard(StoreMutex());
  auto pending = std::make_unique<Pending>();
  pending->target = LinkTarget(HivePath());
  pending->lock = std::make_unique<HiveFileLock>(pending->target);
  status_ = pending->lock->status();
  if (status_ == ERROR_SUCCESS) {
    Cache& cache = Current();
    if (cache.unreadable) status_ = ERROR_ACCESS_DENIED;
    pending->hive = cache.hive;
  }
  ThePending() = std::move(pending);
}

HiveTransaction::~HiveTransaction() {
  std::lock_guard<std::mutex> guard(StoreMutex());
  ThePending().reset();  // unwritten changes are dropped; closing releases the lock
}

DWORD HiveTransaction::Commit() {
  std::lock_guard<std::mutex> guard(StoreMutex());
  std::unique_ptr<Pending>& pending = ThePending();
  if (status_ != ERROR_SUCCESS || !pending || !pending->changed) return status_;
  const DWORD written = WriteHive(Current(), pending->target, pending->hive);
  if (written == ERROR_SUCCESS) pending->changed = false;
  return written;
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
