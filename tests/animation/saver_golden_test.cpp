// A headless run with a fixed seed and screen size, compared with a reviewed picture by decoded pixels.
#include <gtest/gtest.h>

#include "saver_fixture.h"
#include "support/reference_picture.h"

namespace animation_test {
namespace {

// A two-tone checker, so that what the figures leave transparent shows.
win16::Surface CheckerDesktop(int width, int height)
{
    win16::Surface surface = FilledSurface(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            surface.pixels[static_cast<size_t>(y) * width + x] =
                ((x / 8 + y / 8) % 2) ? RGB(0, 128, 128) : RGB(0, 96, 96);
    return surface;
}

class SaverGoldenTest : public SaverTest {};

TEST_F(SaverGoldenTest, FourCyclesOverTheDesktop)
{
    // Seed 64 puts the first figure in the open, the second at the bottom edge, the fourth over
    // the first; the run ends as the fifth has risen, at the bottom edge.
    StartSaverPlatform(160, 120, 0x20040);
    win16::gdi::PaintScreen(CheckerDesktop(160, 120));
    WriteSettings("Speed=1\r\nClear=0\r\n");
    // The first paint takes step 1; each 55 ms tick one more: 4 cycles and 4 steps in all.
    host_.end_ms = host_.now_ms + (4 * 9 + 4 - 1) * 55;
    const HWND hwnd = CreateSaver();
    ASSERT_NE(hwnd, 0);

    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    ASSERT_TRUE(win16::host::EndOfRun().has_value()) << "the saver ended by itself";

    EXPECT_EQ(g_saver.wFrameCounter, 4);
    tobr::testing::ExpectMatchesReference(win16::gdi::Screen(), "tests/animation/golden/four_cycles_160x120.png");
    DestroyWindow(hwnd);
}

}  // namespace
}  // namespace animation_test
