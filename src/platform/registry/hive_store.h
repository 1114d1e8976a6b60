// hive_store.h: the process's view of the hive file, shared by the registry
// functions, `vantry registry` and the tests.
//
// Every call looks at the file first (HivePath(), so a change of
// VANTRY_REGISTRY takes effect at the next call) and reads it again when
// another process has replaced it. A change runs under the writers' lock on
// the newest file and is on disk before the call returns; when it cannot be
// written, the hive stays as it was.
//
// Reading never changes the file. A damaged file (edited by hand, say) is
// read for every key and value that reads; each line that does not is
// reported once to the notice sink as "FILE:LINE: reason" (a file past the
// size limit as "FILE: reason", and nothing of it is read). The first
// change after that keeps the damaged file as "FILE.bad-DATE-TIME" and says
// so, then writes what read plus the change. A file that exists but cannot
// be opened is left alone: the registry reads as empty and changes fail
// with ERROR_ACCESS_DENIED. Without a sink (SetHiveNoticeSink) the notices
// are dropped, as the platform's registry says nothing either.
//
//   ReadHive([&](const Hive& hive) { count = hive.current_user.subkeys.size(); });
//   ModifyHive([&](Hive& hive) { hive.current_user.CreatePath({"Software"}); return ERROR_SUCCESS; });
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/base/windef.h"
#include "platform/registry/hive.h"
#include "platform/registry/hive_text.h"

namespace vantry::registry {

// Calls `read` with the current hive.
void ReadHive(const std::function<void(const Hive&)>& read);

// Calls `change` on a copy of the newest hive; when it returns ERROR_SUCCESS
// and the result differs, writes it and makes it current. Returns the
// change's error, or the write's.
DWORD ModifyHive(const std::function<DWORD(Hive&)>& change);

// Many changes as one: while a HiveTransaction lives, this process holds
// the writers' lock, and every change of this process (ModifyHive, so every
// registry function) goes to the transaction's copy of the hive, which this
// process's readers see. Commit writes the copy as one change of the file;
// another process sees all of it or none. Without Commit nothing is written.
// One transaction at a time; DllRegisterServer runs inside one.
//
//   HiveTransaction transaction;
//   ... RegCreateKeyExA, RegSetValueExA ...
//   if (DWORD error = transaction.Commit(); error != ERROR_SUCCESS) ...
class HiveTransaction {
 public:
  HiveTransaction();
  ~HiveTransaction();
  HiveTransaction(const HiveTransaction&) = delete;
  HiveTransaction& operator=(const HiveTransaction&) = delete;

  // ERROR_SUCCESS when the lock was taken; otherwise every change fails
  // with this error.
  [[nodiscard]] DWORD status() const { return status_; }
  // Writes the changes made since the transaction began; the error of the
  // write, or status().
  DWORD Commit();

 private:
  DWORD status_;
};

// The changes that could not be written since the process started (the
// lock, the file or its folder refused them, or the file was too damaged to
// keep), and the last one's error. A caller whose changes are made by code
// that does not say how they went (a module's settings, saved silently)
// compares the count before and after.
struct HiveWriteFailures {
  std::uint64_t count = 0;
  DWORD last = 0;  // ERROR_SUCCESS while none failed
};
[[nodiscard]] HiveWriteFailures WriteFailures();

// What the store has to tell a person about the file.
struct HiveNotice {
  enum class Kind {
    // Part of the file does not read: `text` is said of `path` at `line`
    // ("FILE:LINE: text"), or of the whole file when `line` is 0.
    kFault,
    // What a change did about a damaged file: `text` names the file itself.
    kDamagedFileChange,
  };
  Kind kind = Kind::kFault;
  std::string path;
  std::size_t line = 0;
  std::string text;
};

// The notice as one line, without a line end: "FILE:LINE: text",
// "FILE: text", or the text of a kDamagedFileChange.
[[nodiscard]] std::string HiveNoticeLine(const HiveNotice& notice);

// Sends the store's notices to `sink` (an empty one drops them) and returns
// the sink it replaces. The sink runs while the store is locked: it must not
// call the registry.
//
//   HiveNoticeSink before = SetHiveNoticeSink([&](const HiveNotice& n) { err << HiveNoticeLine(n); });
using HiveNoticeSink = std::function<void(const HiveNotice&)>;
HiveNoticeSink SetHiveNoticeSink(HiveNoticeSink sink);

// The whole hive in the text form of hive_text.h.
[[nodiscard]] std::string ExportHiveText();

// Merges text of that form into the hive as one change. A fault in the text
// gives ERROR_INVALID_DATA with `error` filled, and nothing changes.
DWORD ImportHiveText(std::string_view text, HiveTextError& error);

}  // namespace vantry::registry
