// Keys typed ahead: input queued in one go, read while the window procedures move the focus.
#include <functional>
#include <map>
#include <ostream>
#include <vector>

#include "user_fixture.h"
#include "win16/host/input.h"
#include "win16/user/user_testing.h"

namespace {

using win16::host::InjectKey;
using win16::host::InjectMouseButton;
using win16::host::InjectMouseMove;
using win16::host::MouseButton;

// lParam is left out, so messages that differ only in repeat count or pointer position compare
// equal.
struct Got {
    UINT message;
    WPARAM wParam;

    bool operator==(const Got&) const = default;
};

// googletest prints mismatches through this. std::hex sticks to the stream, so std::dec puts the
// base back; WM_KEYDOWN for 'A' comes out as {0x100, 0x41}.
std::ostream& operator<<(std::ostream& out, const Got& g)
{
    return out << "{0x" << std::hex << g.message << ", 0x" << g.wParam << std::dec << "}";
}

bool IsInput(UINT message)
{
    // Both ranges include their ends. The system key messages fall inside the first; focus and
    // paint messages fall outside both and go unrecorded.
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}

// Queues a press and a release without pumping, so a whole row is waiting before a window
// procedure runs. A character of 0 stands for a key that types nothing, and no WM_CHAR is expected
// for it.
void Stroke(WORD vk, BYTE character = 0)
{
    InjectKey(vk, true, character);
    InjectKey(vk, false, character);
}

// A key held down repeats as presses of a key that was down already.
void Hold(WORD vk, BYTE character, int repeats)
{
    // The bound is inclusive because the first pass is the press itself: three repeats queue four
    // presses. The release is left to the caller.
    for (int i = 0; i <= repeats; ++i)
        InjectKey(vk, true, character);
}

// A window with two fields, the focus in the first. Pressing a key in a field does what a form
// would: Tab moves to the other field, Escape takes the focus away (the keyboard then goes to the
// active window), F2 closes the window, F3 disables it, F4 opens another window with the focus in
// it, as a dialog would.
class KeyRoutingTest : public UserTest {
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        got_.clear();
        other_ = 0;
        top_ = Popup({0, 0, 200, 100});
        first_ = Child(top_, 1, {0, 0, 100, 20});
        second_ = Child(top_, 2, {0, 40, 100, 60});
        SetFocus(first_);
        Pump();
        // Installed after Pump, so messages from the setup are not recorded. A message is logged
        // before Act runs, which puts the key that moves the focus under the window that had it.
        // Returning nullopt leaves the answer to the recorder.
        TheRecorder().reply = [this](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            if (IsInput(message))
                got_[hwnd].push_back(Got{message, wParam});
            // Releases do not act, so the Tab release that reaches the second field does not send
            // the focus back.
            if (message == WM_KEYDOWN && (hwnd == first_ || hwnd == second_))
                Act(hwnd, static_cast<WORD>(wParam));
            return std::nullopt;
        };
    }

    void Act(HWND field, WORD key)
    {
        switch (key) {
        case VK_TAB:
            SetFocus(field == first_ ? second_ : first_);
            break;
        case VK_ESCAPE:
            SetFocus(0);
            break;
        case VK_F2:
            // The fields go with their parent, including the one whose procedure is running; their
            // old handles still serve as keys into got_.
            DestroyWindow(top_);
            break;
        case VK_F3:
            // Disables the parent, not the field, which is enough for the keys after it to be
            // dropped.
            EnableWindow(top_, FALSE);
            break;
        case VK_F4:
            // Lies below top_, whose rectangle ends at 100. It is not one of the two fields, so F4
            // pressed in it opens nothing more.
            other_ = Popup({0, 120, 200, 180});
            SetFocus(other_);
            break;
        default:
            break;
        }
    }

    HWND other_ = 0;
    HWND top_ = 0;
    HWND first_ = 0;
    HWND second_ = 0;
    // Indexing a window that received nothing yields an empty list, which matches an empty
    // expectation. The same holds for got_[0] in rows where other_ was never opened.
    std::map<HWND, std::vector<Got>> got_;
};

