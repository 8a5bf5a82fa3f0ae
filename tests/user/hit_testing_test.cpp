// The window under the pointer is the one that claims the point when asked with WM_NCHITTEST.
#include <map>

#include "user_fixture.h"
#include "win16/host/input.h"

namespace {

using win16::host::InjectMouseButton;
using win16::host::InjectMouseMove;
using win16::host::MouseButton;

// Lets a test choose each window's answer to WM_NCHITTEST and then press the button at a point.
// The recorder's reply function looks the answer up in answers_ at the time of the question, so a
// test can change the map between presses without installing the function again.
class HitTestingTest : public UserTest {
protected:
    // Two overlapping popups; the front one has two children, the first made lying over the second.
    void SetUp() override
    {
        UserTest::SetUp();
        back_ = Popup({0, 0, 200, 150});
        front_ = Popup({100, 50, 300, 150});
        upper_ = Child(front_, 1, {10, 10, 60, 40});
        lower_ = Child(front_, 2, {5, 5, 70, 45});
        // Clears the queue of what creating the windows left there before the first press is
        // examined.
        Pump();
        TheRecorder().reply = [this](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            // An empty optional leaves the message to the usual handling, so all messages but the
            // hit test behave as in any other recorder window.
            if (msg != WM_NCHITTEST)
                return std::nullopt;
            auto it = answers_.find(hwnd);
            if (it == answers_.end())
                return std::nullopt;
            return it->second;
        };
    }

    // Presses the left button at pt; the windows asked, in order, and the first mouse message queued.
    std::pair<std::vector<HWND>, std::optional<MSG>> PressAt(POINT pt)
    {
        // The pointer is moved and the queue emptied before the log is cleared, so the questions
        // recorded below belong to the press and not to the move.
        InjectMouseMove(pt.x, pt.y);
        Pump();
        ClearLog();
        InjectMouseButton(MouseButton::Left, true);
        std::vector<HWND> asked;
        // Windows are asked while the press is being injected, so the log is read before Pump
        // dispatches anything more.
        for (const Received& r : TheRecorder().log)
            if (r.message == WM_NCHITTEST) {
                asked.push_back(r.hwnd);
                // The question carries the point in screen coordinates, whichever window is asked,
                // a child included.
                EXPECT_EQ(r.lParam, MAKELONG(pt.x, pt.y));
            }
        std::optional<MSG> press;
        for (const MSG& msg : Pump())
            if (msg.message != WM_MOUSEMOVE && msg.message != WM_NCMOUSEMOVE && !press)
                press = msg;
        // The release keeps the next press from starting with the button already down. What it
        // logs comes after the press's entries, since the log is not cleared again.
        InjectMouseButton(MouseButton::Left, false);
        Pump();
        host_.Advance(1000);  // no double clicks between cases
        return {asked, press};
    }

    // The WM_SETCURSOR the window was sent during the last press.
    static std::optional<LPARAM> CursorQuery(HWND hwnd)
    {
        // The first match is the press's query; one for the release can only come later in the
        // log.
        for (const Received& r : TheRecorder().log)
            if (r.hwnd == hwnd && r.message == WM_SETCURSOR)
                return r.lParam;
        return std::nullopt;
    }

