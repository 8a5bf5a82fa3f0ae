// The platform's own mouse moves: a window that comes over the resting pointer hears of it at once;
// one that is only uncovered, disabled or enabled there chooses its cursor again and gets no move.
#include <functional>
#include <tuple>

#include "user_fixture.h"
#include "win16/user/cursor.h"
#include "win16/host/input.h"

namespace {

// The pointer rests at the screen's centre (160, 100) throughout.
class PointerWindowTest : public UserTest {
protected:
    // What reached each window when the queue had nothing else, as (window, message, low word of
    // lParam): the hit-test code for WM_SETCURSOR, x for WM_MOUSEMOVE.
    static std::vector<std::tuple<HWND, UINT, WORD>> HeardWhenIdle()
    {
        ClearLog();
        Pump();
        std::vector<std::tuple<HWND, UINT, WORD>> heard;
        for (const Received& r : TheRecorder().log)
            if (r.message == WM_SETCURSOR || r.message == WM_MOUSEMOVE)
                heard.emplace_back(r.hwnd, r.message, LOWORD(r.lParam));
        return heard;
    }
};

using Calls = std::vector<std::tuple<HWND, UINT, WORD>>;

TEST_F(PointerWindowTest, AWindowShownUnderThePointerGetsAMoveAtOnce)
{
    const HWND back = Popup({0, 0, 320, 200});
    EXPECT_EQ(HeardWhenIdle(), (Calls{{back, WM_SETCURSOR, HTCLIENT}, {back, WM_MOUSEMOVE, 160}}));
    EXPECT_EQ(HeardWhenIdle(), Calls{}) << "a second move without a change";

    const HWND front = Popup({100, 50, 300, 150});
    EXPECT_EQ(HeardWhenIdle(), (Calls{{front, WM_SETCURSOR, HTCLIENT}, {front, WM_MOUSEMOVE, 60}}));

    const HWND elsewhere = Popup({0, 0, 20, 20});
    (void)elsewhere;
    EXPECT_EQ(HeardWhenIdle(), Calls{}) << "a window away from the pointer changes nothing under it";

    const HWND moved = Popup({0, 0, 20, 20});
    Pump();
    MoveWindow(moved, 150, 90, 20, 20, TRUE);
    EXPECT_EQ(HeardWhenIdle(), (Calls{{moved, WM_SETCURSOR, HTCLIENT}, {moved, WM_MOUSEMOVE, 10}}));
}

TEST_F(PointerWindowTest, AWindowUncoveredUnderThePointerChoosesItsCursorWithoutAMove)
{
    const HWND back = Popup({0, 0, 320, 200});
    Pump();
    const std::function<void(HWND)> ways_to_go[] = {
        [](HWND front) { DestroyWindow(front); },
        [](HWND front) { ShowWindow(front, SW_HIDE); },
        [](HWND front) { MoveWindow(front, 200, 50, 100, 100, TRUE); },
    };
    for (const auto& go : ways_to_go) {
        const HWND front = Popup({100, 50, 300, 150});
        Pump();
        go(front);
        EXPECT_EQ(HeardWhenIdle(), (Calls{{back, WM_SETCURSOR, HTCLIENT}}));
        if (IsWindow(front))
            DestroyWindow(front);
        Pump();
    }
}

TEST_F(PointerWindowTest, AWindowDisabledUnderThePointerShowsTheArrowWithoutAMove)
{
    // The window hides the pointer, as the saver does.
    TheRecorder().reply = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_SETCURSOR)
            SetCursor(0);
        return std::nullopt;
    };
    const HWND saver = Popup({0, 0, 320, 200});
    Pump();
    EXPECT_FALSE(win16::user::CursorShown());

    EnableWindow(saver, FALSE);  // a modal dialog elsewhere on the screen is up
    EXPECT_EQ(HeardWhenIdle(), (Calls{{saver, WM_SETCURSOR, static_cast<WORD>(HTERROR)}}));
    EXPECT_TRUE(win16::user::CursorShown());
    EXPECT_EQ(win16::user::CurrentStockCursorId(), 32512) << "the arrow";

    EnableWindow(saver, TRUE);
    EXPECT_EQ(HeardWhenIdle(), (Calls{{saver, WM_SETCURSOR, HTCLIENT}}));
    EXPECT_FALSE(win16::user::CursorShown());
}

TEST_F(PointerWindowTest, UntilTheHostPlacesAPointerItCannotSeeNoWindowHearsOfOne)
{
    win16::host::PointerUnknown();
    const HWND saver = Popup({0, 0, 320, 200});
    EXPECT_EQ(HeardWhenIdle(), Calls{}) << "a move from where the host never saw the pointer";

    win16::host::InjectMouseMove(40, 30);  // its cursor is chosen at once, the move is queued
    EXPECT_EQ(HeardWhenIdle(), (Calls{{saver, WM_MOUSEMOVE, 40}}));
    const HWND front = Popup({0, 0, 100, 100});
    EXPECT_EQ(HeardWhenIdle(), (Calls{{front, WM_SETCURSOR, HTCLIENT}, {front, WM_MOUSEMOVE, 40}}))
        << "once placed, windows coming under it hear of it again";
}

}  // namespace
