// DrawKeyedSprite on small fixtures: a 4 x 3 sprite on an 8 x 8 memory bitmap, and on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animation/draw_keyed_sprite.h"
#include "win16.h"
#include "win16/gdi/screen.h"
#include "win16/platform.h"

namespace {

// Pure blue, which no other sprite letter yields and BackgroundAt never reaches, as its blue part
// is fixed at 200. A destination pixel can therefore be told apart from an undrawn key pixel.
constexpr COLORREF kKey = RGB(0, 0, 255);
constexpr int kDestSize = 8;
constexpr int kSpriteWidth = 4;
constexpr int kSpriteHeight = 3;

// 'K' is the key colour; the others are colours the sprite draws.
COLORREF ColourOf(char c)
{
    switch (c) {
    case 'K': return kKey;
    case 'R': return RGB(255, 0, 0);
    case 'W': return RGB(255, 255, 255);
    case 'B': return RGB(0, 0, 0);
    case 'G': return RGB(128, 128, 128);
    case 'Y': return RGB(255, 255, 0);
    }
    // Any letter outside the list counts as an opaque pixel, in a colour that no listed letter
    // has.
    return RGB(1, 2, 3);
}

// Every destination pixel distinct, so a pixel that lands in the wrong place shows.
COLORREF BackgroundAt(int x, int y)
{
    // With coordinates from 0 to 7 the red and green parts stay between 20 and 160, so nothing
    // overflows a byte; pixel (2, 3) is RGB(60, 80, 200).
    return RGB(20 + 20 * x, 20 + 20 * y, 200);
}

using Pixels = std::vector<COLORREF>;

// Reads row by row from the top left. Expected builds its vector in the same order, which is what
// lets the two be compared directly.
Pixels ReadDC(HDC hdc, int width, int height)
{
    Pixels pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(GetPixel(hdc, x, y));
    return pixels;
}

class DrawKeyedSpriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        win16::PlatformOptions options;
        options.screen_width = 32;
        options.screen_height = 24;
        win16::StartPlatform(options);
        hdcScreen_ = GetDC(0);
        hdcDest_ = CreateCompatibleDC(hdcScreen_);
        // Made from the screen DC, not from hdcDest_: a new memory DC holds a monochrome bitmap,
        // and a bitmap compatible with it would lose the colours.
        hbmDest_ = CreateCompatibleBitmap(hdcScreen_, kDestSize, kDestSize);
        hbmDestOld_ = SelectObject(hdcDest_, hbmDest_);
        PaintBackground();
    }

    void PaintBackground()
    {
        for (int y = 0; y < kDestSize; ++y)
            for (int x = 0; x < kDestSize; ++x)
                SetPixel(hdcDest_, x, y, BackgroundAt(x, y));
    }

    void TearDown() override
    {
        // The old bitmap goes back first, because a bitmap should not be deleted while a DC still
        // has it selected.
        SelectObject(hdcDest_, hbmDestOld_);
        DeleteObject(hbmDest_);
        DeleteDC(hdcDest_);
        ReleaseDC(0, hdcScreen_);
    }

    // A colour sprite, not selected into any DC (as a loaded frame is).
    HBITMAP MakeSprite(const std::vector<std::string>& rows)
    {
        // The caller owns the returned bitmap and must delete it. The rows are indexed without a
        // check, so there must be kSpriteHeight strings of at least kSpriteWidth letters.
        const HBITMAP hbm = CreateCompatibleBitmap(hdcScreen_, kSpriteWidth, kSpriteHeight);
        const HDC hdc = CreateCompatibleDC(hdcScreen_);
        const HGDIOBJ old = SelectObject(hdc, hbm);
        for (int y = 0; y < kSpriteHeight; ++y)
            for (int x = 0; x < kSpriteWidth; ++x)
                SetPixel(hdc, x, y, ColourOf(rows[y][x]));
        // Deselecting does more than tidy up: a bitmap can be selected into only one memory DC at
        // a time, so the sprite must be free before anyone else can select it.
        SelectObject(hdc, old);
        DeleteDC(hdc);
        return hbm;
    }

    Pixels SpritePixels(HBITMAP hbm)
    {
        // Borrows the sprite through a DC of its own and deselects it again, so the sprite can be
        // read both before and after a drawing. It must not be selected elsewhere at the time.
        const HDC hdc = CreateCompatibleDC(hdcScreen_);
        const HGDIOBJ old = SelectObject(hdc, hbm);
        Pixels pixels = ReadDC(hdc, kSpriteWidth, kSpriteHeight);
        SelectObject(hdc, old);
        DeleteDC(hdc);
        return pixels;
    }

    // What the destination must hold: the sprite's non-key pixels where they fall inside it.
    static Pixels Expected(const std::vector<std::string>& rows, int left, int top)
    {
        Pixels pixels;
        for (int y = 0; y < kDestSize; ++y)
            for (int x = 0; x < kDestSize; ++x) {
                // Maps the destination pixel back into the sprite. For kFigure at (-2, -1),
                // destination (0, 0) is sprite pixel (2, 1), the letter 'B', so black is expected
                // there.
                const int sx = x - left;
                const int sy = y - top;
                const bool inside = sx >= 0 && sx < kSpriteWidth && sy >= 0 && sy < kSpriteHeight;
                // A pixel outside the sprite is treated as key, so both cases fall into the same
                // branch below and keep the background. The test of inside must come first, since
                // sx and sy may be negative or too large.
                const char c = inside ? rows[sy][sx] : 'K';
                pixels.push_back(c == 'K' ? BackgroundAt(x, y) : ColourOf(c));
            }
        return pixels;
    }

    HDC hdcScreen_ = 0;
    HDC hdcDest_ = 0;
    HBITMAP hbmDest_ = 0;
    HGDIOBJ hbmDestOld_ = 0;
};

