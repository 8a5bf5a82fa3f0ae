/*
 * Injects keyboard and mouse events and checks what GetKeyState answers while each resulting
 * message is being handled. The state is meant to follow the messages as they are taken from the
 * queue, not the moment of injection. The fixture opens a focused popup and has the recorder's
 * reply store every input message in seen_ together with the keys then down. Tests queue their
 * input first, pump afterwards, and compare seen_ with the expected list.
 */
#include <functional>
#include <ostream>
#include <string>

#include "user_fixture.h"
#include "win16/user/hooks.h"
#include "win16/host/input.h"
#include "win16/user/user_testing.h"

namespace {

using win16::host::InjectKey;
using win16::host::InjectMouseButton;
using win16::host::InjectMouseMove;
using win16::host::MouseButton;

// Bits, so that combinations fit in one int: Ctrl with the left button is 2 | 8 = 10, which a
// failure prints as 0xa.
enum Down : int { kNone = 0, kShift = 1, kCtrl = 2, kAlt = 4, kLeftButton = 8 };

int KeysDownNow()
{
    // GetKeyState sets the high bit of its signed result while a key is down, so a held key reads
    // as negative. The low toggle bit does not affect the sign.
    int down = kNone;
    if (GetKeyState(VK_SHIFT) < 0)
        down |= kShift;
    if (GetKeyState(VK_CONTROL) < 0)
        down |= kCtrl;
    if (GetKeyState(VK_MENU) < 0)
        down |= kAlt;
    if (GetKeyState(VK_LBUTTON) < 0)
        down |= kLeftButton;
    return down;
}

// An input message as its window procedure handled it, with what GetKeyState said meanwhile.
struct Seen {
    UINT message;
    WPARAM wParam;
    int down;

    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s)
{
    return out << "{0x" << std::hex << s.message << ", 0x" << s.wParam << ", down 0x" << s.down << std::dec << "}";
}

bool IsInput(UINT message)
{
    // The key range also takes in WM_CHAR and the WM_SYS key messages, which the expected lists
    // rely on.
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}

class KeyStateTest : public UserTest {
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        hwnd_ = Popup({0, 0, 100, 100});
        // Keys go to the window with the focus, so without it the key tests would record nothing.
        ASSERT_EQ(GetFocus(), hwnd_);
        // Drains what opening the popup queued before the reply is installed, so none of it lands
        // in seen_.
        Pump();
        TheRecorder().reply = [this](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            if (IsInput(message)) {
                // Stored before on_input_ runs, so a callback that destroys the window cannot
                // alter the entry for the message it reacts to.
                seen_.push_back(Seen{message, wParam, KeysDownNow()});
                if (on_input_)
                    on_input_(message, wParam);
            }
            return std::nullopt;
        };
    }

    HWND hwnd_ = 0;
    std::vector<Seen> seen_;
    std::function<void(UINT, WPARAM)> on_input_;
};

// The character stays 0 for keys that type nothing, such as Shift.
void Key(WORD vk, bool down, BYTE character = 0) { InjectKey(vk, down, character); }

struct QueuedCase {
    const char* what;
    std::function<void()> queue;
    std::vector<Seen> seen;
};

