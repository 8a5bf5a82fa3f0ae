/*
 * Records changes of a small surface into real GIF files and reads them back with giflib. A test
 * paints into the 8 by 6 surface, hands the recorder a view of it with a time in milliseconds,
 * finishes the recording, and compares the rectangles and delays that ReadGif finds. Painting has
 * to come before the change is reported. Further tests make writes fail through a file size limit
 * and check how the palette maps colours.
 */
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <numeric>
#include <vector>

#include "support/temp_dir.h"
#include "win16/host/headless/gif_recorder.h"
#include "win16/host/headless/png_file.h"

namespace win16::host {
namespace {

struct ReadFrame {
    RECT area;
    int delay_cs;
};

// Turns the position and size of the frames into rectangles with exclusive right and bottom. With
// keep given, the open GIF passes to the caller, who must close it with DGifCloseFile; otherwise
// it is closed here. If the file cannot be opened, keep is left untouched and the list is empty.
std::vector<ReadFrame> ReadGif(const std::string& path, GifFileType** keep = nullptr)
{
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    EXPECT_NE(gif, nullptr) << GifErrorString(error);
    if (gif == nullptr)
        return {};
    EXPECT_EQ(DGifSlurp(gif), GIF_OK);
    std::vector<ReadFrame> frames;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const GifImageDesc& desc = gif->SavedImages[i].ImageDesc;
        GraphicsControlBlock control{};
        EXPECT_EQ(DGifSavedExtensionToGCB(gif, i, &control), GIF_OK);
        // A frame may cover just the changed area, so the picture before it must stay beneath it;
        // another disposal mode would wipe that.
        EXPECT_EQ(control.DisposalMode, DISPOSE_DO_NOT);
        frames.push_back({RECT{static_cast<INT>(desc.Left), static_cast<INT>(desc.Top),
                               static_cast<INT>(desc.Left + desc.Width), static_cast<INT>(desc.Top + desc.Height)},
                          control.DelayTime});
    }
    if (keep != nullptr)
        *keep = gif;
    else
        DGifCloseFile(gif, &error);
    return frames;
}

// Each frame's rectangle and delay, in order.
void ExpectFrames(const std::vector<ReadFrame>& frames, const std::vector<RECT>& areas, const std::vector<int>& delays)
{
    ASSERT_EQ(frames.size(), areas.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        const RECT& got = frames[i].area;
        EXPECT_TRUE(got.left == areas[i].left && got.top == areas[i].top && got.right == areas[i].right &&
                    got.bottom == areas[i].bottom)
            << "frame " << i << ": " << got.left << "," << got.top << "," << got.right << "," << got.bottom;
        EXPECT_EQ(frames[i].delay_cs, delays[i]) << "frame " << i;
    }
}

class GifRecording : public ::testing::Test {
protected:
    void SetUp() override
    {
        path_ = dir_.Path() + "/test.gif";
        screen_.width = 8;
        screen_.height = 6;
        screen_.pixels.assign(48, RGB(0, 128, 128));
    }
    void TearDown() override { std::remove(path_.c_str()); }
    // Fills a half-open area: {1, 1, 3, 3} colours the four pixels from (1,1) to (2,2). The 8
    // below is the width set in SetUp, and the area must lie inside the surface.
    void Paint(RECT area, COLORREF colour)
    {
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                screen_.pixels[y * 8 + x] = colour;
    }

