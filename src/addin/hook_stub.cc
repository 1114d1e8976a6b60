#include "addin/hook_stub.h"

#include <array>
#include <utility>

#include "platform/com/hresult_error.h"
#include "platform/window/hook.h"

namespace vantry::addin {
namespace {

std::array<HookTarget*, HookStub::kStubCount> g_targets{};

template <int Slot>
LRESULT CALLBACK StubProcedure(int code, WPARAM wParam, LPARAM lParam) {
  HookTarget* target = g_targets[Slot];
  // A stub is unbound only after its hook is gone; answer as the end of the
  // chain would if a call still came.
  if (target == nullptr) return 0;
  LRESULT result = 0;
  if (SilentBoundary([&] { result = target->HookProcedure(code, wParam, lParam); })) return result;
  // The target failed before it could pass the key on: the next hook gets it
  // (the first argument is ignored).
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

template <std::size_t... Slots>
constexpr std::array<HOOKPROC, sizeof...(Slots)> MakeProcedures(std::index_sequence<Slots...>) {
  return {&StubProcedure<static_cast<int>(Slots)>...};
}

constexpr std::array<HOOKPROC, HookStub::kStubCount> kProcedures =
    MakeProcedures(std::make_index_sequence<HookStub::kStubCount>());

}  // namespace

HookStub::HookStub(HookTarget* target) {
  for (int slot = 0; slot < kStubCount; ++slot) {
    if (g_targets[slot] == nullptr) {
      g_targets[slot] = target;
      slot_ = slot;
      return;
    }
  }
}

HookStub::~HookStub() {
  if (slot_ >= 0) g_targets[slot_] = nullptr;
}

HOOKPROC HookStub::procedure() const { return slot_ >= 0 ? kProcedures[slot_] : nullptr; }

}  // namespace vantry::addin
