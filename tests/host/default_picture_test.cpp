/*
 * Checks the generated default desktop picture and the tiling of a picture over an area of another
 * size. Both deliver their pixels one row at a time, so small helpers first gather the rows into a
 * Surface, and the tests then read that surface freely. The generated picture is checked for its
 * colours, its label boxes and its repeating background; tiling is checked with tiny pictures of
 * numbered pixels.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "win16/host/headless/default_picture.h"

namespace win16::host {
namespace {

// The rows a picture paints, gathered into a picture.
Surface Rendered(int width, int height, const std::function<void(int y, COLORREF* row)>& paint_row)
{
    // RGB() leaves the top byte 0, so this filling equals no real colour, and a pixel the painter
    // skipped cannot pass for black.
    Surface surface{width, height, std::vector<COLORREF>(static_cast<size_t>(width) * height, 0xFF000000)};
    // Each row is painted straight into its place at y * width; the cast comes first so that the
    // product is not computed in int.
    for (int y = 0; y < height; ++y)
        paint_row(y, surface.pixels.data() + static_cast<size_t>(y) * width);
    return surface;
}

Surface Rendered(const DefaultPicture& picture)
{
    return Rendered(picture.width, picture.height, [&](int y, COLORREF* row) { picture.PaintRow(y, row); });
}

Surface Tiled(const Surface& picture, int width, int height)
{
    return Rendered(width, height, [&](int y, COLORREF* row) { TilePictureRow(picture, width, y, row); });
}

const std::set<COLORREF> kVgaColours = {
    RGB(0, 0, 0),     RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0), RGB(0, 0, 128),   RGB(128, 0, 128),
    RGB(0, 128, 128), RGB(192, 192, 192), RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
    RGB(0, 0, 255),   RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255),
};

TEST(DefaultPicture, AClassicSixteenColourPictureAtEverySize)
{
    for (const auto& [width, height] : {std::pair{64, 64}, std::pair{640, 480}, std::pair{1024, 768}, std::pair{4096, 64}}) {
        const DefaultPicture picture = MakeDefaultPicture(width, height);
        const Surface desktop = Rendered(picture);
        ASSERT_EQ(desktop.width, width);
        ASSERT_EQ(desktop.height, height);
        ASSERT_EQ(desktop.pixels.size(), static_cast<size_t>(width) * height);
        std::set<COLORREF> used;
        for (COLORREF pixel : desktop.pixels) {
            EXPECT_TRUE(kVgaColours.count(pixel)) << std::hex << pixel;
            used.insert(pixel);
            // One bad pixel is enough: at 1024 x 768 a wrong picture could otherwise report 786432
            // failures.
            if (!kVgaColours.count(pixel))
                break;
        }
        EXPECT_GE(used.size(), 6u) << width << "x" << height;  // not a flat colour
        for (const PictureLabel& label : picture.labels) {
            EXPECT_FALSE(label.text.empty());
            EXPECT_LT(label.box.left, label.box.right);
            EXPECT_LT(label.box.top, label.box.bottom);
        }
    }
}

TEST(DefaultPicture, TheWallpaperIsATiledTwoTonePattern)
{
    const Surface desktop = Rendered(MakeDefaultPicture(640, 480));
    // The top-right corner shows only wallpaper.
    std::set<COLORREF> tones;
    for (int y = 0; y < 32; ++y) {
        // Stops at 631 so that x + 8 ends at 639, the last column. Equality 8 to the right and 8
        // down means that the pattern repeats in tiles of 8 x 8.
        for (int x = 560; x < 632; ++x) {
            tones.insert(desktop.At(x, y));
            EXPECT_EQ(desktop.At(x, y), desktop.At(x + 8, y)) << x << "," << y;
            EXPECT_EQ(desktop.At(x, y), desktop.At(x, y + 8)) << x << "," << y;
        }
    }
    EXPECT_EQ(tones.size(), 2u);
}

TEST(TiledPicture, APictureOfAnySizeRepeatsFromTheCorner)
{
    Surface picture;
    picture.width = 3;
    picture.height = 2;
    // Six different values, so that each position of the picture can be told apart in the result.
    picture.pixels = {1, 2, 3, 4, 5, 6};
    // 7 and 5 are no multiples of 3 and 2, so the last tiles are cut: (6, 4) shows picture pixel
    // (0, 0), which is 1.
    const Surface tiled = Tiled(picture, 7, 5);
    ASSERT_EQ(tiled.width, 7);
    ASSERT_EQ(tiled.height, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(tiled.At(x, y), picture.At(x % 3, y % 2)) << x << "," << y;

    // An area smaller than the picture takes its top left corner, here the first two pixels of row
    // 0.
    const Surface larger = Tiled(picture, 2, 1);
    EXPECT_EQ(larger.pixels, (std::vector<COLORREF>{1, 2}));
}

}  // namespace
}  // namespace win16::host
