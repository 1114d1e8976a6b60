#include "platform/script/script_heap.h"

#include <cstdlib>
#include <cstring>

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

ScriptHeap::State& StateOf(void* udata) { return *static_cast<ScriptHeap::State*>(udata); }

bool Admit(ScriptHeap::State& state, std::size_t old_size, std::size_t new_size) {
  if (new_size <= old_size) return true;
  const std::size_t grow = new_size - old_size;
  if (grow > state.limit || state.used > state.limit - grow) {
    state.out_of_memory = true;
    return false;
  }
  return true;
}

void* Allocate(void* udata, duk_size_t size) {
  ScriptHeap::State& state = StateOf(udata);
  if (size == 0) return nullptr;
  if (size > state.limit || !Admit(state, 0, size + kHeaderSize)) return nullptr;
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
  if (size > state.limit || !Admit(state, old_size, size)) return nullptr;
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
    : limits_(limits), binding_(binding) {
  state_.heap = this;
  state_.limit = limits.memory_limit;
  context_ = duk_create_heap(Allocate, Reallocate, Free, &state_, Fatal);
  if (context_ == nullptr) throw HResultError(E_OUTOFMEMORY);
}

ScriptHeap::~ScriptHeap() {
  // Finalizers run here and give back what they can; the rest is released after.
  state_.armed = false;
  duk_destroy_heap(context_);
  for (auto& [dispatch, count] : held_) {
    for (ULONG i = 0; i < count; ++i) dispatch->Release();
  }
}

void ScriptHeap::Arm() {
  state_.deadline = std::chrono::steady_clock::now() + limits_.timeout;
  state_.armed = true;
  state_.timed_out = false;
  state_.out_of_memory = false;
}

void ScriptHeap::Disarm() { state_.armed = false; }

bool ScriptHeap::PastDeadline() { return VantryScriptTimedOut(&state_) != 0; }

ScriptHeap& ScriptHeap::Of(duk_context* context) {
  duk_memory_functions functions;
  duk_get_memory_functions(context, &functions);
  return *StateOf(functions.udata).heap;
}

void ScriptHeap::Hold(IDispatch* dispatch) {
  dispatch->AddRef();
  ++held_[dispatch];
}

void ScriptHeap::Drop(IDispatch* dispatch) {
  auto it = held_.find(dispatch);
  if (it == held_.end()) return;
  if (--it->second == 0) held_.erase(it);
  dispatch->Release();
}

}  // namespace vantry::script

extern "C" int VantryScriptTimedOut(void* udata) {
  auto& state = *static_cast<vantry::script::ScriptHeap::State*>(udata);
  if (!state.armed) return 0;
  if (!state.timed_out && std::chrono::steady_clock::now() >= state.deadline) {
    state.timed_out = true;
  }
  return state.timed_out ? 1 : 0;
}
