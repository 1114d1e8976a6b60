// run_registry.h: a copy of the user's registry that one run of a command
// uses instead of the registry itself, for settings given on the command
// line (vantry reply --template) that the add-in must read from the
// registry but the user's stored settings must not keep.
//
// While a RunRegistry lives, VANTRY_REGISTRY names a file in a new
// temporary folder that holds everything the registry held; the add-in and
// the host read and write that. Afterwards the variable is as it was and the
// folder is gone, so the user's registry is never touched.
//
//   RunRegistry copy;                        // CommandError when it cannot be made
//   settings::QuoteSettings s;  s.TemplateReply = text;  s.Save();   // into the copy
#pragma once

#include <optional>
#include <string>

namespace vantry::cli {

class RunRegistry {
 public:
  RunRegistry();
  RunRegistry(const RunRegistry&) = delete;
  RunRegistry& operator=(const RunRegistry&) = delete;
  ~RunRegistry();

 private:
  void Restore();

  std::string folder_;
  std::optional<std::string> previous_;  // VANTRY_REGISTRY as it was
};

}  // namespace vantry::cli
