// The recording's own GIF writer against giflib's: the same frames give the same file, byte for
// byte, from the shortest frame to frames whose string table fills and starts again many times,
// of the standard colours and of any.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "win16/host/headless/gif_encoder.h"
#include "win16/host/headless/recording_palette.h"

namespace win16::host {
namespace {

// One frame as both writers get it. The right and bottom of area are exclusive, indices holds one
// palette index per pixel of the area, row by row, and delay_cs goes unchanged into giflib's
// DelayTime, which counts hundredths of a second.
struct Frame {
    RECT area;
    std::vector<uint8_t> indices;
    uint32_t delay_cs;
};

std::vector<uint8_t> Bytes(const std::string& path)
{
    // A file that cannot be opened gives an empty vector, which the test rules out for the giflib
    // file before comparing.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file giflib writes for the frames.
void WriteWithGiflib(const std::string& path, int width, int height, const std::vector<Frame>& frames)
{
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    // A failed ASSERT leaves only this helper; the test itself goes on and stops at its check for
    // an empty file.
    ASSERT_NE(gif, nullptr) << GifErrorString(error);
    // Selects GIF89a, the version that has the extension blocks written below.
    EGifSetGifVersion(gif, true);
    GifColorType colours[RecordingPalette::kSize];
    for (size_t i = 0; i < RecordingPalette::kSize; ++i) {
        const COLORREF c = RecordingPalette::Colours()[i];
        colours[i] = GifColorType{GetRValue(c), GetGValue(c), GetBValue(c)};
    }
    ColorMapObject* map = GifMakeMapObject(RecordingPalette::kSize, colours);
    EXPECT_EQ(EGifPutScreenDesc(gif, width, height, 8, 0, map), GIF_OK);
    // giflib keeps its own copy of the map with the screen description, so this one can go at
    // once.
    GifFreeMapObject(map);
    static const GifByteType kNetscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType kLoopForever[] = {1, 0, 0};
    // Leader, name block, data block and trailer together form one application extension. It has
    // to come before the first image to apply to the whole animation.
    EXPECT_EQ(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), GIF_OK);
    EXPECT_EQ(EGifPutExtensionBlock(gif, sizeof kNetscape, kNetscape), GIF_OK);
    EXPECT_EQ(EGifPutExtensionBlock(gif, sizeof kLoopForever, kLoopForever), GIF_OK);
    EXPECT_EQ(EGifPutExtensionTrailer(gif), GIF_OK);
    for (const Frame& frame : frames) {
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_DO_NOT;
        control.DelayTime = static_cast<int>(frame.delay_cs);
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        // A graphics control block applies to the image that follows it, so it is written ahead of
        // each image description.
        EXPECT_EQ(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension), GIF_OK);
        const int w = frame.area.right - frame.area.left;
        const int h = frame.area.bottom - frame.area.top;
        // Not interlaced and without a colour map of its own, so the frame uses the global one.
        EXPECT_EQ(EGifPutImageDesc(gif, frame.area.left, frame.area.top, w, h, false, nullptr), GIF_OK);
        // EGifPutLine wants a pointer to writable pixels, so it gets a copy and the const frame
        // stays as it is. All rows go in one call.
        std::vector<GifPixelType> line(frame.indices.begin(), frame.indices.end());
        EXPECT_EQ(EGifPutLine(gif, line.data(), w * h), GIF_OK);
    }
    // Writes the end of the file and frees gif, which must not be used afterwards.
    EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK) << GifErrorString(error);
}

// The area's pixels, each the palette index index(i).
template <typename F>
Frame Made(RECT area, uint32_t delay_cs, F&& index)
{
    Frame frame{area, {}, delay_cs};
    const size_t count = static_cast<size_t>(area.right - area.left) * (area.bottom - area.top);
    // index is called once per pixel in rising order, which matters for the noise functions: each
    // call moves their shared state on.
    for (size_t i = 0; i < count; ++i)
        frame.indices.push_back(static_cast<uint8_t>(index(i)));
    return frame;
}

TEST(GifEncoderTest, WritesTheBytesGiflibWrites)
{
    // A fixed seed makes the noise, and so the files, the same in each run.
    uint32_t noise = 7;
    // Unsigned arithmetic wraps, as this generator needs. Its low bits repeat after few steps, so
    // the upper 16 are taken, of which Made keeps the low 8: an index from 0 to 255.
    const auto random = [&noise](size_t) { return (noise = noise * 1103515245u + 12345u) >> 16; };
    const auto few_colours = [&random](size_t i) { return random(i) % 5; };
    const auto standard_colours = [&random](size_t i) { return random(i) % 16; };
    // The delays include 65535, the most that the format's 16-bit field holds, and 256, whose low
    // byte is 0. The stripes are 7 pixels wide on rows of 300, no multiple of 7, so they shift
    // from row to row. Some frames cover only part of the picture, down to the single pixel in the
    // last corner.
    const struct {
        const char* name;
        int width, height;
        std::vector<Frame> frames;
    } cases[] = {
        {"one pixel", 1, 1, {Made({0, 0, 1, 1}, 0, [](size_t) { return 9; })}},
        {"a frame of one colour", 640, 480, {Made({0, 0, 640, 480}, 5, [](size_t) { return 0; })}},
        {"stripes", 300, 200,
         {Made({0, 0, 300, 200}, 300, [](size_t i) { return i / 7 % 16; }),
          Made({10, 20, 78, 68}, 65535, [](size_t i) { return i % 255; })}},
        {"noise that fills the table again and again", 320, 240, {Made({0, 0, 320, 240}, 1, random)}},
        {"noise of the standard colours", 320, 240, {Made({0, 0, 320, 240}, 2, standard_colours)}},
        {"frames of few colours", 160, 120,
         {Made({3, 4, 71, 52}, 6, few_colours), Made({0, 0, 160, 120}, 5, few_colours),
          Made({159, 119, 160, 120}, 256, few_colours), Made({50, 0, 51, 120}, 4, random)}},
    };
    const tobr::testing::TempDir dir("gif-encoder");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string ours = dir.Path() + "/ours.gif";
        const std::string theirs = dir.Path() + "/giflib.gif";
        {
            // The block ends the encoder's life before its file is read back.
            GifEncoder encoder(ours, c.width, c.height);
            for (const Frame& frame : c.frames)
                encoder.Write(frame.area, frame.indices, frame.delay_cs);
            encoder.Close();
        }
        WriteWithGiflib(theirs, c.width, c.height, c.frames);
        const std::vector<uint8_t> expected = Bytes(theirs);
        const std::vector<uint8_t> got = Bytes(ours);
        ASSERT_FALSE(expected.empty());
        // Not an ASSERT, so that a wrong size still lets the next check name the first differing
        // byte.
        EXPECT_EQ(got.size(), expected.size());
        // With both ends given, the search stops at the end of the shorter file. Files of 100 and
        // 120 bytes that agree so far leave one iterator short of its end, so both ends must be
        // reached to pass.
        const auto differ = std::mismatch(got.begin(), got.end(), expected.begin(), expected.end());
        EXPECT_TRUE(differ.first == got.end() && differ.second == expected.end())
            << "first difference at byte " << (differ.first - got.begin());
    }
}

}  // namespace
}  // namespace win16::host
