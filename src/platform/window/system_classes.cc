// The system's classes, registered for the process on the first class lookup.
#include <mutex>

#include "platform/window/standard_controls.h"

namespace vantry::window::detail {

void RegisterSystemClasses() {
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterStaticClass();
    RegisterButtonClass();
    RegisterEditClass();
    RegisterComboBoxClasses();
    RegisterDialogClass();
  });
}

}  // namespace vantry::window::detail
