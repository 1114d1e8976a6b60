// script_heap.h: ScriptHeap, one Duktape heap with the engine's bounds: an
// allocator that refuses to hold more than the memory limit, and a clock that
// stops a running script once the heap's time is used up.
//
//   ScriptHeap heap(limits);
//   if (heap.Arm()) {                  // the clock runs from here
//     ... duk_safe_call(heap.context(), ...) ...
//   }
//   heap.Disarm();                     // and stops; the time used is gone
//   if (heap.timed_out()) ...          // the script was stopped
//
// The timeout is one budget for the heap's whole life: every run between Arm
// and Disarm spends from it, so the fields of one template share it. Once it
// is spent, Arm answers false and nothing more may run.
//
// The time is asked for (ScriptPoll) by the executor every few hundred
// thousand bytecode instructions (DUK_USE_EXEC_TIMEOUT_CHECK), by every
// property read and `in` test (patched into Duktape, see
// duktape_config.cmake), which the loops of native built-ins make, and by
// the allocator, which after the deadline refuses every large block (64 KB
// and more), so a built-in that builds a large result stops when it grows
// it. Once the deadline is past every check says so: neither a catch clause
// nor a finally block can keep the script alive.
//
// The heap also keeps the references to COM objects that scripts hold (host
// objects, host_object.h, and enumerators): each wrapper adds one through
// Hold and gives it back through Drop from its finalizer; what is still held
// when the heap is destroyed is released then.
#pragma once

#include <chrono>
#include <cstddef>
#include <unordered_map>

#include "duktape.h"
#include "platform/com/dispatch.h"
#include "platform/script/script_limits.h"

namespace vantry::script {

class ScriptBinding;

class ScriptHeap {
 public:
  // Raises HResultError(E_OUTOFMEMORY) when Duktape cannot make the heap.
  ScriptHeap(const ScriptLimits& limits, ScriptBinding* binding);
  ScriptHeap(const ScriptHeap&) = delete;
  ScriptHeap& operator=(const ScriptHeap&) = delete;
  ~ScriptHeap();

  [[nodiscard]] duk_context* context() const { return context_; }

  // Starts the clock: scripts run from now on stop when the heap's time is
  // used up. False (and timed_out) when none is left.
  [[nodiscard]] bool Arm();
  // Stops the clock and takes the time since Arm from what is left.
  void Disarm();
  [[nodiscard]] bool timed_out() const { return state_.timed_out; }
  // Asks the clock now: true once the armed deadline is past. Native code
  // that calls out of the engine asks it too, since a loop of host calls
  // runs few instructions.
  bool PastDeadline();
  // Whether an allocation was refused since the last Arm.
  [[nodiscard]] bool out_of_memory() const { return state_.out_of_memory; }
  [[nodiscard]] std::size_t bytes_in_use() const { return state_.used; }

  // The heap of a context, and what it serves.
  static ScriptHeap& Of(duk_context* context);
  [[nodiscard]] ScriptBinding* binding() const { return binding_; }

  void Hold(IUnknown* object);
  void Drop(IUnknown* object);

  // Set while a host object's error is made (host_object.h), which is in
  // JScript's words already.
  void set_making_host_error(bool making) { making_host_error_ = making; }
  [[nodiscard]] bool making_host_error() const { return making_host_error_; }

  // Called by Duktape through VantryScriptTimedOut and VantryScriptPoll.
  struct State {
    ScriptHeap* heap = nullptr;
    std::size_t used = 0;
    std::size_t limit = 0;
    std::chrono::steady_clock::time_point deadline{};
    unsigned polls_left = 0;  // polls until the next look at the clock
    bool armed = false;
    bool timed_out = false;
    bool out_of_memory = false;
  };

 private:
  ScriptLimits limits_;
  ScriptBinding* binding_;
  std::chrono::steady_clock::duration time_left_;
  std::chrono::steady_clock::time_point armed_at_{};
  State state_;
  duk_context* context_ = nullptr;
  std::unordered_map<IUnknown*, ULONG> held_;
  bool making_host_error_ = false;
};

}  // namespace vantry::script
