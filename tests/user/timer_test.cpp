/*
 * Checks when WM_TIMER comes out of the message loop and which time it carries, against the test
 * host's clock. Intervals are rounded up to whole ticks of 55 ms, and due times fall on multiples
 * of 55. Tests set the clock through host_ to make a timer late or to start between ticks;
 * otherwise the waiting GetMessage brings it to the next due time. The popups are created hidden,
 * so no painting gets in among the timer messages.
 */
#include "user_fixture.h"
#include "win16/user/user_testing.h"

namespace {

using TimerTest = UserTest;

// The times of the next count WM_TIMER messages the loop hands out, dispatching each.
std::vector<uint32_t> TimerTimes(size_t count)
{
    std::vector<uint32_t> times;
    MSG msg;
    // Other messages are dispatched but not counted. If GetMessage returns FALSE the list comes
    // out short, and the caller's comparison fails.
    while (times.size() < count && GetMessage(&msg, 0, 0, 0)) {
        if (msg.message == WM_TIMER)
            times.push_back(msg.time);
        DispatchMessage(&msg);
    }
    return times;
}

TEST_F(TimerTest, ShortIntervalFiresOncePerTick)
{
    const HWND hwnd = Popup({0, 0, 10, 10}, 0);
    EXPECT_EQ(SetTimer(hwnd, 200, 1, nullptr), 200);
    EXPECT_EQ(TimerTimes(4), (std::vector<uint32_t>{55, 110, 165, 220}));
}

TEST_F(TimerTest, IntervalRoundsUpToWholeTicksOnTickBoundaries)
{
    const HWND hwnd = Popup({0, 0, 10, 10}, 0);
    host_.SetNow(30);
    SetTimer(hwnd, 1, 56, nullptr);  // two ticks, counted from the tick it was set in
    // 56 ms rounds up to two ticks, 110 ms. Time 30 lies in the tick that began at 0, so the first
    // is due at 110, not 140.
    EXPECT_EQ(TimerTimes(2), (std::vector<uint32_t>{110, 220}));
}

TEST_F(TimerTest, LateTimerGivesOneMessageAndCountsOnFromDelivery)
{
    const HWND hwnd = Popup({0, 0, 10, 10}, 0);
    SetTimer(hwnd, 1, 55, nullptr);
    host_.SetNow(1000);  // eighteen intervals late
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    // Eighteen intervals end at 990, the last boundary before 1000, so the next is due at 990 + 55
    // = 1045.
    EXPECT_EQ(TimerTimes(1), (std::vector<uint32_t>{1045}));
}

TEST_F(TimerTest, TimerWaitsWhileOtherMessagesAreQueued)
{
    const HWND hwnd = Popup({0, 0, 10, 10}, 0);
    SetTimer(hwnd, 1, 55, nullptr);
    host_.SetNow(60);
    // The timer has been due since 55, yet the message posted after that is handed out first.
    PostMessage(hwnd, WM_USER, 0, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER);
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_TIMER);
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));  // not taken by the look before
    EXPECT_EQ(msg.message, WM_TIMER);
}

TEST_F(TimerTest, SettingAgainChangesTheIntervalAndRestarts)
{
    const HWND hwnd = Popup({0, 0, 10, 10}, 0);
    SetTimer(hwnd, 5, 550, nullptr);
    host_.SetNow(100);
    EXPECT_EQ(SetTimer(hwnd, 5, 50, nullptr), 5);
    EXPECT_EQ(win16::user::testing::LiveTimerCount(), 1u);
    // At 100 the current tick began at 55, and 50 ms rounds up to one tick: 110, then 165. The old
    // timer would have waited until 550.
    EXPECT_EQ(TimerTimes(2), (std::vector<uint32_t>{110, 165}));
}

TEST_F(TimerTest, CallbackRunsThroughDispatchWithTheTickCount)
{
    // Static, because a lambda that captures nothing, as a TIMERPROC must be, can still reach it.
    static std::vector<std::pair<UINT, DWORD>> calls;
    calls.clear();
    const TIMERPROC proc = [](HWND, UINT msg, UINT id, DWORD time) -> WORD {
        calls.emplace_back(id, time);
        EXPECT_EQ(msg, WM_TIMER);
        return 0;
    };
    const HWND hwnd = Popup({0, 0, 10, 10}, 0);
    SetTimer(hwnd, 3, 100, proc);
    ClearLog();
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_NE(msg.lParam, 0);
    host_.Advance(5);
    DispatchMessage(&msg);
    // 100 ms rounds up to 110, and the clock then moves on by 5. The callback gets the time of the
    // dispatch, not the time in the message.
    EXPECT_EQ(calls, (std::vector<std::pair<UINT, DWORD>>{{3, 115}}));
    EXPECT_TRUE(MessagesOf(hwnd).empty());  // the window procedure is left out

    // Without a window the id passed in is not used: each call makes a new timer under an id of
    // its own, and a callback is required.
    const UINT id = SetTimer(0, 0, 10, proc);
    EXPECT_NE(id, 0);
    EXPECT_NE(SetTimer(0, 0, 10, proc), id);
    EXPECT_EQ(SetTimer(0, 0, 10, nullptr), 0);
}

TEST_F(TimerTest, KillAndFailures)
{
    const HWND hwnd = Popup({0, 0, 10, 10}, 0);
    EXPECT_EQ(SetTimer(0x7777, 1, 10, nullptr), 0);
    win16::user::testing::FailNextSetTimers(1);
    EXPECT_EQ(SetTimer(hwnd, 1, 10, nullptr), 0);
    EXPECT_EQ(SetTimer(hwnd, 1, 10, nullptr), 1);
    EXPECT_TRUE(KillTimer(hwnd, 1));
    EXPECT_FALSE(KillTimer(hwnd, 1));
    EXPECT_EQ(win16::user::testing::LiveTimerCount(), 0u);
    MSG msg;
    EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
    EXPECT_TRUE(win16::host::EndOfRun().has_value()) << "nothing left to wait for";
}

}  // namespace
