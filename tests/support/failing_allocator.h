// failing_allocator.h: a global operator new that fails the Nth allocation
// from the moment it is armed, for tests that check what an operation leaves
// behind when memory runs out at any point of it. Link
// tests/support/failing_allocator.cc into the test binary (it replaces the
// global operator new of the whole binary).
//
//   for (std::size_t n = 1;; ++n) {
//     FailNthAllocation(n);
//     try { Operation(); } catch (const std::bad_alloc&) { CheckUnchanged(); continue; }
//     StopFailingAllocations();
//     break;  // the operation needs fewer than n allocations
//   }
#pragma once

#include <cstddef>

namespace vantry::test_support {

// From now on, the nth allocation (1 for the next) throws std::bad_alloc,
// once; the ones after it succeed again.
void FailNthAllocation(std::size_t n);
// Disarms; answers whether the armed failure happened.
bool StopFailingAllocations();
// Called at each failure it makes (a test of a program that counts its
// allocation failures passes the program's counter).
void OnAllocationFailure(void (*hook)() noexcept);

}  // namespace vantry::test_support
