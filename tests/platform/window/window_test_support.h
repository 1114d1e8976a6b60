// window_test_support.h: a window class that records the messages its windows
// receive, and a fixture that leaves the thread's window layer clean.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/thread_reset.h"
#include "platform/window/window.h"
#include "platform/window/window_class.h"
#include "platform/window/window_proc.h"

namespace vantry::window::testing {

struct Received {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

inline std::vector<Received>& Log() {
  static std::vector<Received> log;
  return log;
}

inline LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Log().push_back({hwnd, message, wParam, lParam});
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// The name of the recording class, registered on first use.
inline LPCSTR RecordingClass() {
  static const ATOM atom = [] {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = RecordingProc;
    wc.cbWndExtra = 2 * sizeof(LONG_PTR);
    wc.lpszClassName = "VantryRecording";
    return RegisterClassA(&wc);
  }();
  EXPECT_NE(atom, 0);
  return "VantryRecording";
}

inline HWND MakeWindow(LPCSTR text = "", DWORD style = WS_OVERLAPPEDWINDOW) {
  return CreateWindowExA(0, RecordingClass(), text, style, 0, 0, 100, 100, nullptr, nullptr,
                         nullptr, nullptr);
}

inline HWND MakeChild(HWND parent, int id, LPCSTR text = "") {
  return CreateWindowExA(0, RecordingClass(), text, WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent,
                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
}

// The messages of the given kind in the log, as (window, message) pairs.
inline std::vector<std::pair<HWND, UINT>> Logged(std::initializer_list<UINT> kinds) {
  std::vector<std::pair<HWND, UINT>> picked;
  for (const Received& entry : Log()) {
    for (UINT kind : kinds) {
      if (entry.message == kind) picked.emplace_back(entry.hwnd, entry.message);
    }
  }
  return picked;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetThreadWindowState();
    Log().clear();
  }
  void TearDown() override { ResetThreadWindowState(); }
};

}  // namespace vantry::window::testing