    tobr::testing::TempDir dir_{"gif"};
    std::string path_;
    Surface screen_;
};

TEST_F(GifRecording, OneFramePerChangeWithTheTimeUntilTheNextAsDelay)
{
    {
        GifRecorder recorder(path_, 8, 6);
        recorder.Changed(ViewOf(screen_), RECT{0, 0, 8, 6}, 0);
        Paint({1, 1, 3, 3}, RGB(255, 0, 0));
        recorder.Changed(ViewOf(screen_), RECT{1, 1, 3, 3}, 50);
        Paint({5, 4, 6, 5}, RGB(0, 0, 255));
        recorder.Changed(ViewOf(screen_), RECT{5, 4, 6, 5}, 55);  // the same centisecond: one frame
        Paint({0, 0, 1, 1}, RGB(255, 255, 255));
        recorder.Changed(ViewOf(screen_), RECT{0, 0, 1, 1}, 300);
        recorder.Finish(5000);
    }
    GifFileType* gif = nullptr;
    const auto frames = ReadGif(path_, &gif);
    // If the file could not be opened, frames is empty and the test stops here, before the null
    // gif is used.
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(gif->SWidth, 8);
    EXPECT_EQ(gif->SHeight, 6);
    // Times count in whole centiseconds: 50 ms and 55 ms both fall in 5, so their areas join into
    // {1, 1, 6, 5}. The delays are the gaps between 0, 5, 30 and 500.
    ExpectFrames(frames, {{0, 0, 8, 6}, {1, 1, 6, 5}, {0, 0, 1, 1}}, {5, 25, 470});
    // The standard colours come out exactly.
    const ColorMapObject* map = gif->SColorMap;
    ASSERT_NE(map, nullptr);
    // Raster positions count from the frame's own corner. Screen pixel (5,4) in frame 1, which
    // starts at (1,1) and is 5 wide, is (4,3) there, at index 3 * 5 + 4 = 19.
    auto colour_at = [&](int frame, int x, int y) {
        const SavedImage& image = gif->SavedImages[frame];
        const GifColorType c = map->Colors[image.RasterBits[y * image.ImageDesc.Width + x]];
        return RGB(c.Red, c.Green, c.Blue);
    };
    EXPECT_EQ(colour_at(0, 4, 4), RGB(0, 128, 128));
    EXPECT_EQ(colour_at(1, 0, 0), RGB(255, 0, 0));     // (1,1) on the screen
    EXPECT_EQ(colour_at(1, 4, 3), RGB(0, 0, 255));     // (5,4)
    EXPECT_EQ(colour_at(1, 3, 0), RGB(0, 128, 128));   // (4,1): unchanged, inside the union
    EXPECT_EQ(colour_at(2, 0, 0), RGB(255, 255, 255));
    int error = 0;
    DGifCloseFile(gif, &error);
}

TEST_F(GifRecording, AFrameHoldsOnlyThePixelsThatDiffer)
{
    {
        GifRecorder recorder(path_, 8, 6);
        recorder.Changed(ViewOf(screen_), RECT{0, 0, 8, 6}, 0);
        Paint({2, 1, 4, 2}, RGB(255, 0, 0));
        Paint({3, 4, 5, 5}, RGB(255, 0, 0));
        recorder.Changed(ViewOf(screen_), RECT{0, 0, 8, 6}, 100);  // drawn all over, changed in two spots
        recorder.Changed(ViewOf(screen_), RECT{1, 1, 7, 5}, 200);  // drawn again, the same pixels
        recorder.Finish(300);
    }
    // The change that changed nothing makes no frame: the one before shows on, and still for the
    // last frame's minimum after it.
    const auto frames = ReadGif(path_);
    ASSERT_EQ(frames.size(), 2u);
    // The red spots span x 2 to 5 and y 1 to 5, so the frame shrinks to that. It starts at 10 cs
    // and lasts 10 until the empty change at 20 cs; the minimum of 100 counts from there, not from
    // Finish at 30.
    ExpectFrames(frames, {{0, 0, 8, 6}, {2, 1, 5, 5}}, {10, 10 + 100});
}

TEST_F(GifRecording, TheFirstFrameIsTheWholeScreenAndTheLastOneIsShownAWhile)
{
    {
        GifRecorder recorder(path_, 8, 6);
        // One pixel is reported, yet the first frame must cover the screen, since nothing lies
        // beneath it.
        recorder.Changed(ViewOf(screen_), RECT{2, 2, 3, 3}, 40);
        recorder.Finish(40);
    }
    const auto frames = ReadGif(path_);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].area.right, 8);
    EXPECT_EQ(frames[0].area.bottom, 6);
    EXPECT_EQ(frames[0].delay_cs, static_cast<int>(GifRecorder::kFinalFrameMinMs / 10));
}

TEST_F(GifRecording, APauseLongerThanOneDelayHoldsIsSplitWithoutLosingTime)
{
    {
        GifRecorder recorder(path_, 8, 6);
        recorder.Changed(ViewOf(screen_), RECT{0, 0, 8, 6}, 0);
        Paint({3, 3, 4, 4}, RGB(0, 0, 0));
        recorder.Changed(ViewOf(screen_), RECT{3, 3, 4, 4}, 1'000'000);  // 100000 cs
        recorder.Finish(1'010'000);
    }
    const auto frames = ReadGif(path_);
    ASSERT_EQ(frames.size(), 3u);
    // A GIF delay is a 16-bit number, at most 65535. The remaining 34465 cs go to an extra frame
    // one pixel wide, and the real change still starts on time.
    EXPECT_EQ(frames[0].delay_cs, 65535);
    EXPECT_EQ(frames[1].delay_cs, 100000 - 65535);
    EXPECT_EQ(frames[1].area.right - frames[1].area.left, 1);
    EXPECT_EQ(frames[2].delay_cs, 1000);
}