// One placement of a sprite; x and y give the destination of its top-left corner and may lie
// outside the bitmap.
struct SpriteCase {
    const char* name;
    std::vector<std::string> rows;
    INT x;
    INT y;
};

const std::vector<std::string> kNoKey = {"RWBG", "GRWB", "BYRW"};
const std::vector<std::string> kAllKey = {"KKKK", "KKKK", "KKKK"};
// Key pixels in the four corners only, so a single drawing covers both kept and replaced pixels.
const std::vector<std::string> kFigure = {"KRRK", "RWBR", "KYYK"};

TEST_F(DrawKeyedSpriteTest, DrawsTheOpaquePixelsOnlyAndGivesTheSpriteItsPixelsBack)
{
    // The clipped cases leave little of the sprite: at (6, 1) its columns 0 and 1, at (2, 6) its
    // rows 0 and 1, at (7, 7) the single pixel 'R', and at (8, 8) nothing.
    const SpriteCase cases[] = {
        {"no key pixel replaces the rectangle", kNoKey, 2, 2},
        {"all key leaves the destination alone", kAllKey, 2, 2},
        {"a figure keeps the destination around it", kFigure, 1, 3},
        {"at the right edge only the visible columns", kFigure, 6, 1},
        {"at the bottom edge only the visible rows", kFigure, 2, 6},
        {"past the top-left corner", kFigure, -2, -1},
        {"in the bottom-right corner", kNoKey, 7, 7},
        {"wholly outside", kNoKey, 8, 8},
    };
    for (const SpriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a clean background, because Expected assumes that no earlier
        // sprite is left on the destination.
        PaintBackground();
        const HBITMAP hbm = MakeSprite(c.rows);
        const Pixels sprite_before = SpritePixels(hbm);
        // Counted once the sprite exists, so it is in both totals and a difference can only come
        // from the drawing.
        const size_t dcs = win16::gdi::LiveDCCount();
        const size_t objects = win16::gdi::LiveObjectCount();

        DrawKeyedSprite(hdcDest_, hbm, c.x, c.y, kKey);

        EXPECT_EQ(ReadDC(hdcDest_, kDestSize, kDestSize), Expected(c.rows, c.x, c.y));
        EXPECT_EQ(SpritePixels(hbm), sprite_before);
        EXPECT_EQ(win16::gdi::LiveDCCount(), dcs);
        EXPECT_EQ(win16::gdi::LiveObjectCount(), objects);

        // The sprite is whole again, so a second drawing over the first changes nothing.
        DrawKeyedSprite(hdcDest_, hbm, c.x, c.y, kKey);
        EXPECT_EQ(ReadDC(hdcDest_, kDestSize, kDestSize), Expected(c.rows, c.x, c.y));
        DeleteObject(hbm);
    }
}

