// thread_reset.h: ResetThreadWindowState, which brings the calling thread's
// window layer back to its starting state between tests.
#pragma once

namespace vantry::window {

// Destroys every window of the thread (with their messages), empties its
// queue, removes its hooks and timers, sets its clock back to 0, releases
// every key and forgets the beeps. Registered classes stay.
void ResetThreadWindowState();

}  // namespace vantry::window
