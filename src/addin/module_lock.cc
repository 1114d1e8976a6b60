#include "addin/module_lock.h"

#include <atomic>

namespace vantry::addin {
namespace {

std::atomic<LONG> g_locks{0};

}  // namespace

void LockModule() { ++g_locks; }
void UnlockModule() { --g_locks; }
LONG ModuleLockCount() { return g_locks; }

}  // namespace vantry::addin
