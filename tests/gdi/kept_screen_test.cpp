// A kept rectangle of the screen copies a part only when something is about to draw over it, and
// gives back exactly what was there.
#include <memory>
#include <vector>

#include "gdi_fixture.h"
#include "win16/gdi/kept_screen.h"

using namespace gdi_test;
using win16::gdi::Box;
using win16::gdi::KeptScreen;

namespace {

constexpr int kTile = KeptScreen::kTile;
constexpr size_t kTilePixels = static_cast<size_t>(kTile) * kTile;

class KeptScreenTest : public GdiTest {
protected:
    void SetUp() override
    {
        GdiTest::SetUp();
        // Every pixel its own value, so anything put back in the wrong place shows.
        const win16::Surface& screen = win16::gdi::Screen();
        win16::Surface picture{screen.width, screen.height, {}};
        for (int i = 0; i < screen.width * screen.height; ++i)
            picture.pixels.push_back(static_cast<COLORREF>(i * 2654435761u) & 0xFFFFFF);
        win16::gdi::PaintScreen(picture);
        original_ = win16::gdi::Screen().pixels;
        screen_ = GetDC(0);
    }
    void TearDown() override { ReleaseDC(0, screen_); }

    void Paint(int left, int top, int right, int bottom, COLORREF colour) const
    {
        const HBRUSH brush = CreateSolidBrush(colour);
        const RECT r{static_cast<INT>(left), static_cast<INT>(top), static_cast<INT>(right), static_cast<INT>(bottom)};
        FillRect(screen_, &r, brush);
        DeleteObject(brush);
    }
    COLORREF Original(int x, int y) const { return original_[static_cast<size_t>(y) * 64 + x]; }

    // The platform started again on a screen of four by two tiles, with room for budget_tiles.
    void StartEightTileScreen(size_t budget_tiles)
    {
        ReleaseDC(0, screen_);
        win16::PlatformOptions options;
        options.screen_width = 4 * kTile;
        options.screen_height = 2 * kTile;
        win16::StartPlatform(options);
        KeptScreen::SetBudget(budget_tiles * kTilePixels);
        screen_ = GetDC(0);
    }