TEST_F(KeyStateTest, EachMessageSeesTheKeysAsTheyWereWhenItWasQueued)
{
    const QueuedCase cases[] = {
        {"Shift+Tab",
         [] {
             Key(VK_SHIFT, true);
             Key(VK_TAB, true, '\t');
             Key(VK_TAB, false, '\t');
             Key(VK_SHIFT, false);
         },
         {{WM_KEYDOWN, VK_SHIFT, kShift},
          {WM_KEYDOWN, VK_TAB, kShift},
          {WM_CHAR, '\t', kShift},
          {WM_KEYUP, VK_TAB, kShift},
          {WM_KEYUP, VK_SHIFT, kNone}}},
        {"Ctrl+click",
         [] {
             Key(VK_CONTROL, true);
             // Puts the pointer inside the popup, which covers (0, 0) to (100, 100), so that the
             // click goes there.
             InjectMouseMove(10, 10);
             InjectMouseButton(MouseButton::Left, true);
             InjectMouseButton(MouseButton::Left, false);
             Key(VK_CONTROL, false);
         },
         {{WM_KEYDOWN, VK_CONTROL, kCtrl},
          {WM_MOUSEMOVE, MK_CONTROL, kCtrl},
          {WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, kCtrl | kLeftButton},
          {WM_LBUTTONUP, MK_CONTROL, kCtrl},
          {WM_KEYUP, VK_CONTROL, kNone}}},
        {"Alt+S",
         [] {
             // While Alt is held, keys arrive as the WM_SYS variants. The release of Alt is one as
             // well, although the state already shows Alt up by then.
             Key(VK_MENU, true);
             Key('S', true, 's');
             Key('S', false, 's');
             Key(VK_MENU, false);
         },
         {{WM_SYSKEYDOWN, VK_MENU, kAlt},
          {WM_SYSKEYDOWN, 'S', kAlt},
          {WM_SYSCHAR, 's', kAlt},
          {WM_SYSKEYUP, 'S', kAlt},
          {WM_SYSKEYUP, VK_MENU, kNone}}},
    };
    for (const QueuedCase& c : cases) {
        SCOPED_TRACE(c.what);
        seen_.clear();
        c.queue();
        // The whole sequence is queued by now, yet the state must not have moved.
        EXPECT_EQ(KeysDownNow(), kNone) << "nothing read yet";
        Pump();
        EXPECT_EQ(seen_, c.seen);
    }
}

DWORD EatShift(INT code, WPARAM, LPMSG msg)
{
    // A nonzero result tells the caller that the hook consumed the message. Negative codes are not
    // for the hook to handle, so it returns 0.
    return code >= 0 && msg->wParam == VK_SHIFT && (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP) ? 1 : 0;
}

TEST_F(KeyStateTest, OnlyRemovingAMessageMovesTheStateEvenWhenAHookConsumesIt)
{
    Key(VK_SHIFT, true);
    Key(VK_TAB, true, '\t');
    Key(VK_SHIFT, false);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE));
    EXPECT_GE(GetKeyState(VK_SHIFT), 0) << "looked at, not taken";

    // A loop as dialogs run it, with a hook that eats Shift's own messages.
    SetWindowsHook(WH_MSGFILTER, EatShift);
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        // A consumed message is neither translated nor dispatched and so never reaches seen_.
        // PeekMessage has already removed it, though, which is why Tab still sees Shift down.
        if (win16::user::CallMessageFilter(&msg, MSGF_DIALOGBOX))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    UnhookWindowsHook(WH_MSGFILTER, EatShift);
    EXPECT_EQ(seen_, (std::vector<Seen>{{WM_KEYDOWN, VK_TAB, kShift}, {WM_CHAR, '\t', kShift}}));
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    // The low bit flips on each press, and Shift was pressed once.
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 1, 1) << "toggled by the press";
}

TEST_F(KeyStateTest, ReleasesThatReachNoWindowStillComeUpInTheirTurn)
{
    // Queued for a window that goes away while it handles Tab.
    on_input_ = [this](UINT message, WPARAM wParam) {
        // The Tab and Shift releases are still queued at this point and lose their target.
        if (message == WM_KEYDOWN && wParam == VK_TAB)
            DestroyWindow(hwnd_);
    };
    Key(VK_SHIFT, true);
    Key(VK_TAB, true, '\t');
    Key(VK_TAB, false, '\t');
    Key(VK_SHIFT, false);
    Pump();
    ASSERT_FALSE(IsWindow(hwnd_));
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    EXPECT_GE(GetKeyState(VK_TAB), 0);
    EXPECT_EQ(win16::user::testing::QueuedMessageCount(), 0u);

    // Released and read while the window that had the press is disabled: the key after it sees
    // Shift up.
    on_input_ = nullptr;
    const HWND other = Popup({0, 0, 100, 100});
    Pump();
    seen_.clear();
    Key(VK_SHIFT, true);
    Pump();
    EnableWindow(other, FALSE);
    // Its window is disabled when this release is read, so seen_ gets no WM_KEYUP, but the state
    // must still change.
    Key(VK_SHIFT, false);
    Pump();
    EnableWindow(other, TRUE);
    SetFocus(other);
    Key('A', true, 'a');
    Pump();
    EXPECT_EQ(seen_,
              (std::vector<Seen>{{WM_KEYDOWN, VK_SHIFT, kShift}, {WM_KEYDOWN, 'A', kNone}, {WM_CHAR, 'a', kNone}}));
}

}  // namespace
