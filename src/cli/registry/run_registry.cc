#include "cli/registry/run_registry.h"

#include <cstdlib>
#include <filesystem>

#include "cli/command.h"
#include "platform/base/last_error.h"
#include "platform/registry/hive_store.h"

namespace vantry::cli {

RunRegistry::RunRegistry() {
  const std::string text = registry::ExportHiveText();
  std::string pattern = (std::filesystem::temp_directory_path() / "vantry-run-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw CommandError("cannot make a temporary copy of the registry");
  }
  folder_ = pattern;
  if (const char* named = std::getenv("VANTRY_REGISTRY")) previous_ = named;
  setenv("VANTRY_REGISTRY", (folder_ + "/registry.txt").c_str(), 1);
  registry::HiveTextError error;
  if (registry::ImportHiveText(text, error) != ERROR_SUCCESS) {
    Restore();
    throw CommandError("cannot make a temporary copy of the registry");
  }
}

RunRegistry::~RunRegistry() { Restore(); }

void RunRegistry::Restore() {
  if (previous_) {
    setenv("VANTRY_REGISTRY", previous_->c_str(), 1);
  } else {
    unsetenv("VANTRY_REGISTRY");
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

}  // namespace vantry::cli
