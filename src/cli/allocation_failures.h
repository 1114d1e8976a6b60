// allocation_failures.h: a count of the allocations that failed in this
// process, so that a command can tell that memory ran out somewhere it
// cannot see (inside the add-in, whose event handlers drop every failure
// silently, as they do in Outlook) and fail instead of printing what may be
// an incomplete response.
//
// The vantry program's operator new counts its failures here
// (allocation_counter.cc, linked into the program alone); a test's own
// allocator may call NoteAllocationFailure too.
//
//   const unsigned before = AllocationFailures();
//   ... the action ...
//   if (AllocationFailures() != before) throw CommandError("... out of memory ...");
#pragma once

namespace vantry::cli {

void NoteAllocationFailure() noexcept;
[[nodiscard]] unsigned AllocationFailures() noexcept;

}  // namespace vantry::cli
