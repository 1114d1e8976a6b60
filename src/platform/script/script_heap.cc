#include "platform/script/script_heap.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/com/hresult_error.h"

namespace vantry::script {
namespace {

// Every block starts with a header holding its size, so that frees and
// reallocations can keep the count of bytes in use. The header keeps the
// alignment malloc gives.
struct alignas(std::max_align_t) BlockHeader {
  std::size_t size;
};
constexpr std::size_t kHeaderSize = sizeof(BlockHeader);

// The clock is read at every this many polls (a property read costs a few
// nanoseconds, the clock some tens), and at every allocation this large.
constexpr unsigned kPollsPerClockRead = 1024;
constexpr std::size_t kLargeAllocation = 64 * 1024;

ScriptHeap::State& StateOf(void* udata) { return *static_cast<ScriptHeap::State*>(udata); }

bool ClockSaysTimedOut(ScriptHeap::State& state) {
  if (!state.armed) return false;
  if (!state.timed_out && std::chrono::steady_clock::now() >= state.deadline) {
    state.timed_out = true;
  }
  return state.timed_out;
}

bool Poll(ScriptHeap::State& state) {
  if (!state.armed) return false;
  if (state.timed_out) return true;
  if (state.polls_left > 0) {
    --state.polls_left;
    return false;
  }
  state.polls_left = kPollsPerClockRead;
  return ClockSaysTimedOut(state);
}

// After the deadline no large block is allocated: a native built-in that
// keeps building its result fails when it next grows it. Small blocks are
// still given (the error and the unwinding need them; refusing them would
// make Duktape collect garbage again and again), but they look at the clock
// now and then, so that the next property read or instruction check stops
// the script.
bool PastTime(ScriptHeap::State& state, std::size_t size) {
  if (size >= kLargeAllocation) return ClockSaysTimedOut(state);
  Poll(state);
  return false;
}

bool Admit(ScriptHeap::State& state, std::size_t old_size, std::size_t new_size) {
  if (new_size <= old_size) return true;
  const std::size_t grow = new_size - old_size;
  if (new_size > state.limit || grow > state.limit || state.used > state.limit - grow) {
    state.out_of_memory = true;
    return false;
  }
  return true;
}

void* Allocate(void* udata, duk_size_t size) {
  ScriptHeap::State& state = StateOf(udata);
  if (size == 0) return nullptr;
  if (PastTime(state, size)) return nullptr;
  if (!Admit(state, 0, size + kHeaderSize)) return nullptr;
  auto* header = static_cast<BlockHeader*>(std::malloc(size + kHeaderSize));
  if (header == nullptr) {
    state.out_of_memory = true;
    return nullptr;
  }
  header->size = size;
  state.used += size + kHeaderSize;
  return header + 1;
}

void Free(void* udata, void* ptr) {
  if (ptr == nullptr) return;
  ScriptHeap::State& state = StateOf(udata);
  BlockHeader* header = static_cast<BlockHeader*>(ptr) - 1;
  state.used -= header->size + kHeaderSize;
  std::free(header);
}

void* Reallocate(void* udata, void* ptr, duk_size_t size) {
  if (ptr == nullptr) return Allocate(udata, size);
  if (size == 0) {
    Free(udata, ptr);
    return nullptr;
  }
  ScriptHeap::State& state = StateOf(udata);
  BlockHeader* header = static_cast<BlockHeader*>(ptr) - 1;
  const std::size_t old_size = header->size;
  if (size > old_size && PastTime(state, size)) return nullptr;
  if (!Admit(state, old_size, size)) return nullptr;
  auto* moved = static_cast<BlockHeader*>(std::realloc(header, size + kHeaderSize));
  if (moved == nullptr) {
    state.out_of_memory = true;
    return nullptr;
  }
  moved->size = size;
  state.used = state.used - old_size + size;
  return moved + 1;
}

// Duktape calls this only for an error thrown outside every protected call,
// which the engine never does; there is no way to continue from here.
void Fatal(void*, const char*) { std::abort(); }

}  // namespace

ScriptHeap::ScriptHeap(const ScriptLimits& limits, ScriptBinding* binding)
    : limits_(limits), binding_(binding), time_left_(limits.timeout) {
  state_.heap = this;
  state_.limit = limits.memory_limit;
  // The local time zone as it is now, for every date of this heap's
  // scripts: the engine's conversions read it no more (duktape_config.cmake).
  tzset();
  context_ = duk_create_heap(Allocate, Reallocate, Free, &state_, Fatal);
  if (context_ == nullptr) throw HResultError(E_OUTOFMEMORY);
}

ScriptHeap::~ScriptHeap() {
  // Finalizers run here and give back what they can; the rest is released after.
  state_.armed = false;
  duk_destroy_heap(context_);
  for (auto& [object, count] : held_) {
    for (ULONG i = 0; i < count; ++i) object->Release();
  }
}

bool ScriptHeap::Arm() {
  armed_at_ = std::chrono::steady_clock::now();
  state_.deadline = armed_at_ + time_left_;
  state_.polls_left = 0;
  state_.armed = true;
  state_.timed_out = time_left_ <= std::chrono::steady_clock::duration::zero();
  state_.out_of_memory = false;
  return !state_.timed_out;
}

void ScriptHeap::Disarm() {
  if (!state_.armed) return;
  state_.armed = false;
  const auto used = std::chrono::steady_clock::now() - armed_at_;
  time_left_ = state_.timed_out || used >= time_left_ ? std::chrono::steady_clock::duration::zero()
                                                      : time_left_ - used;
}

bool ScriptHeap::PastDeadline() { return ClockSaysTimedOut(state_); }

ScriptHeap& ScriptHeap::Of(duk_context* context) {
  duk_memory_functions functions;
  duk_get_memory_functions(context, &functions);
  return *StateOf(functions.udata).heap;
}

void ScriptHeap::Hold(IUnknown* object) {
  // Counted first: without memory for the count no reference is taken.
  ++held_[object];
  object->AddRef();
}

void ScriptHeap::Drop(IUnknown* object) {
  auto it = held_.find(object);
  if (it == held_.end()) return;
  if (--it->second == 0) held_.erase(it);
  object->Release();
}

}  // namespace vantry::script

extern "C" int VantryScriptTimedOut(void* udata) {
  return vantry::script::ClockSaysTimedOut(vantry::script::StateOf(udata)) ? 1 : 0;
}

extern "C" int VantryScriptPoll(void* udata) {
  return vantry::script::Poll(vantry::script::StateOf(udata)) ? 1 : 0;
}
