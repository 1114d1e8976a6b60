#include "cli/allocation_failures.h"

#include <atomic>

namespace vantry::cli {
namespace {

std::atomic<unsigned> failures{0};

}  // namespace

void NoteAllocationFailure() noexcept { failures.fetch_add(1, std::memory_order_relaxed); }

unsigned AllocationFailures() noexcept { return failures.load(std::memory_order_relaxed); }

}  // namespace vantry::cli