    std::vector<COLORREF> original_;
    HDC screen_ = 0;
};

TEST_F(KeptScreenTest, NothingIsCopiedUntilSomethingDrawsOverIt)
{
    KeptScreen kept(Box{0, 0, 64, 48});
    Paint(70, 0, 90, 10, kRed);  // off the screen
    EXPECT_EQ(kept.CopiedPixels(), 0u);
    SetPixel(screen_, 5, 5, kRed);
    EXPECT_EQ(kept.CopiedPixels(), kTilePixels);  // the tile under the pixel
    win16::gdi::TakeScreenDamage();
    kept.Restore({Box{0, 0, 64, 48}});
    EXPECT_EQ(win16::gdi::Screen().pixels, original_);
    const RECT damage = win16::gdi::TakeScreenDamage();
    const RECT whole{0, 0, 64, 48};
    EXPECT_TRUE(EqualRect(&damage, &whole));
}

TEST_F(KeptScreenTest, OnlyTheVisibleAreaIsPutBack)
{
    KeptScreen kept(Box{10, 10, 50, 40});
    Paint(0, 0, 64, 48, kRed);
    kept.Restore({Box{10, 10, 30, 40}});
    EXPECT_EQ(ScreenAt(10, 10), Original(10, 10));
    EXPECT_EQ(ScreenAt(29, 39), Original(29, 39));
    EXPECT_EQ(ScreenAt(30, 10), kRed);  // kept, but covered
    EXPECT_EQ(ScreenAt(5, 5), kRed);    // never kept
}

TEST_F(KeptScreenTest, NestedRectanglesGiveBackWhatEachFound)
{
    auto outer = std::make_unique<KeptScreen>(Box{0, 0, 64, 48});
    Paint(0, 0, 64, 48, kRed);
    auto inner = std::make_unique<KeptScreen>(Box{16, 16, 48, 32});
    Paint(20, 20, 30, 30, kBlue);

    inner->Restore({Box{16, 16, 48, 32}});
    EXPECT_EQ(ScreenAt(20, 20), kRed);
    EXPECT_EQ(ScreenAt(47, 31), kRed);
    inner.reset();

    // Putting the inner one back drew over the outer one, which still gives back the start.
    outer->Restore({Box{0, 0, 64, 48}});
    EXPECT_EQ(win16::gdi::Screen().pixels, original_);
}

TEST_F(KeptScreenTest, PuttingBackIsADrawingForTheOthers)
{
    KeptScreen first(Box{0, 0, 32, 48});
    Paint(0, 0, 32, 48, kBlue);
    KeptScreen later(Box{0, 0, 64, 48});  // finds the blue
    first.Restore({Box{0, 0, 32, 48}});
    EXPECT_EQ(ScreenAt(3, 3), Original(3, 3));
    later.Restore({Box{0, 0, 64, 48}});
    EXPECT_EQ(ScreenAt(3, 3), kBlue);
    EXPECT_EQ(ScreenAt(40, 3), Original(40, 3));
}

TEST_F(KeptScreenTest, TheLargeSaverWindowCopiesOnlyTheTilesItDrawsOn)
{
    win16::PlatformOptions options;
    options.screen_width = 1024;
    options.screen_height = 768;
    win16::StartPlatform(options);
    const HDC screen = GetDC(0);
    KeptScreen kept(Box{0, 0, 1024, 768});
    const HBRUSH brush = CreateSolidBrush(kRed);
    const RECT spot{100, 100, 168, 148};  // a frame's size
    FillRect(screen, &spot, brush);
    DeleteObject(brush);
    ReleaseDC(0, screen);
    const size_t columns = 167 / kTile - 100 / kTile + 1;
    const size_t rows = 147 / kTile - 100 / kTile + 1;
    EXPECT_EQ(kept.CopiedPixels(), columns * rows * kTilePixels);
    kept.Restore({Box{0, 0, 1024, 768}});
    EXPECT_EQ(ScreenAt(120, 120), kBlack);
}

// Over the budget the rectangle holding the most gives its bits up, the one copying included: it
// puts nothing back, and what it held is free for the others.
TEST_F(KeptScreenTest, OverTheBudgetTheRectangleHoldingTheMostGivesUp)
{
    constexpr int T = kTile;
    StartEightTileScreen(3);

    // A newcomer's first tile sends the window that holds three away.
    auto saver = std::make_unique<KeptScreen>(Box{0, 0, 4 * T, 2 * T});
    Paint(0, 0, 3 * T, T, kRed);
    EXPECT_EQ(saver->CopiedPixels(), 3 * kTilePixels);
    auto dialog = std::make_unique<KeptScreen>(Box{0, T, T, 2 * T});
    Paint(0, T, T, 2 * T, kBlue);
    EXPECT_EQ(saver->CopiedPixels(), 0u);
    EXPECT_EQ(KeptScreen::HeldPixels(), kTilePixels);
    Paint(3 * T, 0, 4 * T, 2 * T, kGreen);  // nothing more is copied into the window that gave up
    EXPECT_EQ(KeptScreen::HeldPixels(), kTilePixels);
    EXPECT_TRUE(dialog->Restore({Box{0, T, T, 2 * T}}));
    EXPECT_EQ(ScreenAt(1, T + 1), kBlack);
    EXPECT_FALSE(saver->Restore({Box{0, 0, 4 * T, 2 * T}}));
    EXPECT_EQ(ScreenAt(1, 1), kRed);  // left as it was for its owner to repaint
    dialog.reset();
    saver.reset();
    EXPECT_EQ(KeptScreen::HeldPixels(), 0u);

    // The window copying is the one holding the most: it goes itself, the small one stays.
    dialog = std::make_unique<KeptScreen>(Box{0, T, T, 2 * T});
    Paint(0, T, T, 2 * T, kRed);
    saver = std::make_unique<KeptScreen>(Box{0, 0, 4 * T, 2 * T});
    Paint(0, 0, 4 * T, T, kBlue);
    EXPECT_EQ(saver->CopiedPixels(), 0u);
    EXPECT_EQ(dialog->CopiedPixels(), kTilePixels);
    EXPECT_FALSE(saver->Restore({Box{0, 0, 4 * T, 2 * T}}));
    EXPECT_TRUE(dialog->Restore({Box{0, T, T, 2 * T}}));
    EXPECT_EQ(ScreenAt(1, T + 1), kBlack);
}

// A drawing call counts all it needs copied before it copies any: a window cleared whole, which
// needs more than the budget, gives its bits up at once and sends no one else away on the way.
TEST_F(KeptScreenTest, AWriteLargerThanTheBudgetGivesTheWriterUpBeforeItCopiesAnything)
{
    constexpr int T = kTile;
    StartEightTileScreen(4);

    auto dialog = std::make_unique<KeptScreen>(Box{0, 0, 3 * T, T});
    Paint(0, 0, 3 * T, T, kRed);
    ASSERT_EQ(dialog->CopiedPixels(), 3 * kTilePixels);
    auto saver = std::make_unique<KeptScreen>(Box{0, 0, 4 * T, 2 * T});
    Paint(0, 0, 4 * T, 2 * T, kBlack);
    EXPECT_EQ(saver->CopiedPixels(), 0u);
    EXPECT_EQ(KeptScreen::HeldPixels(), 3 * kTilePixels);
    EXPECT_FALSE(saver->Restore({Box{0, 0, 4 * T, 2 * T}}));
    EXPECT_TRUE(dialog->Restore({Box{0, 0, 3 * T, T}}));
    EXPECT_EQ(ScreenAt(1, 1), kBlack);  // what was there before the dialog drew
}

}  // namespace
