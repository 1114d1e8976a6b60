// module_lock.h: the module's count of live objects and server locks, which
// DllCanUnloadNow reads.
//
// Every object the module hands out holds a ModuleReference for its life;
// IClassFactory::LockServer counts through LockModule and UnlockModule.
//
//   class Cadrelle ... { ModuleReference module_; };   // counted while alive
//   if (ModuleLockCount() == 0) ...                     // nothing keeps it loaded
#pragma once

#include "platform/base/windef.h"

namespace vantry::addin {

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

}  // namespace vantry::addin
