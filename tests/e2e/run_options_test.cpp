// What the program does with its options, and without them: the screen's size shows in the
// snapshot, the virtual seconds and the timer's tick in the recording's frame times, the Windows
// directory in the settings the saver reads from it.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "run_tobrinel.h"
#include "win16/host/headless/png_file.h"

namespace {

// When each frame of the recording starts, in centiseconds from the first.
std::vector<int> FrameStartsCs(const std::string& path)
{
    std::vector<int> starts;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (gif == nullptr)
        return starts;
    if (DGifSlurp(gif) == GIF_OK) {
        int at = 0;
        for (int i = 0; i < gif->ImageCount; ++i) {
            starts.push_back(at);
            GraphicsControlBlock control{};
            DGifSavedExtensionToGCB(gif, i, &control);
            at += control.DelayTime;
        }
    }
    DGifCloseFile(gif, &error);
    return starts;
}

// Whether a time in centiseconds is where a tick of the virtual clock falls.
bool OnATick(int cs, int tick_ms)
{
    const int tick = (cs * 10 + tick_ms - 1) / tick_ms;
    return tick * tick_ms / 10 == cs;
}

struct Case {
    std::vector<std::string> options;
    int width;
    int height;
    int seconds;
    int tick_ms;
    std::string windir;  // where the settings come from, in the run's folder
};

TEST(RunOptions, EachOptionAndEachDefaultShapesTheRun)
{
    const Case cases[] = {
        {{}, 640, 480, 10, 55, "config/tobrinel"},
        {{"--screen=160x120", "--seconds=2", "--tick-ms=100", "--windir=@/w"}, 160, 120, 2, 100, "w"},
        {{"--tick-ms=1000", "--seconds=3", "--screen=64x200"}, 64, 200, 3, 1000, "config/tobrinel"},
        {{"--seconds=1", "--windir=@/other"}, 640, 480, 1, 55, "other"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE("case " + std::to_string(i));
        TempDir dir;
        // A saver that blanks the screen shows that these settings were the ones read.
        std::filesystem::create_directories(dir.File(c.windir));
        dir.Write(c.windir + "/control.ini", "[ScreenSaver.Tobrinel]\r\nClear=1\r\n");
        std::vector<std::string> arguments;
        for (std::string option : c.options) {
            if (const size_t at = option.find('@'); at != std::string::npos)
                option.replace(at, 1, dir.Path());
            arguments.push_back(option);
        }
        arguments.insert(arguments.end(), {"--snapshot=" + dir.File("s.png"), "--record=" + dir.File("r.gif"), "/s"});

        const ProgramRun run = RunTobrinel(dir, arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        const win16::Surface shot = win16::host::ReadPng(dir.File("s.png"));
        EXPECT_EQ(shot.width, c.width);
        EXPECT_EQ(shot.height, c.height);
        const auto black = std::count(shot.pixels.begin(), shot.pixels.end(), RGB(0, 0, 0));
        EXPECT_GT(black * 2, static_cast<long>(shot.pixels.size())) << "the settings in " << c.windir << " went unread";

        // The saver's frames come on the clock's ticks; the last one, the desktop given back, with
        // the wake-up key.
        const std::vector<int> starts = FrameStartsCs(dir.File("r.gif"));
        ASSERT_GE(starts.size(), 2u);
        EXPECT_EQ(starts.back(), c.seconds * 100);
        for (size_t frame = 0; frame + 1 < starts.size(); ++frame)
            EXPECT_TRUE(OnATick(starts[frame], c.tick_ms)) << "a frame at " << starts[frame] << " cs";
    }
}

}  // namespace
