#include "platform/window/thread_id.h"

#include <atomic>

namespace {
std::atomic<DWORD> next_thread_id{1};
thread_local const DWORD this_thread_id = next_thread_id.fetch_add(1);
}  // namespace

DWORD GetCurrentThreadId() { return this_thread_id; }
