// The saver window's cycle: the frames in their order, the spots, the pacing by Speed, erase-driven
// steps, and what creation and destruction acquire and release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "saver_fixture.h"
#include "win16/gdi/screen.h"
#include "win16/user/user_testing.h"

namespace animation_test {
namespace {

bool IsEmpty(const RECT& rc)
{
    return rc.right <= rc.left || rc.bottom <= rc.top;
}

class SaverCycleTest : public SaverTest {
protected:
    // Which frame the screen shows at the spot, drawn over black: a letter, '-' for nothing drawn,
    // '?' for a picture that is no frame.
    char FrameOnScreenAt(POINT spot, const std::vector<FramePicture>& frames)
    {
        const win16::Surface& screen = win16::gdi::Screen();
        for (int i = 0; i < 6; ++i) {
            const FramePicture& frame = frames[i];
            if (frame.pixels.empty())
                continue;
            bool same = true;
            for (int y = 0; y < frame.height && same; ++y)
                for (int x = 0; x < frame.width && same; ++x) {
                    const int sx = spot.x + x;
                    const int sy = spot.y + y;
                    if (sx >= screen.width || sy >= screen.height)
                        continue;
                    const COLORREF want = frame.At(x, y) == kKey ? RGB(0, 0, 0) : frame.At(x, y);
                    same = screen.At(sx, sy) == want;
                }
            if (same)
                return kFrameLetters[i];
        }
        return '?';
    }

