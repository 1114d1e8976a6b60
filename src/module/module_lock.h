// module_lock.h: the module's one count of what keeps it loaded, which
// DllCanUnloadNow reads: every object the module hands out (the add-in
// object, options pages), every watcher it attaches to Outlook's windows
// (explorer wrappers, inspector hooks), every window that still runs
// through its window procedure (window_subclass.h), and the server locks
// of its class objects (IClassFactory::LockServer).
//
// Each such object holds a ModuleReference for its life; a class object
// counts its locks through LockModule and UnlockModule.
//
//   class Cadrelle ... { ModuleReference module_; };   // counted while alive
//   if (ModuleLockCount() == 0) ...                     // nothing keeps it loaded
#pragma once

#include "platform/base/windef.h"

namespace vantry::module {

void LockModule();
void UnlockModule();
[[nodiscard]] LONG ModuleLockCount();

class ModuleReference {
 public:
  ModuleReference() { LockModule(); }
  ModuleReference(const ModuleReference&) : ModuleReference() {}
  ModuleReference& operator=(const ModuleReference&) = default;
  ~ModuleReference() { UnlockModule(); }
};

}  // namespace vantry::module
