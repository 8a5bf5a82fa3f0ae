/*
 * Checks how injected mouse and keyboard input finds its window: by position, capture, enabled
 * state, focus and activation, and what it does to the cursor and the double-click state. Each
 * test builds popups and children, injects input, and drains the queue with Input(). What a window
 * is asked on the way, such as WM_NCHITTEST and WM_SETCURSOR, is no queued input and is read from
 * the recorder's log instead. Activation and cursor changes are expected as soon as the injection
 * returns, before the queue is pumped.
 */
#include "user_fixture.h"
#include "win16/host/input.h"
#include "win16/user/user_testing.h"

namespace {

using win16::host::InjectKey;
using win16::host::InjectMouseButton;
using win16::host::InjectMouseMove;
using win16::host::MouseButton;

class InputTest : public UserTest {
protected:
    // The mouse and key messages the queue holds now, as (window, message, wParam, lParam).
    static std::vector<Received> Input()
    {
        std::vector<Received> out;
        // Pumping empties the queue, so each call gives only the input since the last pump. The
        // two ranges leave out whatever else was waiting, but take in WM_CHAR and WM_SYSKEYDOWN.
        for (const MSG& msg : Pump())
            if ((msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
                (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST))
                out.push_back(Received{msg.hwnd, msg.message, msg.wParam, msg.lParam});
        return out;
    }
};

TEST_F(InputTest, MouseGoesToTheDeepestShownChildUnderThePointer)
{
    // The two popups overlap from (100, 50) to (200, 150), and the first two moves fall in that
    // part, so stacking order has to decide for the front one.
    const HWND back = Popup({0, 0, 200, 150});
    const HWND front = Popup({100, 50, 300, 150});
    const HWND button = Child(front, 1, {10, 10, 60, 40});
    const HWND hidden = Child(front, 2, {70, 10, 90, 40}, 0);
    (void)hidden;
    // Clears away what creating the windows caused, so that log[0] below is the first hit test.
    Pump();
    ClearLog();

    InjectMouseMove(120, 65);  // over the child
    InjectMouseMove(175, 65);  // over the hidden child: its parent
    InjectMouseMove(50, 60);   // only the back window
    InjectMouseMove(310, 190);  // the desktop: nobody
    const std::vector<Received> input = Input();
    ASSERT_EQ(input.size(), 3u);
    EXPECT_EQ(input[0].hwnd, button);
    // Relative to the child: 120 - 100 - 10 = 10 across and 65 - 50 - 10 = 5 down.
    EXPECT_EQ(input[0].lParam, MAKELONG(10, 5));
    EXPECT_EQ(input[1].hwnd, front);
    EXPECT_EQ(input[1].lParam, MAKELONG(75, 15));
    EXPECT_EQ(input[2].hwnd, back);

    // Each was asked where the point is, then told to set its cursor for the client area.
    const auto& log = TheRecorder().log;
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0].hwnd, button);
    EXPECT_EQ(log[0].message, WM_NCHITTEST);
    // The hit test carries screen coordinates, unlike the mouse message that follows it.
    EXPECT_EQ(log[0].lParam, MAKELONG(120, 65));
    EXPECT_EQ(log[1].hwnd, button);
    EXPECT_EQ(log[1].message, WM_SETCURSOR);
    EXPECT_EQ(log[1].lParam, MAKELONG(HTCLIENT, WM_MOUSEMOVE));
}

TEST_F(InputTest, ButtonFlagsCarryShiftAndControlAndPressActivates)
{
    const HWND back = Popup({0, 0, 100, 100});
    const HWND front = Popup({150, 0, 250, 100});
    // The window created last is the active one, so the press on the other has something to
    // change.
    ASSERT_EQ(GetActiveWindow(), front);
    Pump();
    InjectMouseMove(10, 10);
    InjectKey(VK_SHIFT, true, 0);
    InjectMouseButton(MouseButton::Left, true);
    EXPECT_EQ(GetActiveWindow(), back);
    InjectMouseButton(MouseButton::Left, false);
    InjectKey(VK_SHIFT, false, 0);
    InjectKey(VK_CONTROL, true, 0);
    InjectMouseButton(MouseButton::Right, true);
    const std::vector<Received> input = Input();
    std::vector<std::pair<UINT, WPARAM>> got;
    // The Shift and Control strokes are in the queue as well; only the mouse messages matter here.
    for (const Received& r : input)
        if (r.message != WM_KEYDOWN && r.message != WM_KEYUP)
            got.emplace_back(r.message, r.wParam);
    // The flags give the state after the event: a press includes its own button, a release no
    // longer does.
    EXPECT_EQ(got, (std::vector<std::pair<UINT, WPARAM>>{{WM_MOUSEMOVE, 0},
                                                         {WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT},
                                                         {WM_LBUTTONUP, MK_SHIFT},
                                                         {WM_RBUTTONDOWN, MK_RBUTTON | MK_CONTROL}}));
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 1, 1);  // pressed once: toggled
}

