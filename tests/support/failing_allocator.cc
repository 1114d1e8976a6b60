#include "support/failing_allocator.h"

#include <cstdlib>
#include <new>

namespace {

// Plain globals: the tests run on one thread.
std::size_t countdown = 0;  // 0: not armed
bool failed = false;
void (*on_failure)() noexcept = nullptr;

void* Allocate(std::size_t size) {
  if (countdown != 0 && --countdown == 0) {
    failed = true;
    if (on_failure != nullptr) on_failure();
    throw std::bad_alloc();
  }
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

}  // namespace

namespace vantry::test_support {

void FailNthAllocation(std::size_t n) {
  countdown = n;
  failed = false;
}

void OnAllocationFailure(void (*hook)() noexcept) { on_failure = hook; }

bool StopFailingAllocations() {
  countdown = 0;
  return failed;
}

}  // namespace vantry::test_support

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// The nothrow forms too: they must pair with the delete above.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
