#include "platform/window/timer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/window/message_queue.h"
#include "window_test_support.h"

namespace vantry::window::testing {
namespace {

using ::testing::ElementsAre;

// The IDs of the WM_TIMER messages the recording windows got.
std::vector<WPARAM> TimerIds() {
  std::vector<WPARAM> ids;
  for (const Received& entry : Log()) {
    if (entry.message == WM_TIMER) ids.push_back(entry.wParam);
  }
  return ids;
}

using TimerTest = WindowTest;

TEST_F(TimerTest, FiresOnlyAfterTheClockPassesItThenRepeats) {
  HWND hwnd = MakeWindow();
  EXPECT_EQ(SetTimer(hwnd, 77, 500, nullptr), 77u);
  AdvanceClock(499);
  PumpMessages();
  EXPECT_TRUE(TimerIds().empty());
  AdvanceClock(1);
  PumpMessages();
  EXPECT_THAT(TimerIds(), ElementsAre(77u));
  EXPECT_EQ(Log().back().hwnd, hwnd);
  EXPECT_EQ(Log().back().lParam, 0);
  AdvanceClock(500);
  PumpMessages();
  EXPECT_THAT(TimerIds(), ElementsAre(77u, 77u));

  EXPECT_TRUE(KillTimer(hwnd, 77));
  AdvanceClock(5000);
  PumpMessages();
  EXPECT_EQ(TimerIds().size(), 2u);
  EXPECT_FALSE(KillTimer(hwnd, 77));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(TimerTest, ExpiriesCoalesceAndComeAfterPostedMessages) {
  HWND hwnd = MakeWindow();
  SetTimer(hwnd, 1, 100, nullptr);
  AdvanceClock(1000);  // ten periods, one message
  PostMessageA(hwnd, WM_USER, 0, 0);
  PumpMessages();
  ASSERT_EQ(TimerIds().size(), 1u);
  EXPECT_EQ(Log().back().message, WM_TIMER);  // after the posted message
  // The period runs on from the last expiry: the next one is at 1100.
  AdvanceClock(99);
  PumpMessages();
  EXPECT_EQ(TimerIds().size(), 1u);
  AdvanceClock(1);
  PumpMessages();
  EXPECT_EQ(TimerIds().size(), 2u);
}

TEST_F(TimerTest, RestartingBeginsAWholeNewPeriod) {
  HWND hwnd = MakeWindow();
  SetTimer(hwnd, 5, 500, nullptr);
  AdvanceClock(300);
  SetTimer(hwnd, 5, 500, nullptr);  // a second selection 300 ms after the first
  AdvanceClock(499);
  PumpMessages();
  EXPECT_TRUE(TimerIds().empty());
  AdvanceClock(1);
  PumpMessages();
  EXPECT_THAT(TimerIds(), ElementsAre(5u));

  // Restarting an expired timer forgets its unanswered expiry.
  AdvanceClock(500);
  SetTimer(hwnd, 5, 500, nullptr);
  PumpMessages();
  EXPECT_EQ(TimerIds().size(), 1u);
}

TEST_F(TimerTest, SeveralTimersFireInTheOrderTheyExpired) {
  HWND a = MakeWindow();
  HWND b = MakeWindow();
  SetTimer(a, 1, 300, nullptr);
  SetTimer(b, 2, 200, nullptr);
  SetTimer(a, 3, 250, nullptr);
  AdvanceClock(400);
  PumpMessages();
  EXPECT_THAT(TimerIds(), ElementsAre(2u, 3u, 1u));
}

TEST_F(TimerTest, RunMessageLoopForLetsEachPeriodFire) {
  HWND hwnd = MakeWindow();
  SetTimer(hwnd, 9, 500, nullptr);
  RunMessageLoopFor(1500);
  EXPECT_THAT(TimerIds(), ElementsAre(9u, 9u, 9u));
  EXPECT_EQ(GetTickCount(), 1500u);
}

std::vector<std::pair<UINT_PTR, DWORD>> proc_calls;
void RecordTimer(HWND, UINT message, UINT_PTR id, DWORD time) {
  EXPECT_EQ(message, WM_TIMER);
  proc_calls.emplace_back(id, time);
}

TEST_F(TimerTest, TimerProcsAndWindowlessTimers) {
  proc_calls.clear();
  HWND hwnd = MakeWindow();
  SetTimer(hwnd, 4, 100, RecordTimer);
  UINT_PTR thread_timer = SetTimer(nullptr, 0, 50, RecordTimer);
  EXPECT_NE(thread_timer, 0u);
  EXPECT_NE(SetTimer(nullptr, 0, 50, RecordTimer), thread_timer);
  AdvanceClock(100);
  PumpMessages();
  ASSERT_EQ(proc_calls.size(), 3u);
  EXPECT_EQ(proc_calls[0].first, thread_timer);
  EXPECT_EQ(proc_calls[2].first, 4u);
  EXPECT_EQ(proc_calls[2].second, 100u);
  EXPECT_TRUE(TimerIds().empty());  // the procedure was called instead of the window

  // A WM_TIMER whose lParam is no live timer's procedure goes to the window.
  MSG forged = {hwnd, WM_TIMER, 8, reinterpret_cast<LPARAM>(RecordTimer), 0, {}};
  DispatchMessageA(&forged);
  EXPECT_EQ(proc_calls.size(), 3u);
  EXPECT_THAT(TimerIds(), ElementsAre(8u));
}

TEST_F(TimerTest, ElapseIsClampedAndBadWindowsRefused) {
  HWND hwnd = MakeWindow();
  SetTimer(hwnd, 1, 0, nullptr);
  AdvanceClock(USER_TIMER_MINIMUM - 1);
  PumpMessages();
  EXPECT_TRUE(TimerIds().empty());
  AdvanceClock(1);
  PumpMessages();
  EXPECT_EQ(TimerIds().size(), 1u);
  EXPECT_EQ(SetTimer(reinterpret_cast<HWND>(0x5555), 1, 10, nullptr), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

}  // namespace
}  // namespace vantry::window::testing