TEST_F(InputTest, CaptureTakesMouseInputAnywhereInItsOwnCoordinates)
{
    const HWND a = Popup({0, 0, 100, 100});
    const HWND b = Popup({200, 0, 300, 100});
    Pump();
    EXPECT_EQ(SetCapture(a), 0);
    EXPECT_EQ(GetCapture(), a);
    InjectMouseMove(250, 50);
    InjectMouseButton(MouseButton::Left, true);
    std::vector<Received> input = Input();
    ASSERT_EQ(input.size(), 2u);
    EXPECT_EQ(input[0].hwnd, a);
    // The window's corner is at (0, 0), so its coordinates equal the screen's, and 250 lies well
    // outside its width of 100.
    EXPECT_EQ(input[0].lParam, MAKELONG(250, 50));
    EXPECT_EQ(input[1].hwnd, a);
    EXPECT_EQ(GetActiveWindow(), b);  // captured presses do not activate

    ReleaseCapture();
    // The pointer has not moved since the capture ended, so the release goes to the window beneath
    // it, at 250 - 200 = 50.
    InjectMouseButton(MouseButton::Left, false);
    input = Input();
    ASSERT_EQ(input.size(), 1u);
    EXPECT_EQ(input[0].hwnd, b);
    EXPECT_EQ(input[0].lParam, MAKELONG(50, 50));
}

TEST_F(InputTest, DisabledWindowGetsNoInput)
{
    const HWND owner = Popup({0, 0, 200, 200});
    const HWND dialog = Popup({50, 50, 150, 150}, WS_VISIBLE, 0, owner);
    const HWND disabled_child = Child(dialog, 1, {0, 0, 20, 20}, WS_VISIBLE | WS_DISABLED);
    (void)disabled_child;
    EnableWindow(owner, FALSE);
    Pump();
    ClearLog();
    InjectMouseMove(10, 10);
    InjectMouseButton(MouseButton::Left, true);
    InjectMouseButton(MouseButton::Left, false);
    EXPECT_TRUE(Input().empty());
    // It is only asked for the cursor over it.
    EXPECT_EQ(MessagesOf(owner), (std::vector<UINT>{WM_SETCURSOR, WM_SETCURSOR, WM_SETCURSOR}));
    // One entry each for the move, the press and the release; the second is the press. HTERROR
    // stands where an enabled window would get its hit-test code.
    EXPECT_EQ(TheRecorder().log[1].lParam, MAKELONG(HTERROR, WM_LBUTTONDOWN));
    EXPECT_EQ(host_.Beeps(), 1u);  // the press, refused

    // The point is (5, 5) in the dialog, inside the child's 20 by 20 area.
    InjectMouseMove(55, 55);  // on the disabled child: the dialog takes it
    std::vector<Received> input = Input();
    ASSERT_EQ(input.size(), 1u);
    EXPECT_EQ(input[0].hwnd, dialog);

    // Asking for the focus does not help a disabled window: the key reaches nobody.
    SetFocus(owner);
    InjectKey('A', true, 'a');
    EXPECT_TRUE(Input().empty());
}

TEST_F(InputTest, KeysGoToTheFocusOrElseTheActiveWindow)
{
    const HWND top = Popup({0, 0, 100, 100});
    const HWND edit = Child(top, 1, {0, 0, 50, 20});
    SetFocus(edit);
    InjectKey(VK_RETURN, true, '\r');
    std::vector<Received> input = Input();
    // The character passed with the key adds a WM_CHAR after the key message. F10 below passes 0
    // and gives one message only.
    ASSERT_EQ(input.size(), 2u);
    EXPECT_EQ(input[0].hwnd, edit);
    EXPECT_EQ(input[1].hwnd, edit);
    EXPECT_EQ(input[1].message, WM_CHAR);
    SetFocus(0);
    InjectKey(VK_F10, true, 0);
    input = Input();
    ASSERT_EQ(input.size(), 1u);
    EXPECT_EQ(input[0].hwnd, top);
    EXPECT_EQ(input[0].message, WM_SYSKEYDOWN);
}

struct ClickCase {
    const char* what;
    bool class_wants_double_clicks;
    // Time the clock advances between the first click and the second.
    uint32_t gap_ms;
    // How far right of the first press the second one lands, in pixels.
    int dx;
    UINT second_message;
};

