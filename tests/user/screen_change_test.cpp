// A screen that changes under the running module: the framebuffer keeps what fits, windows that
// covered the screen cover the new one, and dialogs stay wholly on one monitor.
#include "user_fixture.h"
#include "win16/gdi/screen.h"
#include "win16/host/display.h"
#include "win16/user/monitors.h"

namespace {

struct Placement {
    const char* what;
    RECT window;
    RECT kept;
};

// Two monitors side by side on the 320 x 200 screen; the right one is the primary.
const Placement kPlacements[] = {
    {"mostly on the left", {100, 50, 200, 100}, {60, 50, 160, 100}},
    {"mostly on the right", {140, 50, 240, 100}, {160, 50, 260, 100}},
    {"half and half: the primary", {110, 50, 210, 100}, {160, 50, 260, 100}},
    {"off the screen: the primary", {400, 250, 450, 300}, {270, 150, 320, 200}},
    {"wholly on one already", {10, 10, 60, 60}, {10, 10, 60, 60}},
    {"wider than its monitor keeps its left edge there", {0, 0, 200, 100}, {0, 0, 200, 100}},
};

class ScreenChangeTest : public UserTest {};

TEST_F(ScreenChangeTest, AWindowIsMovedOntoTheMonitorHoldingMostOfIt)
{
    win16::host::SetMonitors({RECT{0, 0, 160, 200}, RECT{160, 0, 320, 200}}, 1);
    for (const Placement& p : kPlacements) {
        const RECT kept = win16::user::KeptOnOneMonitor(p.window);
        EXPECT_EQ(kept.left, p.kept.left) << p.what;
        EXPECT_EQ(kept.top, p.kept.top) << p.what;
        EXPECT_EQ(kept.right, p.kept.right) << p.what;
        EXPECT_EQ(kept.bottom, p.kept.bottom) << p.what;
    }
}

TEST_F(ScreenChangeTest, AGrownScreenKeepsItsPixelsAndTheFullScreenWindowFollows)
{
    const HWND full = Popup({0, 0, kScreenWidth, kScreenHeight});
    const HWND small = Popup({10, 10, 50, 50});
    Pump();
    HDC hdc = GetDC(full);
    SetPixel(hdc, 300, 190, RGB(255, 0, 0));
    ReleaseDC(full, hdc);
    ClearLog();

    win16::host::ResizeScreen(400, 300);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 400);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 300);
    RECT r{};
    GetWindowRect(full, &r);
    EXPECT_EQ(r.right, 400);
    EXPECT_EQ(r.bottom, 300);
    GetWindowRect(small, &r);
    EXPECT_EQ(r.right, 50) << "a window that did not cover the screen stays as it was";
    const std::vector<UINT> heard = MessagesOf(full);
    EXPECT_NE(std::find(heard.begin(), heard.end(), WM_SIZE), heard.end());
    EXPECT_EQ(win16::gdi::Screen().At(300, 190) & 0xFFFFFF, RGB(255, 0, 0));
    EXPECT_EQ(win16::gdi::Screen().At(399, 299) & 0xFFFFFF, RGB(0, 0, 0)) << "the new area is black";
}

}  // namespace