    // One step at a time over a black screen: the letters of the frames drawn, '-' for none.
    std::string WatchSteps(HWND hwnd, int steps, std::vector<POINT>* spots = nullptr)
    {
        const std::vector<FramePicture> frames = LoadFramePictures();
        const win16::Surface black = FilledSurface(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), 0);
        std::string seen;
        for (int i = 0; i < steps; ++i) {
            win16::gdi::PaintScreen(black);
            win16::gdi::TakeScreenDamage();
            const INT wBefore = g_saver.wFrameCounter;
            Tick(hwnd);
            if (spots != nullptr && (wBefore == 0 || wBefore > 8))
                spots->push_back(g_saver.ptSpot);
            seen += IsEmpty(win16::gdi::TakeScreenDamage()) ? '-' : FrameOnScreenAt(g_saver.ptSpot, frames);
        }
        return seen;
    }
};

TEST_F(SaverCycleTest, ShowsTheMoundTheRisingCreatureTwoBlinksAndARestThenMovesOn)
{
    // The clock's low 16 bits seed the generator: 0x10001 seeds it with 1, whose first values are
    // 41, 18467, 6334, 26500, 19169, 15724.
    StartSaverPlatform(640, 480, 0x10001);
    const HWND hwnd = CreateSaver();
    ASSERT_NE(hwnd, 0);

    std::vector<POINT> spots;
    EXPECT_EQ(WatchSteps(hwnd, 27, &spots), "DCBAFAFA-DCBAFAFA-DCBAFAFA-");

    // x is drawn before y: the first spot is (41 % 640, 18467 % 480), not (18467 % 640, 41 % 480).
    ASSERT_EQ(spots.size(), 3u);
    EXPECT_EQ(spots[0].x, 41);
    EXPECT_EQ(spots[0].y, 227);
    EXPECT_EQ(spots[1].x, 6334 % 640);
    EXPECT_EQ(spots[1].y, 26500 % 480);
    EXPECT_EQ(spots[2].x, 19169 % 640);
    EXPECT_EQ(spots[2].y, 15724 % 480);
    DestroyWindow(hwnd);
}

TEST_F(SaverCycleTest, AFrameThatFailedToLoadLeavesItsStepsBlankAndTheCycleKeepsItsPace)
{
    // The module's resources without frame D, as if it could not be loaded.
    std::vector<win16::ResourceEntry> entries;
    for (uint16_t i = 0; i < kTobrModuleImage.resourceCount; ++i) {
        const win16::ResourceEntry& entry = kTobrModuleImage.resources[i];
        if (!(entry.type == win16::ResourceType::Bitmap && entry.name != nullptr && std::string(entry.name) == "TOBRD"))
            entries.push_back(entry);
    }
    const win16::ModuleImage image{kTobrModuleImage.definition, entries.data(), (uint16_t)entries.size()};
    StartSaverPlatform(640, 480, 0x10001, image);
    const size_t objects = win16::gdi::LiveObjectCount();
    const HWND hwnd = CreateSaver();
    ASSERT_NE(hwnd, 0);
    EXPECT_EQ(g_saver.frames.hbmFrame[FRAME_D], 0);
    for (int i : {FRAME_A, FRAME_B, FRAME_C, FRAME_E, FRAME_F})
        EXPECT_NE(g_saver.frames.hbmFrame[i], 0);

    EXPECT_EQ(WatchSteps(hwnd, 10), "-CBAFAFA--");

    DestroyWindow(hwnd);
    EXPECT_EQ(win16::gdi::LiveObjectCount(), objects);
}

struct PacingCase {
    const char* speed;
    int ticks_per_step;  // 0: never steps
};

TEST_F(SaverCycleTest, SpeedSetsHowManyTicksMakeAStep)
{
    // The accumulator holds 10 n modulo 2^16 read as a signed value. Up to 32759 a step comes at
    // tick Speed / 10 + 1. Above that the sum wraps negative first, and after the wrap it only meets
    // even values, reaching 32764 at tick 9830 and 32766 at tick 29491; no value passes 32766.
    const PacingCase cases[] = {
        {"1", 1},          {"0", 1},          {"9", 1},         {"10", 2},        {"19", 2},
        {"1000", 101},     {"32759", 3276},   {"32760", 9830},  {"32763", 9830},  {"32764", 29491},
        {"32765", 29491},  {"32766", 0},      {"32767", 0},
    };
    for (const PacingCase& c : cases) {
        SCOPED_TRACE(std::string("Speed=") + c.speed);
        StartSaverPlatform(160, 120);
        WriteSettings(std::string("Speed=") + c.speed + "\r\n");
        const HWND hwnd = CreateSaver();
        ASSERT_NE(hwnd, 0);

        // Two steps, so that the accumulator is seen to start again from 0 after each.
        const int limit = 1 << 16;
        std::vector<int> step_ticks;
        for (int tick = 1; tick <= limit && step_ticks.size() < 2; ++tick) {
            const INT wBefore = g_saver.wFrameCounter;
            Tick(hwnd);
            if (g_saver.wFrameCounter != wBefore)
                step_ticks.push_back(tick);
        }
        if (c.ticks_per_step == 0) {
            EXPECT_TRUE(step_ticks.empty());
        } else {
            ASSERT_EQ(step_ticks.size(), 2u);
            EXPECT_EQ(step_ticks[0], c.ticks_per_step);
            EXPECT_EQ(step_ticks[1], 2 * c.ticks_per_step);
        }
        DestroyWindow(hwnd);
    }
}

TEST_F(SaverCycleTest, WithClearOffTheFirstPaintShowsTheMoundOverTheDesktopAndEachEraseSteps)
{
    // Seed 64: the first spot is (87, 49), where the whole frame is on the screen.
    StartSaverPlatform(160, 120, 0x10040);
    const win16::Surface desktop = FilledSurface(160, 120, RGB(0, 128, 128));
    win16::gdi::PaintScreen(desktop);
    WriteSettings("Clear=0\r\n");
    const HWND hwnd = CreateSaver();
    ASSERT_NE(hwnd, 0);

    DispatchWaiting();

    EXPECT_EQ(g_saver.wFrameCounter, 1);
    const win16::Surface& screen = win16::gdi::Screen();
    const FramePicture mound = LoadFramePictures()[FRAME_D];
    int drawn = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x) {
            const int fx = x - g_saver.ptSpot.x;
            const int fy = y - g_saver.ptSpot.y;
            const bool inFrame = fx >= 0 && fx < kFrameWidth && fy >= 0 && fy < kFrameHeight;
            const COLORREF want = inFrame && mound.At(fx, fy) != kKey ? mound.At(fx, fy) : RGB(0, 128, 128);
            ASSERT_EQ(screen.At(x, y), want) << x << "," << y;
            drawn += want != RGB(0, 128, 128);
        }
    EXPECT_GT(drawn, 0);

