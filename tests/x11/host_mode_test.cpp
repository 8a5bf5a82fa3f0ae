// The X11 host shows a run the way its mode says, whatever the windows' geometry: a saver holds
// the keyboard with any window it shows, the settings never do, even with a window over the
// whole screen.
#include "host_on_x.h"

#include <chrono>

#include "polling.h"
#include "win16.h"
#include "win16/user/present.h"

namespace tobr::testing {
namespace {

using namespace std::chrono_literals;

LRESULT PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

struct ModeCase {
    const char* what;
    win16::host::RunMode mode;
    bool whole_screen;  // a topmost popup over the whole screen, else a small captioned window
    bool keyboard_held;
};

TEST_F(HostOnX, TheModeAloneDecidesWhetherTheKeyboardIsHeld)
{
    const ModeCase cases[] = {
        {"the saver over the whole screen", win16::host::RunMode::Saver, true, true},
        {"the saver in a smaller window", win16::host::RunMode::Saver, false, true},
        {"the settings over the whole screen", win16::host::RunMode::Configure, true, false},
        {"the settings in a small window", win16::host::RunMode::Configure, false, false},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartHost(c.mode);
        if (IsSkipped())
            return;
        WNDCLASS wc{};
        wc.lpfnWndProc = PlainProc;
        wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
        wc.lpszClassName = "ModeTest";
        ASSERT_TRUE(RegisterClass(&wc));
        const HWND hwnd =
            c.whole_screen ? CreateWindowEx(WS_EX_TOPMOST, "ModeTest", "", WS_POPUP | WS_VISIBLE, 0, 0,
                                            GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), 0, 0, 0, NULL)
                           : CreateWindow("ModeTest", "Klein", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 100, 100, 200,
                                          120, 0, 0, 0, NULL);
        ASSERT_NE(hwnd, 0);
        UpdateWindow(hwnd);
        win16::user::PresentFrame();
        EXPECT_EQ(KeyboardHeldElsewhere(), c.keyboard_held);
        DestroyWindow(hwnd);
        win16::user::PresentFrame();
        // The release is a request of the host's own connection; the server may read ours first.
        EXPECT_TRUE(Eventually([&] { return !KeyboardHeldElsewhere(); }, 5s)) << "the grabs outlive the window";
        StopHost();
    }
}

}  // namespace
}  // namespace tobr::testing
