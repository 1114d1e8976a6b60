// registry_notices.h: what the registry store has to say about its file
// (platform/registry/hive_store.h), on a command's error stream while the
// command runs.
//
// A fault of the file is its own line, "FILE:LINE: reason"; what a change
// did about a damaged file starts with "vantry: ". When the RegistryNotices
// goes, the store's sink is the one it had before.
//
//   RegistryNotices notices(io.err);
#pragma once

#include <iosfwd>

#include "platform/registry/hive_store.h"

namespace vantry::cli {

class RegistryNotices {
 public:
  explicit RegistryNotices(std::ostream& err);
  RegistryNotices(const RegistryNotices&) = delete;
  RegistryNotices& operator=(const RegistryNotices&) = delete;
  ~RegistryNotices();

 private:
  registry::HiveNoticeSink before_;
};

}  // namespace vantry::cli