    const HDC hdc = GetDC(hwnd);
    EXPECT_EQ(SendMessage(hwnd, WM_ERASEBKGND, (WPARAM)hdc, 0), 0);
    EXPECT_EQ(SendMessage(hwnd, WM_ERASEBKGND, (WPARAM)hdc, 0), 0);
    EXPECT_EQ(g_saver.wFrameCounter, 3);
    ReleaseDC(hwnd, hdc);
    DestroyWindow(hwnd);
}

TEST_F(SaverCycleTest, WithClearOnTheScreenIsBlackBeforeTheFirstFigureAndErasingDoesNotStep)
{
    StartSaverPlatform(160, 120, 0x10001);
    win16::gdi::PaintScreen(FilledSurface(160, 120, RGB(0, 128, 128)));
    WriteSettings("Clear=1\r\n");
    const HWND hwnd = CreateSaver();
    ASSERT_NE(hwnd, 0);

    DispatchWaiting();

    EXPECT_EQ(g_saver.wFrameCounter, 0);
    const win16::Surface& screen = win16::gdi::Screen();
    EXPECT_EQ(screen.pixels, FilledSurface(160, 120, RGB(0, 0, 0)).pixels);

    const HDC hdc = GetDC(hwnd);
    EXPECT_NE(SendMessage(hwnd, WM_ERASEBKGND, (WPARAM)hdc, 0), 0);
    EXPECT_EQ(g_saver.wFrameCounter, 0);
    ReleaseDC(hwnd, hdc);

    Tick(hwnd);
    EXPECT_EQ(g_saver.wFrameCounter, 1);
    DestroyWindow(hwnd);
}

TEST_F(SaverCycleTest, WithoutItsTimerTheSaverStepsOnlyWhenErased)
{
    const size_t timers = win16::user::testing::LiveTimerCount();
    win16::user::testing::FailNextSetTimers(1);
    const HWND hwnd = CreateSaver();
    ASSERT_NE(hwnd, 0);
    EXPECT_EQ(g_saver.fTimerStarted, 0);
    EXPECT_EQ(win16::user::testing::LiveTimerCount(), timers);

    DispatchWaiting();
    EXPECT_EQ(g_saver.wFrameCounter, 1);
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
    EXPECT_EQ(g_saver.wFrameCounter, 2);

    DestroyWindow(hwnd);
    EXPECT_EQ(win16::user::testing::LiveTimerCount(), timers);
}

TEST_F(SaverCycleTest, DestructionReleasesTheTimerTheSixFramesAndTheDC)
{
    const size_t dcs = win16::gdi::LiveDCCount();
    const size_t objects = win16::gdi::LiveObjectCount();
    const size_t timers = win16::user::testing::LiveTimerCount();

    const HWND hwnd = CreateSaver();
    ASSERT_NE(hwnd, 0);
    EXPECT_EQ(win16::gdi::LiveDCCount(), dcs + 1);
    EXPECT_EQ(win16::user::testing::LiveTimerCount(), timers + 1);
    std::vector<HBITMAP> frames;
    BITMAP bm;
    for (HBITMAP hbm : g_saver.frames.hbmFrame) {
        EXPECT_NE(GetObject(hbm, sizeof bm, &bm), 0);
        frames.push_back(hbm);
    }

    // Every step releases what it made.
    const size_t running_objects = win16::gdi::LiveObjectCount();
    for (int i = 0; i < 9; ++i) {
        Tick(hwnd);
        EXPECT_EQ(win16::gdi::LiveDCCount(), dcs + 1);
        EXPECT_EQ(win16::gdi::LiveObjectCount(), running_objects);
    }

    DestroyWindow(hwnd);
    EXPECT_EQ(win16::gdi::LiveDCCount(), dcs);
    EXPECT_EQ(win16::gdi::LiveObjectCount(), objects);
    EXPECT_EQ(win16::user::testing::LiveTimerCount(), timers);
    for (HBITMAP hbm : frames)
        EXPECT_EQ(GetObject(hbm, sizeof bm, &bm), 0);
}

}  // namespace
}  // namespace animation_test