    // The answer to give per window. A window with no entry gives the default one, which is
    // HTCLIENT for a point inside it.
    std::map<HWND, LRESULT> answers_;
    HWND back_ = 0;
    HWND front_ = 0;
    HWND upper_ = 0;
    HWND lower_ = 0;
};

// One arrangement of answers and its outcome. With target -1 the message and its two parameters
// are not looked at, since no press may arrive.
struct HitCase {
    const char* what;
    std::map<int, LRESULT> answers;  // by window: 0 back, 1 front, 2 upper, 3 lower
    std::vector<int> asked;
    int target;  // -1: nobody
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

TEST_F(HitTestingTest, TheDeepestWindowThatClaimsThePointTakesTheInput)
{
    // Client coordinates are this point less the window's corner on the screen. The upper child
    // starts at (110, 60) and sees (10, 5), the lower at (105, 55) and sees (15, 10), the front
    // popup at (100, 50) and sees (20, 15), and the back one at (0, 0) sees (120, 65). Non-client
    // presses keep (120, 65) for every window.
    const POINT pt{120, 65};  // over both children, the front popup and the back one
    const HitCase cases[] = {
        {"the upper child claims it", {}, {2}, 2, WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(10, 5)},
        {"a transparent child leaves it to its sibling below", {{2, HTTRANSPARENT}}, {2, 3}, 3, WM_LBUTTONDOWN,
         MK_LBUTTON, MAKELONG(15, 10)},
        {"transparent children leave it to their parent",
         {{2, HTTRANSPARENT}, {3, HTTRANSPARENT}},
         {2, 3, 1},
         1,
         WM_LBUTTONDOWN,
         MK_LBUTTON,
         MAKELONG(20, 15)},
        {"a transparent popup leaves it to the one below",
         {{1, HTTRANSPARENT}, {2, HTTRANSPARENT}, {3, HTTRANSPARENT}},
         {2, 3, 1, 0},
         0,
         WM_LBUTTONDOWN,
         MK_LBUTTON,
         MAKELONG(120, 65)},
        {"a caption takes a non-client press in screen coordinates",
         {{1, HTCAPTION}, {2, HTTRANSPARENT}, {3, HTTRANSPARENT}},
         {2, 3, 1},
         1,
         WM_NCLBUTTONDOWN,
         HTCAPTION,
         MAKELONG(120, 65)},
        {"nowhere is a non-client press too", {{2, HTNOWHERE}}, {2}, 2, WM_NCLBUTTONDOWN, HTNOWHERE, MAKELONG(120, 65)},
        {"an error is a non-client press too", {{2, HTERROR}}, {2}, 2, WM_NCLBUTTONDOWN, static_cast<WPARAM>(HTERROR),
         MAKELONG(120, 65)},
        {"nobody claims it: the desktop",
         {{0, HTTRANSPARENT}, {1, HTTRANSPARENT}, {2, HTTRANSPARENT}, {3, HTTRANSPARENT}},
         {2, 3, 1, 0},
         -1,
         0,
         0,
         0},
    };
    const HWND windows[] = {back_, front_, upper_, lower_};
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.what);
        answers_.clear();
        SetActiveWindow(front_);  // a press on the back popup brought it to the top
        for (const auto& [index, answer] : c.answers)
            answers_[windows[index]] = answer;
        const auto [asked, press] = PressAt(pt);
        // The whole list is compared, order included: children from the top down, then their
        // parent, then the popup behind. Asking one window too many fails as well.
        std::vector<HWND> expected_asked;
        for (int index : c.asked)
            expected_asked.push_back(windows[index]);
        EXPECT_EQ(asked, expected_asked);
        if (c.target < 0) {
            EXPECT_FALSE(press.has_value());
            continue;
        }
        ASSERT_TRUE(press.has_value());
        const HWND target = windows[c.target];
        EXPECT_EQ(press->hwnd, target);
        EXPECT_EQ(press->message, c.message);
        EXPECT_EQ(press->wParam, c.wParam);
        EXPECT_EQ(press->lParam, c.lParam);
        // A client press carries button flags in wParam, so its hit code has to be named here. A
        // non-client press carries the code itself. The cast to WORD keeps the low 16 bits, so the
        // negative HTERROR fits the low half of the cursor query.
        const WORD code = c.message == WM_LBUTTONDOWN ? HTCLIENT : c.wParam;
        EXPECT_EQ(CursorQuery(target), MAKELONG(code, WM_LBUTTONDOWN));
        // A press on a child activates the popup it belongs to, so the back popup is active only
        // when it was the target itself.
        EXPECT_EQ(GetActiveWindow(), c.target == 0 ? back_ : front_);
    }
}

TEST_F(HitTestingTest, ADisabledChildGivesThePointToItsParentNotToTheSiblingBelow)
{
    // Unlike a child answering HTTRANSPARENT, a disabled one is not asked at all, and the sibling
    // lying under it is passed over too: the front popup is the only window questioned.
    EnableWindow(upper_, FALSE);
    const auto [asked, press] = PressAt({120, 65});
    EXPECT_EQ(asked, std::vector<HWND>{front_});
    ASSERT_TRUE(press.has_value());
    EXPECT_EQ(press->hwnd, front_);
    EXPECT_EQ(press->message, WM_LBUTTONDOWN);
}

TEST_F(HitTestingTest, NonClientMovesAndDoubleClicksComeWithoutTheClassAsking)
{
    answers_[upper_] = HTCAPTION;
    InjectMouseMove(120, 65);
    // Two presses 100 ms apart at one place. The window's class did not ask for double clicks, and
    // the second press must still come as WM_NCLBUTTONDBLCLK, because that style governs client
    // clicks only.
    for (int press = 0; press < 2; ++press) {
        InjectMouseButton(MouseButton::Left, true);
        InjectMouseButton(MouseButton::Left, false);
        host_.Advance(100);
    }
    std::vector<std::pair<UINT, WPARAM>> got;
    for (const MSG& msg : Pump())
        if (msg.hwnd == upper_)
            got.emplace_back(msg.message, msg.wParam);
    EXPECT_EQ(got, (std::vector<std::pair<UINT, WPARAM>>{{WM_NCMOUSEMOVE, HTCAPTION},
                                                         {WM_NCLBUTTONDOWN, HTCAPTION},
                                                         {WM_NCLBUTTONUP, HTCAPTION},
                                                         {WM_NCLBUTTONDBLCLK, HTCAPTION},
                                                         {WM_NCLBUTTONUP, HTCAPTION}}));

    // Captured input is the capture window's client input, asked of nobody.
    SetCapture(upper_);
    ClearLog();
    InjectMouseMove(10, 10);
    // The empty log is read before Pump and shows that neither WM_NCHITTEST nor WM_SETCURSOR was
    // sent, although answers_ still names this window a caption.
    EXPECT_TRUE(MessagesOf(upper_).empty());
    const std::vector<MSG> queued = Pump();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].message, WM_MOUSEMOVE);
    // The child's corner is at (110, 60), so the pointer at (10, 10) is at (-100, -50). Each half
    // is a signed 16-bit number, and reading it unsigned would turn -100 into 65436.
    EXPECT_EQ(queued[0].lParam, MAKELONG(-100, -50));
    ReleaseCapture();
}

}  // namespace