struct RoutingCase {
    const char* what;
    std::function<void()> queue;
    std::vector<Got> first;
    std::vector<Got> second;
    std::vector<Got> top;
    bool shift_down_after = false;
    std::vector<Got> other = {};
};

TEST_F(KeyRoutingTest, KeysGoWhereTheFocusIsWhenTheyAreRead)
{
    const RoutingCase cases[] = {
        {"Tab, then letters: the letters reach the next field",
         [] {
             // The character is queued when the press is translated, before the dispatch moves the
             // focus. Press and character therefore stay in the first field, and the release is
             // the first message to reach the second.
             Stroke(VK_TAB, '\t');
             Stroke('A', 'a');
             Stroke('B', 'b');
         },
         {{WM_KEYDOWN, VK_TAB}, {WM_CHAR, '\t'}},
         {{WM_KEYUP, VK_TAB},
          {WM_KEYDOWN, 'A'},
          {WM_CHAR, 'a'},
          {WM_KEYUP, 'A'},
          {WM_KEYDOWN, 'B'},
          {WM_CHAR, 'b'},
          {WM_KEYUP, 'B'}},
         {}},
        {"two Tabs, then a letter: back in the first field",
         [] {
             Stroke(VK_TAB, '\t');
             Stroke(VK_TAB, '\t');
             Stroke('A', 'a');
         },
         {{WM_KEYDOWN, VK_TAB},
          {WM_CHAR, '\t'},
          {WM_KEYUP, VK_TAB},
          {WM_KEYDOWN, 'A'},
          {WM_CHAR, 'a'},
          {WM_KEYUP, 'A'}},
         {{WM_KEYUP, VK_TAB}, {WM_KEYDOWN, VK_TAB}, {WM_CHAR, '\t'}},
         {}},
        {"Tab, then Alt+S: system keys follow the focus too",
         [] {
             Stroke(VK_TAB, '\t');
             InjectKey(VK_MENU, true, 0);
             Stroke('S', 's');
             InjectKey(VK_MENU, false, 0);
         },
         {{WM_KEYDOWN, VK_TAB}, {WM_CHAR, '\t'}},
         {{WM_KEYUP, VK_TAB},
          {WM_SYSKEYDOWN, VK_MENU},
          {WM_SYSKEYDOWN, 'S'},
          {WM_SYSCHAR, 's'},
          {WM_SYSKEYUP, 'S'},
          {WM_SYSKEYUP, VK_MENU}},
         {}},
        {"the focus taken away: the keys after reach the active window",
         [] {
             Stroke(VK_ESCAPE, 0x1B);
             Stroke('A', 'a');
         },
         {{WM_KEYDOWN, VK_ESCAPE}, {WM_CHAR, 0x1B}},
         {},
         {{WM_KEYUP, VK_ESCAPE}, {WM_KEYDOWN, 'A'}, {WM_CHAR, 'a'}, {WM_KEYUP, 'A'}}},
        {"a click between: the mouse goes where the pointer was",
         [] {
             // The point (10, 10) is in the first field, so the click lands there although Tab has
             // moved the focus to the second.
             InjectMouseMove(10, 10);
             Stroke(VK_TAB, '\t');
             InjectMouseButton(MouseButton::Left, true);
             InjectMouseButton(MouseButton::Left, false);
             Stroke('A', 'a');
         },
         {{WM_MOUSEMOVE, 0}, {WM_KEYDOWN, VK_TAB}, {WM_CHAR, '\t'}, {WM_LBUTTONDOWN, MK_LBUTTON}, {WM_LBUTTONUP, 0}},
         {{WM_KEYUP, VK_TAB}, {WM_KEYDOWN, 'A'}, {WM_CHAR, 'a'}, {WM_KEYUP, 'A'}},
         {}},
        {"the window disabled: the keys after are dropped, Shift still goes down",
         [] {
             // F3's own release is dropped too. Shift is never released, so its state shows that a
             // dropped key still updates the key state.
             Stroke(VK_F3);
             InjectKey(VK_SHIFT, true, 0);
             Stroke('A', 'A');
         },
         {{WM_KEYDOWN, VK_F3}},
         {},
         {},
         true},
        {"the window closed: the keys after are dropped, Shift still goes down",
         [] {
             Stroke(VK_F2);
             InjectKey(VK_SHIFT, true, 0);
             Stroke('A', 'A');
         },
         {{WM_KEYDOWN, VK_F2}},
         {},
         {},
         true},
        {"F4 held takes the focus to the other window: its repeats stay out, its release and the next key go in",
         [] {
             // Four presses are queued. The first opens the window; the other three belong to a
             // key that was down before it got the focus, so its list starts with the release.
             Hold(VK_F4, 0, 3);
             InjectKey(VK_F4, false, 0);
             Stroke('A', 'a');
         },
         {{WM_KEYDOWN, VK_F4}},
         {},
         {},
         false,
         {{WM_KEYUP, VK_F4}, {WM_KEYDOWN, 'A'}, {WM_CHAR, 'a'}, {WM_KEYUP, 'A'}}},
        {"F4 pressed again after its release: the other window has it, repeats and all",
         [] {
             Stroke(VK_F4);
             Hold(VK_F4, 0, 1);
         },
         {{WM_KEYDOWN, VK_F4}},
         {},
         {},
         false,
         {{WM_KEYUP, VK_F4}, {WM_KEYDOWN, VK_F4}, {WM_KEYDOWN, VK_F4}}},
        {"Tab held: its repeats go on through the fields of the same window",
         [] {
             // Three presses: the first field moves the focus to the second, the second moves it
             // back, the first moves it on again, and the release ends in the second.
             Hold(VK_TAB, '\t', 2);
             InjectKey(VK_TAB, false, '\t');
         },
         {{WM_KEYDOWN, VK_TAB}, {WM_CHAR, '\t'}, {WM_KEYDOWN, VK_TAB}, {WM_CHAR, '\t'}},
         {{WM_KEYDOWN, VK_TAB}, {WM_CHAR, '\t'}, {WM_KEYUP, VK_TAB}},
         {}},
    };
    ForEachRow(cases, [&](const RoutingCase& c) {
        SCOPED_TRACE(c.what);
        c.queue();
        Pump();
        EXPECT_EQ(got_[first_], c.first);
        EXPECT_EQ(got_[second_], c.second);
        EXPECT_EQ(got_[top_], c.top);
        EXPECT_EQ(got_[other_], c.other);
        EXPECT_EQ(GetKeyState(VK_SHIFT) < 0, c.shift_down_after);
        // Dropped keys must be gone from the queue, not left waiting in it.
        EXPECT_EQ(win16::user::testing::QueuedMessageCount(), 0u);
    });
}

TEST_F(KeyRoutingTest, AKeyIsAddressedWhenTakenNotWhenLookedAt)
{
    InjectKey('A', true, 'a');
    MSG msg{};
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.hwnd, first_);
    EXPECT_FALSE(PeekMessage(&msg, second_, 0, 0, PM_NOREMOVE));
    SetFocus(second_);
    EXPECT_FALSE(PeekMessage(&msg, first_, 0, 0, PM_REMOVE)) << "no longer the first field's";
    ASSERT_TRUE(PeekMessage(&msg, second_, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>('A'));

    // While the keyboard reaches no window, looking at the queue or taking other messages keeps
    // the key for later.
    EnableWindow(top_, FALSE);
    InjectKey('B', true, 'b');
    // Neither of these calls removes a key, unlike Pump in the disabled-window row, which discards
    // it.
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE));
    EXPECT_FALSE(PeekMessage(&msg, 0, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE));
    EnableWindow(top_, TRUE);
    // 'B' was injected after the focus had moved to the second field, yet it comes out for the
    // first, which has the focus when it is taken.
    SetFocus(first_);
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, first_);
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>('B'));
}

}  // namespace
