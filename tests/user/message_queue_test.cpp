/*
 * Checks the order in which messages leave the queue, how filters narrow a retrieval, and what is
 * reported about a message's time and cursor position. Messages are posted, sent or injected, then
 * read back with PeekMessage, GetMessage or the fixture's Pump. Time belongs to the test host:
 * work scheduled with At runs while GetMessage waits, and a run that ends there turns into
 * WM_QUIT. Several windows are created hidden, which keeps paint messages out of the expected
 * order.
 */
#include "user_fixture.h"
#include "win16/host/input.h"
#include "win16/host/run_end.h"
#include "win16/user/user_testing.h"

namespace {

using MessageQueueTest = UserTest;

TEST_F(MessageQueueTest, SentMessagesRunAtOncePostedOnesInOrderThenQuit)
{
    const HWND hwnd = Popup({0, 0, 10, 10}, 0);
    ClearLog();
    PostMessage(hwnd, WM_USER + 1, 1, 0);
    PostQuitMessage(3);
    // Posted after the quit but still delivered before it, because WM_QUIT is held back until the
    // posted messages have been taken.
    PostMessage(hwnd, WM_USER + 2, 2, 0);
    EXPECT_EQ(SendMessage(hwnd, WM_USER + 3, 0, 0), 0);
    EXPECT_EQ(MessagesOf(hwnd), (std::vector<UINT>{WM_USER + 3}));

    MSG msg;
    std::vector<UINT> order;
    // GetMessage returns zero for WM_QUIT but still fills msg, so the exit code can be read after
    // the loop.
    while (GetMessage(&msg, 0, 0, 0))
        order.push_back(msg.message);
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3);
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, RetrievalOrderIsPostedThenQuitThenPaintThenTimer)
{
    const HWND hwnd = Popup({0, 0, 10, 10}, 0);
    SetTimer(hwnd, 9, 1, nullptr);
    // Moves the clock well past the 1 ms period, so the timer is due before the first retrieval.
    host_.SetNow(1000);
    ShowWindow(hwnd, SW_SHOWNA);  // invalidates the window
    PostMessage(hwnd, WM_USER, 0, 0);
    PostQuitMessage(0);

    MSG msg;
    std::vector<UINT> order;
    // PeekMessage returns TRUE for WM_QUIT as well, so the loop runs on past it. The cap of five
    // stops an endless loop if a message kept coming back.
    while (order.size() < 5 && PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        order.push_back(msg.message);
        // WM_PAINT stays on offer until the window is painted; without the dispatch it would come
        // again and hide the timer.
        DispatchMessage(&msg);
    }
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_QUIT, WM_PAINT, WM_TIMER}));
}

TEST_F(MessageQueueTest, PeekWithoutRemoveLeavesTheMessageAndFiltersApply)
{
    const HWND a = Popup({0, 0, 10, 10}, 0);
    const HWND b = Popup({0, 0, 10, 10}, 0);
    PostMessage(a, WM_USER + 5, 0, 0);
    PostMessage(b, WM_USER + 6, 0, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, b, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_USER + 6);
    // Equal bounds select a single message number, so the older message for the other window is
    // passed over and stays queued.
    ASSERT_TRUE(PeekMessage(&msg, 0, WM_USER + 6, WM_USER + 6, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, b);
    EXPECT_FALSE(PeekMessage(&msg, b, 0, 0, PM_REMOVE));
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 5);
    EXPECT_FALSE(PostMessage(0x6666, WM_USER, 0, 0));
}

TEST_F(MessageQueueTest, GetMessageWaitsOnTheHostAndQuitsWhenTheHostEndsTheRun)
{
    const HWND hwnd = Popup({0, 0, 10, 10}, 0);
    host_.At(300, [hwnd] { PostMessage(hwnd, WM_USER, 7, 0); });
    MSG msg;
    // The queue is empty, so the call waits; the host's clock moves to 300, where the scheduled
    // post ends the wait.
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, WM_USER);
    EXPECT_EQ(host_.NowMs(), 300u);
    EXPECT_EQ(GetMessageTime(), 300);
    EXPECT_FALSE(GetMessage(&msg, 0, 0, 0)) << "nothing left to wait for";
    EXPECT_EQ(msg.message, WM_QUIT);
    ASSERT_TRUE(win16::host::EndOfRun().has_value());
    EXPECT_EQ(win16::host::EndOfRun()->exit_status, tobr::testing::TestHost::kRunEndedStatus);
}