TEST_F(GifRecording, UnwritableFileIsAnError)
{
    EXPECT_THROW(GifRecorder(::testing::TempDir() + "no-such-dir/r.gif", 8, 6), GifError);
}

// Writes past a size fail, as on a full disk, while it is in force; SIGXFSZ is ignored meanwhile so
// that they fail instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &before_);
        rlimit limit = before_;
        // Lowers the soft limit alone, and not above the hard one, which setrlimit would refuse.
        // With the hard limit unchanged, the destructor can raise the soft one again.
        limit.rlim_cur = std::min(bytes, before_.rlim_max);
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        signal_before_ = signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit()
    {
        // The limit goes first, while the signal is still ignored; the other way round, a write in
        // between could end the process.
        setrlimit(RLIMIT_FSIZE, &before_);
        signal(SIGXFSZ, signal_before_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
    sighandler_t signal_before_ = SIG_DFL;
};

// A write that fails is reported with its reason, whether it happens while the run goes on (many
// frames that do not compress, the recorder then dropped as the host drops it) or only when the
// file is ended.
TEST(GifRecordingFailure, AFailedWriteIsAnError)
{
    // With one frame the failure must surface in Finish; with 1000 it must surface in Changed,
    // before the loop is through.
    const struct {
        const char* name;
        int frames;
        bool during_run;
    } cases[] = {{"a short run", 1, false}, {"a long run", 1000, true}};
    const tobr::testing::TempDir dir("gif");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Surface screen;
        screen.width = screen.height = 64;
        screen.pixels.resize(64 * 64);
        uint32_t noise = 1;
        int frame = 0;
        const FileSizeLimit limit(1024);
        try {
            GifRecorder recorder(dir.Path() + "/r.gif", 64, 64);
            for (; frame < c.frames; ++frame) {
                // The multiplication wraps at 32 bits, and the shift drops the low 8, which repeat
                // after short periods, leaving a 24-bit colour. The seed is fixed, so the pixels
                // are the same in every run.
                for (COLORREF& pixel : screen.pixels)
                    pixel = (noise = noise * 1103515245u + 12345u) >> 8;
                recorder.Changed(ViewOf(screen), RECT{0, 0, 64, 64}, static_cast<uint32_t>(frame) * 100);
            }
            recorder.Finish(static_cast<uint32_t>(c.frames) * 100);
            ADD_FAILURE() << "no error";
        } catch (const GifError& error) {
            EXPECT_NE(std::string(error.what()).find(std::strerror(EFBIG)), std::string::npos) << error.what();
        }
        // An error from Changed leaves frame below the count; one from Finish comes after the loop
        // has brought it up to the count.
        EXPECT_EQ(frame < c.frames, c.during_run) << "failed at frame " << frame;
    }
}

TEST(RecordingPaletteTest, StandardColoursExactOthersNearest)
{
    RecordingPalette palette;
    const auto& colours = RecordingPalette::Colours();
    for (COLORREF vga : {RGB(0, 0, 0), RGB(128, 0, 0), RGB(0, 128, 0), RGB(128, 128, 0), RGB(0, 0, 128),
                         RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192), RGB(128, 128, 128), RGB(255, 0, 0),
                         RGB(0, 255, 0), RGB(255, 255, 0), RGB(0, 0, 255), RGB(255, 0, 255), RGB(0, 255, 255),
                         RGB(255, 255, 255)})
        EXPECT_EQ(colours[palette.IndexOf(vga)], vga);
    EXPECT_EQ(colours[palette.IndexOf(RGB(250, 5, 5))], RGB(255, 0, 0));
    // The palette holds a grey closer than the multiples of 51 seen in the next line: 98 is 1
    // away, while 102 would be 5 away.
    EXPECT_EQ(colours[palette.IndexOf(RGB(97, 97, 97))], RGB(98, 98, 98));
    EXPECT_EQ(colours[palette.IndexOf(RGB(200, 100, 50))], RGB(204, 102, 51));
}

}  // namespace
}  // namespace win16::host
