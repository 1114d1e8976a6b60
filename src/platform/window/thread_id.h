// thread_id.h: GetCurrentThreadId, the number that names the calling thread
// for SetWindowsHookExA and PostThreadMessageA.
#pragma once

#include "platform/base/windef.h"

// A nonzero number, the same for every call on one thread and different for
// every thread of the process.
DWORD GetCurrentThreadId();
