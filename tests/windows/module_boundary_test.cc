// module_boundary_test.cc: under Wine, Windows calls the module's window
// procedures, its keyboard hook and its event sinks through Wine's own
// frames. A handler that raises a C++ exception of any kind (not only the
// module's HResultError) must stop at the module's boundary: the caller gets
// the answer of a handler that did nothing, and the message or key still
// reaches the window.
#include <gtest/gtest.h>

#include <stdexcept>

#include "addin/hook_stub.h"
#include "module/outlook_event_sink.h"
#include "module/window_subclass.h"
#include "platform/outlook/msoutl.h"

namespace {

constexpr UINT kProbe = WM_APP + 1;

// What the window's own procedure saw.
int g_probes = 0;
int g_key_downs = 0;

LRESULT CALLBACK CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kProbe) {
    ++g_probes;
    return 5;
  }
  if (message == WM_KEYDOWN) ++g_key_downs;
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

class BoundaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_probes = g_key_downs = 0;
    WNDCLASSA window_class{};
    window_class.lpfnWndProc = &CountingProc;
    window_class.hInstance = GetModuleHandleA(nullptr);
    window_class.lpszClassName = "VantryBoundaryTest";
    RegisterClassA(&window_class);
    window_ = CreateWindowExA(0, "VantryBoundaryTest", "boundary", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                              0, 0, 200, 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    if (window_ != nullptr) DestroyWindow(window_);
  }

  HWND window_ = nullptr;
};

// Raises a standard exception that is neither HResultError nor bad_alloc.
[[noreturn]] void Raise() { throw std::runtime_error("a handler's fault"); }

class RaisingHandler final : public vantry::module::WindowMessageHandler {
 public:
  LRESULT OnWindowMessage(vantry::module::WindowSubclass& from, HWND hwnd, UINT message,
                          WPARAM wParam, LPARAM lParam) override {
    if (message == kProbe) Raise();
    return from.CallPrevious(hwnd, message, wParam, lParam);
  }
};

TEST_F(BoundaryTest, AWindowSubclassesFaultStopsInItsProcedure) {
  RaisingHandler handler;
  vantry::module::WindowSubclass subclass(&handler, 0);
  ASSERT_TRUE(subclass.Attach(window_));
  EXPECT_EQ(SendMessageA(window_, kProbe, 0, 0), 0);
  // The window goes on working through the subclass.
  EXPECT_EQ(SendMessageA(window_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("still here")), TRUE);
  subclass.Detach();
  EXPECT_EQ(SendMessageA(window_, kProbe, 0, 0), 5);
}

// Runs the thread's messages for about `milliseconds`.
void PumpFor(DWORD milliseconds) {
  const DWORD end = GetTickCount() + milliseconds;
  for (;;) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    const LONG left = static_cast<LONG>(end - GetTickCount());
    if (left <= 0) return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left), QS_ALLINPUT);
  }
}

class RaisingHook final : public vantry::addin::HookTarget {
 public:
  LRESULT HookProcedure(int, WPARAM, LPARAM) override {
    ++calls;
    Raise();
  }
  int calls = 0;
};

TEST_F(BoundaryTest, AKeyboardHooksFaultPassesTheKeyOn) {
  RaisingHook target;
  vantry::addin::HookStub stub(&target);
  HHOOK hook = SetWindowsHookExA(WH_KEYBOARD, stub.procedure(), nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  SetForegroundWindow(window_);
  SetFocus(window_);
  INPUT keys[2]{};
  keys[0].type = keys[1].type = INPUT_KEYBOARD;
  keys[0].ki.wVk = keys[1].ki.wVk = 'R';
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  ASSERT_EQ(SendInput(2, keys, sizeof(INPUT)), 2u);
  PumpFor(200);
  UnhookWindowsHookEx(hook);
  EXPECT_GT(target.calls, 0);
  EXPECT_EQ(g_key_downs, 1);
}

TEST(EventSinkBoundary, AHandlersFaultIsDroppedAndTheEventAnswered) {
  vantry::module::OutlookEventSink<ApplicationEvents> sink([](DISPID, DISPPARAMS*) { Raise(); });
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  EXPECT_EQ(sink.Invoke(DISPID_ApplicationEvents_OptionsPagesAdd, IID_NULL, 0, DISPATCH_METHOD,
                        &none, nullptr, nullptr, nullptr),
            S_OK);
}

}  // namespace
