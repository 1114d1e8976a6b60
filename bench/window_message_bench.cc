// window_message_bench: the window layer's hot paths: a message sent through
// a window subclassed twice, messages posted and pumped, and the pre-order walk
// with GetWindow that finds a control below a frame.
#include <benchmark/benchmark.h>

#include "platform/window/message_queue.h"
#include "platform/window/thread_reset.h"
#include "platform/window/window.h"
#include "platform/window/window_class.h"
#include "platform/window/window_proc.h"

namespace {

WNDPROC first_previous = nullptr;
WNDPROC second_previous = nullptr;

LRESULT Base(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER) return static_cast<LRESULT>(wParam + 1);
  return DefWindowProcA(hwnd, message, wParam, lParam);
}
LRESULT First(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcA(first_previous, hwnd, message, wParam, lParam);
}
LRESULT Second(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcA(second_previous, hwnd, message, wParam, lParam);
}

LPCSTR BenchClass() {
  static const bool registered = [] {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = Base;
    wc.lpszClassName = "VantryBench";
    return RegisterClassA(&wc) != 0;
  }();
  return registered ? "VantryBench" : nullptr;
}

HWND Make(HWND parent, int id) {
  return CreateWindowExA(0, BenchClass(), "", parent ? WS_CHILD : 0, 0, 0, 1, 1, parent,
                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
}

void BM_SendMessageThroughSubclasses(benchmark::State& state) {
  HWND hwnd = Make(nullptr, 0);
  first_previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(First)));
  second_previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Second)));
  WPARAM n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(n = static_cast<WPARAM>(SendMessageA(hwnd, WM_USER, n, 0)));
  state.SetItemsProcessed(state.iterations());
  vantry::window::ResetThreadWindowState();
}
BENCHMARK(BM_SendMessageThroughSubclasses);

void BM_PostAndPump(benchmark::State& state) {
  HWND hwnd = Make(nullptr, 0);
  const auto count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) PostMessageA(hwnd, WM_USER, 0, 0);
    benchmark::DoNotOptimize(vantry::window::PumpMessages());
  }
  state.SetItemsProcessed(state.iterations() * count);
  vantry::window::ResetThreadWindowState();
}
BENCHMARK(BM_PostAndPump)->Arg(100)->Arg(10000);

// A frame with `fanout` children, each with `fanout` children; the walk visits
// every window, as a search for a control that is not there does.
void BM_PreOrderWalk(benchmark::State& state) {
  const auto fanout = static_cast<int>(state.range(0));
  HWND root = Make(nullptr, 0);
  for (int i = 0; i < fanout; ++i) {
    HWND child = Make(root, i);
    for (int j = 0; j < fanout; ++j) Make(child, j);
  }
  for (auto _ : state) {
    std::size_t visited = 0;
    HWND at = GetWindow(root, GW_CHILD);
    while (at != nullptr) {
      ++visited;
      HWND next = GetWindow(at, GW_CHILD);
      while (next == nullptr && at != root) {
        next = GetWindow(at, GW_HWNDNEXT);
        if (next == nullptr) {
          at = GetParent(at);
          if (at == root) break;
        }
      }
      at = next;
    }
    benchmark::DoNotOptimize(visited);
  }
  state.SetItemsProcessed(state.iterations() * fanout * (fanout + 1));
  vantry::window::ResetThreadWindowState();
}
BENCHMARK(BM_PreOrderWalk)->Arg(8)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
