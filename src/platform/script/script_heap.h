// script_heap.h: ScriptHeap, one Duktape heap with the engine's bounds: an
// allocator that refuses to hold more than the memory limit, and a clock that
// stops a running script once its time is up.
//
//   ScriptHeap heap(limits);
//   heap.Arm();                        // the timeout runs from here
//   ... duk_safe_call(heap.context(), ...) ...
//   heap.Disarm();
//   if (heap.timed_out()) ...          // the script was stopped
//
// Duktape asks for the time every few hundred thousand bytecode instructions
// (DUK_USE_EXEC_TIMEOUT_CHECK, see duktape_config.cmake); once the deadline is
// past every check says so, so neither a catch clause nor a finally block can
// keep the script alive. Native built-ins run between checks.
//
// The heap also keeps the references to host objects that scripts hold (see
// host_object.h): each wrapper adds one through Hold and gives it back through
// Drop from its finalizer; what is still held when the heap is destroyed is
// released then.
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

  // Starts the clock: scripts run from now on stop at now + timeout.
  void Arm();
  void Disarm();
  [[nodiscard]] bool timed_out() const { return state_.timed_out; }
  // Asks the clock now, as the executor does between instructions: true once
  // the armed deadline is past. Native code that calls out of the engine
  // asks it too, since a loop of host calls runs few instructions.
  bool PastDeadline();
  // Whether an allocation was refused since the last Arm.
  [[nodiscard]] bool out_of_memory() const { return state_.out_of_memory; }
  [[nodiscard]] std::size_t bytes_in_use() const { return state_.used; }

  // The heap of a context, and what it serves.
  static ScriptHeap& Of(duk_context* context);
  [[nodiscard]] ScriptBinding* binding() const { return binding_; }

  void Hold(IDispatch* dispatch);
  void Drop(IDispatch* dispatch);

  // Called by Duktape through VantryScriptTimedOut.
  struct State {
    ScriptHeap* heap = nullptr;
    std::size_t used = 0;
    std::size_t limit = 0;
    std::chrono::steady_clock::time_point deadline{};
    bool armed = false;
    bool timed_out = false;
    bool out_of_memory = false;
  };

 private:
  ScriptLimits limits_;
  ScriptBinding* binding_;
  State state_;
  duk_context* context_ = nullptr;
  std::unordered_map<IDispatch*, ULONG> held_;
};

}  // namespace vantry::script
