// A screen that changes under the running module: the framebuffer keeps what fits, windows that
// covered the screen cover the new one, and dialogs stay wholly on one monitor.
#include "user_fixture.h"
#include "win16/gdi/screen.h"
#include "win16/host/display.h"
#include "win16/user/dialogs/dialog_window.h"
#include "win16/user/monitors.h"

namespace {

struct Placement {
    const char* what;
    RECT window;
    RECT placed;  // where a window being placed goes
    RECT moved;   // where a shown one goes
};

// Two monitors side by side on the 320 x 200 screen; the right one is the primary.
const Placement kPlacements[] = {
    {"mostly on the left", {100, 50, 200, 100}, {30, 75, 130, 125}, {60, 50, 160, 100}},
    {"mostly on the right", {140, 50, 240, 100}, {190, 75, 290, 125}, {160, 50, 260, 100}},
    {"half and half: the primary", {110, 50, 210, 100}, {190, 75, 290, 125}, {160, 50, 260, 100}},
    {"off the screen: the primary", {400, 250, 450, 300}, {215, 75, 265, 125}, {215, 75, 265, 125}},
    {"wholly on one already", {10, 10, 60, 60}, {10, 10, 60, 60}, {10, 10, 60, 60}},
    {"past the outer edge slides in", {-20, 50, 80, 100}, {0, 50, 100, 100}, {0, 50, 100, 100}},
    {"wider than its monitor keeps its left edge there", {0, 0, 200, 100}, {0, 50, 200, 150}, {0, 0, 200, 100}},
};

class ScreenChangeTest : public UserTest {};

void ExpectRect(const RECT& seen, const RECT& wanted, const std::string& what)
{
    EXPECT_EQ(seen.left, wanted.left) << what;
    EXPECT_EQ(seen.top, wanted.top) << what;
    EXPECT_EQ(seen.right, wanted.right) << what;
    EXPECT_EQ(seen.bottom, wanted.bottom) << what;
}

TEST_F(ScreenChangeTest, AWindowIsMovedOntoTheMonitorHoldingMostOfIt)
{
    win16::host::SetMonitors({RECT{0, 0, 160, 200}, RECT{160, 0, 320, 200}}, 1);
    for (const Placement& p : kPlacements) {
        ExpectRect(win16::user::KeptOnOneMonitor(p.window, false), p.placed, std::string(p.what) + ", placed");
        ExpectRect(win16::user::KeptOnOneMonitor(p.window, true), p.moved, std::string(p.what) + ", moved");
    }
}

// A dialog on the right monitor when that one goes, told as X tells it: the screen shrinks, then
// the monitors left are reported (one, or none: the whole screen).
TEST_F(ScreenChangeTest, ADialogOnAMonitorThatGoesMovesOntoARemainingOne)
{
    for (const bool listed : {true, false}) {
        SCOPED_TRACE(listed ? "one monitor listed" : "no list");
        win16::host::ResizeScreen(kScreenWidth, kScreenHeight);
        win16::host::SetMonitors({RECT{0, 0, 160, 200}, RECT{160, 0, 320, 200}}, 0);
        const HWND dialog = Popup({200, 40, 300, 90}, WS_VISIBLE, 0, 0, win16::user::kDialogClassName);
        win16::host::ResizeScreen(160, 200);
        win16::host::SetMonitors(listed ? std::vector<RECT>{RECT{0, 0, 160, 200}} : std::vector<RECT>{}, 0);
        RECT r{};
        GetWindowRect(dialog, &r);
        ExpectRect(r, RECT{30, 75, 130, 125}, "centred on the one left");
        DestroyWindow(dialog);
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
