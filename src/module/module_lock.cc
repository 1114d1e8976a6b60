#include "module/module_lock.h"

#include <atomic>

namespace vantry::module {
namespace {

// Changed on Outlook's user-interface thread; atomic because COM may ask
// DllCanUnloadNow from another thread.
std::atomic<LONG> g_locks{0};

}  // namespace

void LockModule() { ++g_locks; }
void UnlockModule() { --g_locks; }
LONG ModuleLockCount() { return g_locks; }

}  // namespace vantry::module