TEST_F(InputTest, SecondPressIsDoubleClickOnlyForClassesThatAskAndWhenCloseEnough)
{
    ASSERT_NE(RegisterRecorderClass("Dbl", CS_DBLCLKS), 0);
    // Each refused row breaks one condition only. Together they fix the limits: 2 pixels still
    // count as close and 3 do not, and 500 ms is already too slow.
    const ClickCase cases[] = {
        {"quick and close", true, 200, 2, WM_LBUTTONDBLCLK},
        {"class without CS_DBLCLKS", false, 200, 0, WM_LBUTTONDOWN},
        {"too slow", true, 500, 0, WM_LBUTTONDOWN},
        {"too far", true, 100, 3, WM_LBUTTONDOWN},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND hwnd = Popup({0, 0, 100, 100}, WS_VISIBLE, 0, 0, c.class_wants_double_clicks ? "Dbl" : "Rec");
        InjectMouseMove(40, 40);
        InjectMouseButton(MouseButton::Left, true);
        InjectMouseButton(MouseButton::Left, false);
        // The clock stands still unless it is advanced, so this is the whole time between the two
        // presses.
        host_.Advance(c.gap_ms);
        InjectMouseMove(40 + c.dx, 40);
        InjectMouseButton(MouseButton::Left, true);
        InjectMouseButton(MouseButton::Left, false);
        std::vector<UINT> presses;
        for (const Received& r : Input())
            if (r.message != WM_MOUSEMOVE && r.message != WM_LBUTTONUP)
                presses.push_back(r.message);
        EXPECT_EQ(presses, (std::vector<UINT>{WM_LBUTTONDOWN, c.second_message}));
        DestroyWindow(hwnd);
        // Lets the double-click time run out, or the next row's first press, at the same place,
        // could pair with this row's last one.
        host_.Advance(1000);
    }
}

TEST_F(InputTest, SetCursorPosClampsQueuesAMoveAndWarpsTheHostPointer)
{
    POINT pt;
    GetCursorPos(&pt);
    EXPECT_EQ(pt.x, kScreenWidth / 2);
    EXPECT_EQ(pt.y, kScreenHeight / 2);

    // Covers the whole screen, so every move has a window to go to and its coordinates are the
    // screen's.
    const HWND hwnd = Popup({0, 0, kScreenWidth, kScreenHeight});
    Pump();
    SetCursorPos(kScreenWidth - 1, kScreenHeight - 1);
    SetCursorPos(kScreenWidth, kScreenHeight);  // one further on both axes: refused
    GetCursorPos(&pt);
    EXPECT_EQ(pt.x, kScreenWidth - 1);
    EXPECT_EQ(pt.y, kScreenHeight - 1);
    SetCursorPos(-5, 3);
    GetCursorPos(&pt);
    EXPECT_EQ(pt.x, 0);
    EXPECT_EQ(pt.y, 3);

    const std::vector<Received> input = Input();
    // Each call queues its own move, even the second, which leaves the pointer where it was.
    ASSERT_EQ(input.size(), 3u);
    for (const Received& r : input) {
        EXPECT_EQ(r.hwnd, hwnd);
        EXPECT_EQ(r.message, WM_MOUSEMOVE);
    }
    EXPECT_EQ(input[1].lParam, MAKELONG(kScreenWidth - 1, kScreenHeight - 1));
    // The host is given the clamped positions: (-5, 3) arrives as (0, 3).
    EXPECT_EQ(host_.Warps(), (std::vector<std::pair<int, int>>{
                                 {kScreenWidth - 1, kScreenHeight - 1}, {kScreenWidth - 1, kScreenHeight - 1}, {0, 3}}));
}

TEST_F(InputTest, CursorFollowsSetCursorAndTheClassCursor)
{
    const HCURSOR arrow = LoadCursor(0, IDC_ARROW);
    ASSERT_NE(arrow, 0);
    // Loading the same system cursor again gives the same handle, and an unknown number gives 0.
    EXPECT_EQ(LoadCursor(0, IDC_ARROW), arrow);
    EXPECT_EQ(LoadCursor(0, MAKEINTRESOURCE(7)), 0);
    ASSERT_NE(RegisterRecorderClass("Arrow", 0, 0, arrow), 0);
    Popup({0, 0, 50, 50}, WS_VISIBLE, 0, 0, "Arrow");
    Popup({100, 0, 150, 50});
    InjectMouseMove(10, 10);
    // Nothing has been pumped yet: the class cursor is set during the injection.
    EXPECT_EQ(win16::user::testing::CurrentCursor(), arrow);
    InjectMouseMove(110, 10);  // a class without a cursor leaves it
    EXPECT_EQ(win16::user::testing::CurrentCursor(), arrow);
    EXPECT_EQ(SetCursor(0), arrow);
    EXPECT_EQ(win16::user::testing::CurrentCursor(), 0);
    // Showing is a count, not a switch: it starts at 0, hiding takes it to -1 and showing brings
    // it back.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(ShowCursor(TRUE), 0);
}

}  // namespace
