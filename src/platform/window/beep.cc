#include "platform/window/beep.h"

#include <cstddef>

namespace {

// The record keeps the latest beeps only, so that a caller that never reads
// it cannot make it grow without end.
constexpr std::size_t kMaxRecordedBeeps = 1000;

std::vector<UINT>& ThreadBeeps() {
  thread_local std::vector<UINT> beeps;
  return beeps;
}

}  // namespace

BOOL MessageBeep(UINT type) {
  auto& beeps = ThreadBeeps();
  if (beeps.size() >= kMaxRecordedBeeps) beeps.erase(beeps.begin());
  beeps.push_back(type);
  return TRUE;
}

namespace vantry::window {

std::vector<UINT> TakeBeeps() {
  std::vector<UINT> taken;
  taken.swap(ThreadBeeps());
  return taken;
}

}  // namespace vantry::window