// A loop that goes on asking after the quit, whatever it filters, is told to quit again; what was
// posted meanwhile still comes first, and the host is not waited on again.
TEST_F(MessageQueueTest, AfterTheHostEndsTheRunEveryLoopIsToldToQuitAndNoneWaits)
{
    const HWND hwnd = Popup({0, 0, 10, 10}, 0);
    host_.At(100, [] { win16::host::EndRun({3, "the display went away"}); });
    MSG msg;
    EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
    // Taken after the first quit; the six GetMessage calls below must leave it unchanged.
    const unsigned waits = host_.Waits();
    for (int i = 0; i < 3; ++i) {
        // Cleared so that a WM_QUIT left from the previous round cannot satisfy the check.
        msg = MSG{};
        EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
        EXPECT_EQ(msg.message, WM_QUIT);
    }
    EXPECT_FALSE(GetMessage(&msg, hwnd, WM_MOUSEFIRST, WM_MOUSELAST));
    EXPECT_EQ(msg.message, WM_QUIT);
    PostMessage(hwnd, WM_USER, 0, 0);
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, WM_USER);
    EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(host_.Waits(), waits);
    win16::host::EndRun({4, "a later end"});
    EXPECT_EQ(win16::host::EndOfRun()->exit_status, 3) << "the first end counts";
    EXPECT_EQ(win16::host::EndOfRun()->why, "the display went away");
}

TEST_F(MessageQueueTest, MessagePosIsTheCursorWhenTheMessageWasQueued)
{
    const HWND hwnd = Popup({0, 0, 10, 10}, 0);
    SetCursorPos(12, 34);
    Pump();
    PostMessage(hwnd, WM_USER, 0, 0);
    // Moves the cursor between posting and reading; the message must still report (12, 34). The
    // WM_USER filter below skips any mouse message this causes.
    SetCursorPos(50, 60);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, 0, WM_USER, WM_USER, PM_REMOVE));
    EXPECT_EQ(GetMessagePos(), static_cast<DWORD>(MAKELONG(12, 34)));
    EXPECT_EQ(msg.pt.x, 12);
    EXPECT_EQ(msg.pt.y, 34);
}

TEST_F(MessageQueueTest, RegisteredMessagesShareOneIdPerName)
{
    const UINT id = RegisterWindowMessage("ScreenSaver.Tobrinel");
    EXPECT_GE(id, 0xC000);
    // Names are matched without regard to case; an empty or null name gets 0.
    EXPECT_EQ(RegisterWindowMessage("SCREENSAVER.tobrinel"), id);
    EXPECT_NE(RegisterWindowMessage("Other"), id);
    EXPECT_EQ(RegisterWindowMessage(""), 0);
    EXPECT_EQ(RegisterWindowMessage(nullptr), 0);
}

TEST_F(MessageQueueTest, KeyDownThatTypesACharacterTranslatesToCharRightAfterIt)
{
    const HWND hwnd = Popup({0, 0, 10, 10});
    Pump();
    win16::host::InjectKey('A', true, 'a');
    win16::host::InjectKey('A', false, 'a');
    win16::host::InjectKey(VK_SHIFT, true, 0);
    const std::vector<MSG> taken = Pump();
    // Three keys were injected; the fourth message is the WM_CHAR, placed ahead of the release
    // that was already queued.
    ASSERT_EQ(taken.size(), 4u);
    EXPECT_EQ(taken[0].message, WM_KEYDOWN);
    EXPECT_EQ(taken[1].message, WM_CHAR);
    EXPECT_EQ(taken[1].wParam, 'a');
    EXPECT_EQ(taken[1].hwnd, hwnd);
    EXPECT_EQ(taken[2].message, WM_KEYUP);
    EXPECT_EQ(taken[3].message, WM_KEYDOWN);
    EXPECT_EQ(taken[3].wParam, VK_SHIFT);

    // Alt is still down when X is pressed, so the press and its character arrive as system
    // messages.
    win16::host::InjectKey(VK_MENU, true, 0);
    win16::host::InjectKey('X', true, 'x');
    const std::vector<MSG> alt = Pump();
    ASSERT_EQ(alt.size(), 3u);
    EXPECT_EQ(alt[0].message, WM_SYSKEYDOWN);
    EXPECT_EQ(alt[1].message, WM_SYSKEYDOWN);
    EXPECT_EQ(alt[2].message, WM_SYSCHAR);
}

}  // namespace
