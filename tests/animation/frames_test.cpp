// The six frames and the icon as the module loads them from its resources.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "graphic.h"
#include "saver_fixture.h"

namespace animation_test {
namespace {

// The topmost row holding a pixel that is not the key colour; the height when there is none.
int TopRow(const FramePicture& frame)
{
    // Rows are scanned from the top, so the first hit is the answer, and a taller figure gives a
    // smaller number.
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (frame.At(x, y) != kKey)
                return y;
    return frame.height;
}

class FramesTest : public SaverTest {};

TEST_F(FramesTest, EveryFrameIs68By48WithTheWhiteGroundLineAndOnlyTheFrameColours)
{
    const std::set<COLORREF> allowed = {kKey, RGB(0, 0, 0), RGB(255, 255, 255), RGB(192, 192, 192),
                                        RGB(128, 128, 128), RGB(255, 0, 0)};
    const std::vector<FramePicture> frames = LoadFramePictures();
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(std::string("frame ") + kFrameLetters[i]);
        const FramePicture& frame = frames[i];
        // A wrong size ends the test here, because the checks below address the last row and
        // column. A frame that failed to load arrives as 0 x 0 and stops here too.
        ASSERT_EQ(frame.width, kFrameWidth);
        ASSERT_EQ(frame.height, kFrameHeight);
        for (int x = 0; x < frame.width; ++x)
            ASSERT_EQ(frame.At(x, frame.height - 1), RGB(255, 255, 255)) << "column " << x;
        for (COLORREF colour : frame.pixels)
            ASSERT_TRUE(allowed.count(colour)) << std::hex << colour;
        // Key colour all round: the figure never touches the frame's top or sides.
        for (int y = 0; y < frame.height - 1; ++y) {
            // The loop leaves out the last row, where the white ground line runs through to both
            // edges.
            EXPECT_EQ(frame.At(0, y), kKey) << "row " << y;
            EXPECT_EQ(frame.At(frame.width - 1, y), kKey) << "row " << y;
        }
    }
}

TEST_F(FramesTest, TheCreatureRisesEightRowsAFrameAndTheMoundsFillTheirRows)
{
    const std::vector<FramePicture> frames = LoadFramePictures();
    // Rows count from 0 at the top, so a top row of 39 means that the picture fills the lowest 9
    // of the 48 rows, ground line included.
    EXPECT_EQ(TopRow(frames[FRAME_D]), kFrameHeight - 9);
    EXPECT_EQ(TopRow(frames[FRAME_E]), kFrameHeight - 6);
    EXPECT_EQ(TopRow(frames[FRAME_B]), TopRow(frames[FRAME_C]) - 8);
    EXPECT_EQ(TopRow(frames[FRAME_A]), TopRow(frames[FRAME_B]) - 8);
    EXPECT_EQ(TopRow(frames[FRAME_F]), TopRow(frames[FRAME_A]));
    // A and F reach highest of the six, so a top row above 0 here means that row 0 is all key
    // colour in every frame.
    EXPECT_GT(TopRow(frames[FRAME_A]), 0);
}

TEST_F(FramesTest, TheBlinkFrameDiffersFromTheRisenOneOnlyByDarkGreyLids)
{
    const std::vector<FramePicture> frames = LoadFramePictures();
    const FramePicture& risen = frames[FRAME_A];
    const FramePicture& blink = frames[FRAME_F];
    // Both vectors are read with the same index below, so unequal sizes must stop the test first.
    ASSERT_EQ(risen.pixels.size(), blink.pixels.size());
    int lid_pixels = 0;
    // A failure prints this index, which is y * width + x: in a frame 68 wide, 700 is column 20 of
    // row 10.
    for (size_t i = 0; i < risen.pixels.size(); ++i) {
        if (risen.pixels[i] == blink.pixels[i])
            continue;
        // The lids cover the open eyes: black and white there become dark grey or the lash line.
        EXPECT_TRUE(risen.pixels[i] == RGB(0, 0, 0) || risen.pixels[i] == RGB(255, 255, 255)) << i;
        // Adds 1 for a dark grey pixel and 0 otherwise, so pixels of the lash line may differ
        // without counting as lid.
        lid_pixels += blink.pixels[i] == RGB(128, 128, 128);
    }
    // Without a minimum the test would also pass for two identical frames, as the loop would then
    // check nothing.
    EXPECT_GT(lid_pixels, 10);
}

TEST_F(FramesTest, TheIconDrawsTheCreatureAndLeavesItsKeyColourTransparent)
{
    const HICON hicon = LoadIcon(instance_, MAKEINTRESOURCE(IDI_TOBRINEL));
    ASSERT_NE(hicon, 0);
    const HDC hdcScreen = GetDC(0);
    const HDC hdc = CreateCompatibleDC(hdcScreen);
    const HBITMAP hbm = CreateCompatibleBitmap(hdcScreen, 32, 32);
    const HGDIOBJ old = SelectObject(hdc, hbm);
    // Differs from both the key colour and the red counted below, so a pixel that is still teal is
    // taken as one the icon left alone.
    const COLORREF teal = RGB(0, 128, 128);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            SetPixel(hdc, x, y, teal);

    EXPECT_TRUE(DrawIcon(hdc, 0, 0, hicon));

    EXPECT_EQ(GetPixel(hdc, 0, 0), teal);
    EXPECT_EQ(GetPixel(hdc, 31, 0), teal);
    int red = 0;
    int drawn = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const COLORREF c = GetPixel(hdc, x, y);
            // If the key colour were drawn instead of masked out, it would show up here as blue.
            EXPECT_NE(c, kKey);
            drawn += c != teal;
            red += c == RGB(255, 0, 0);
        }
    // The integer division gives 341, so at least 342 of the 1024 pixels must have been drawn.
    EXPECT_GT(drawn, 32 * 32 / 3);
    EXPECT_GT(red, 0);  // the nose
    SelectObject(hdc, old);
    DeleteObject(hbm);
    DeleteDC(hdc);
    ReleaseDC(0, hdcScreen);
}

}  // namespace
}  // namespace animation_test
