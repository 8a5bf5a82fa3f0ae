// A headless run with a fixed seed and screen size, compared with a reviewed picture by decoded pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "saver_fixture.h"
#include "win16/host/headless/png_file.h"

namespace animation_test {
namespace {

const std::string kGoldenDir = std::string(TOBR_SOURCE_DIR) + "/tests/animation/golden";

// A two-tone checker, so that what the figures leave transparent shows.
win16::gdi::Surface CheckerDesktop(int width, int height)
{
    win16::gdi::Surface surface = FilledSurface(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            surface.pixels[static_cast<size_t>(y) * width + x] =
                ((x / 8 + y / 8) % 2) ? RGB(0, 128, 128) : RGB(0, 96, 96);
    return surface;
}

// The reference is missing: a candidate is written in its place for a person to review. The
// pixels differ: NAME-ACTUAL.png is written beside it.
void ExpectScreenMatchesGolden(const std::string& name)
{
    const win16::gdi::Surface& screen = win16::gdi::Screen();
    const std::string golden = kGoldenDir + "/" + name + ".png";
    if (!std::filesystem::exists(golden)) {
        win16::host::WritePng(screen, golden);
        ADD_FAILURE() << "no reference picture; wrote a candidate to " << golden << " for review";
        return;
    }
    const win16::gdi::Surface expected = win16::host::ReadPng(golden);
    const bool same = expected.width == screen.width && expected.height == screen.height &&
                      expected.pixels == screen.pixels;
    if (!same) {
        const std::string actual = kGoldenDir + "/" + name + "-ACTUAL.png";
        win16::host::WritePng(screen, actual);
        ADD_FAILURE() << "the screen differs from " << golden << "; it is in " << actual;
    }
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
    try {
        while (GetMessage(&msg, 0, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        FAIL() << "the saver ended by itself";
    } catch (const win16::host::RunEnded&) {
    }

    EXPECT_EQ(g_saver.wFrameCounter, 4);
    ExpectScreenMatchesGolden("four_cycles_160x120");
    DestroyWindow(hwnd);
}

}  // namespace
}  // namespace animation_test