TEST_F(DrawKeyedSpriteTest, OnTheScreenTouchesOnlyTheVisiblePartOfTheSpriteRectangle)
{
    const HBITMAP hbm = MakeSprite(kFigure);
    const int cx = GetSystemMetrics(SM_CXSCREEN);
    const int cy = GetSystemMetrics(SM_CYSCREEN);
    // Discards the damage recorded so far, so that the rectangle taken after the drawing describes
    // that drawing alone.
    win16::gdi::TakeScreenDamage();

    // Only two pixels of the sprite are on the screen, the first two of its top row: 'K' and then
    // 'R'.
    DrawKeyedSprite(hdcScreen_, hbm, (INT)(cx - 2), (INT)(cy - 1), kKey);

    const RECT damage = win16::gdi::TakeScreenDamage();
    // The bounds allow a smaller damage rectangle but none that reaches beyond the visible 2 x 1
    // pixels.
    EXPECT_GE(damage.left, cx - 2);
    EXPECT_GE(damage.top, cy - 1);
    EXPECT_LE(damage.right, cx);
    EXPECT_LE(damage.bottom, cy);
    const win16::Surface& screen = win16::gdi::Screen();
    EXPECT_EQ(screen.At(cx - 2, cy - 1), RGB(0, 0, 0));  // a key pixel leaves the black screen
    EXPECT_EQ(screen.At(cx - 1, cy - 1), ColourOf('R'));
    // The column just left of the sprite, which must stay as it was.
    EXPECT_EQ(screen.At(cx - 3, cy - 1), RGB(0, 0, 0));
    DeleteObject(hbm);
}

TEST_F(DrawKeyedSpriteTest, AnInvalidSpriteDrawsNothingAndLeavesNothingBehind)
{
    const HBITMAP hbmDeleted = MakeSprite(kNoKey);
    DeleteObject(hbmDeleted);
    // Stays selected into hdcHolder for the whole loop, which is what makes it unusable for a
    // second DC.
    const HBITMAP hbmSelected = MakeSprite(kNoKey);
    const HDC hdcHolder = CreateCompatibleDC(hdcScreen_);
    const HGDIOBJ hbmHolderOld = SelectObject(hdcHolder, hbmSelected);
    const HBRUSH hbrush = CreateSolidBrush(RGB(255, 0, 0));

    const struct {
        const char* name;
        HBITMAP hbm;
    } cases[] = {
        {"no handle", 0},
        {"a handle nobody gave out", 0xBEEF},
        {"a deleted bitmap", hbmDeleted},
        {"a brush", hbrush},
        {"a DC", hdcHolder},
        {"a bitmap selected into another DC", hbmSelected},
    };
    // One snapshot serves all the cases, since none of them may change the destination.
    const Pixels before = ReadDC(hdcDest_, kDestSize, kDestSize);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t dcs = win16::gdi::LiveDCCount();
        const size_t objects = win16::gdi::LiveObjectCount();
        win16::gdi::TakeScreenDamage();

        DrawKeyedSprite(hdcDest_, c.hbm, 1, 1, kKey);
        // The same handle is tried on both kinds of destination; the memory bitmap is checked by
        // its pixels, the screen by its damage.
        DrawKeyedSprite(hdcScreen_, c.hbm, 1, 1, kKey);

        EXPECT_EQ(ReadDC(hdcDest_, kDestSize, kDestSize), before);
        const RECT damage = win16::gdi::TakeScreenDamage();
        EXPECT_TRUE(damage.right <= damage.left || damage.bottom <= damage.top);
        EXPECT_EQ(win16::gdi::LiveDCCount(), dcs);
        EXPECT_EQ(win16::gdi::LiveObjectCount(), objects);
    }
    // The bitmap must leave the holder before it can be deleted, so this undoes the setup in
    // reverse.
    SelectObject(hdcHolder, hbmHolderOld);
    DeleteDC(hdcHolder);
    DeleteObject(hbmSelected);
    DeleteObject(hbrush);
}

}  // namespace
