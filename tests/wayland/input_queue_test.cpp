// What the Wayland host queues for the platform: the serials of the presses handed on, which the
// compositor's move and popups answer, and the active window going from one of ours to another
// heard as one change.
#include "user/user_fixture.h"
#include "win16/host/wayland/input_queue.h"

namespace {

using win16::host::InputQueue;
using win16::host::MouseButton;
using WaylandInputQueue = UserTest;

TEST_F(WaylandInputQueue, ThePressesHandedOnGiveTheirSerials)
{
    InputQueue queue;
    queue.Button(MouseButton::Left, true, 7);
    queue.Button(MouseButton::Left, false, 8);
    queue.Key(VK_SPACE, true, ' ', 9);
    EXPECT_EQ(queue.LastButtonPress(), 0u) << "nothing handed on yet";
    EXPECT_TRUE(queue.DeliverOne());
    EXPECT_EQ(queue.LastButtonPress(), 7u);
    EXPECT_TRUE(queue.DeliverOne());
    EXPECT_EQ(queue.LastPress(), 7u) << "a release is no press";
    EXPECT_TRUE(queue.DeliverOne());
    EXPECT_EQ(queue.LastPress(), 9u);
    EXPECT_EQ(queue.LastButtonPress(), 7u);
    EXPECT_FALSE(queue.DeliverOne());
}

TEST_F(WaylandInputQueue, TheActiveWindowGoingFromOneOfOursToAnotherIsOneChange)
{
    const HWND settings = Popup({10, 10, 150, 100});
    const HWND other = Popup({160, 10, 300, 100});
    ASSERT_EQ(GetActiveWindow(), other);
    ClearLog();
    InputQueue queue;
    queue.Focus(0);
    queue.Focus(settings);
    EXPECT_TRUE(queue.DeliverOne());
    EXPECT_TRUE(queue.Empty());
    EXPECT_EQ(GetActiveWindow(), settings);
    for (const HWND hwnd : {settings, other}) {
        const std::vector<UINT> told = MessagesOf(hwnd);
        EXPECT_EQ(std::find(told.begin(), told.end(), WM_ACTIVATEAPP), told.end()) << "the program never lost it";
    }

    queue.Focus(0);
    EXPECT_TRUE(queue.DeliverOne());
    EXPECT_EQ(GetActiveWindow(), 0);
}

}  // namespace
