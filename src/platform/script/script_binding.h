// script_binding.h: ScriptBinding, what the script side of the engine asks of
// the engine object: the named items and the objects behind them.
#pragma once

#include <cstddef>

#include "platform/com/dispatch.h"

namespace vantry::script {

class ScriptBinding {
 public:
  [[nodiscard]] virtual std::size_t NamedItemCount() const = 0;
  [[nodiscard]] virtual bool NamedItemHasGlobalMembers(std::size_t index) const = 0;
  // The object behind named item `index`, asked of the site on first use;
  // null when the site has none (or none that answers IDispatch).
  virtual IDispatch* NamedItemObject(std::size_t index) = 0;

 protected:
  ~ScriptBinding() = default;
};

}  // namespace vantry::script
