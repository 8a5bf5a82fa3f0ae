#include <fcntl.h>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <thread>

#include "run_tobrinel.h"
#include "win16/host/headless/png_file.h"

namespace {

using win16::Surface;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);  // a colour the saver's figures never use

class SaverRun : public ::testing::Test {
protected:
    std::vector<std::string> Options(std::vector<std::string> more) const
    {
        std::vector<std::string> all = {"--windir=" + dir_.File("windows"), "--screen=160x120", "--tick-ms=55"};
        all.insert(all.end(), more.begin(), more.end());
        return all;
    }
    void BlankTheScreen() const
    {
        std::filesystem::create_directories(dir_.File("windows"));
        dir_.Write("windows/control.ini", "[ScreenSaver.Tobrinel]\r\nClear=1\r\n");
    }
    static double Share(const Surface& picture, COLORREF colour)
    {
        return double(std::count(picture.pixels.begin(), picture.pixels.end(), colour)) / picture.pixels.size();
    }

    TempDir dir_;
};

TEST_F(SaverRun, AScriptEndingInAKeyEndsTheSaverAndPicturesItBlack)
{
    BlankTheScreen();
    dir_.Write("run.txt", "# the user comes back at once\nkey Space\n");
    const ProgramRun run =
        RunTobrinel(dir_, Options({"--script=" + dir_.File("run.txt"), "--snapshot=" + dir_.File("s.png"), "/s"}));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const Surface shot = win16::host::ReadPng(dir_.File("s.png"));
    EXPECT_EQ(shot.width, 160);
    EXPECT_EQ(shot.height, 120);
    EXPECT_EQ(shot.pixels, std::vector<COLORREF>(160 * 120, kBlack));
}

TEST_F(SaverRun, ARunStillGoingAfterTheScriptIsEndedWith124)
{
    dir_.Write("run.txt", "wait 1000\n");
    const ProgramRun run =
        RunTobrinel(dir_, Options({"--script=" + dir_.File("run.txt"), "--snapshot=" + dir_.File("s.png"), "/s"}));
    EXPECT_EQ(run.status, 124);
    const auto lines = Lines(run.err);
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_TRUE(lines[0].starts_with("tobrinel: ")) << lines[0];
    EXPECT_EQ(win16::host::ReadPng(dir_.File("s.png")).width, 160);
}

TEST_F(SaverRun, APasswordPromptStillUpAfterTheWakeUpKeyIsEndedWith124)
{
    std::filesystem::create_directories(dir_.File("windows"));
    dir_.Write("windows/control.ini", "[ScreenSaver.Tobrinel]\r\nPWProtected=1\r\n");
    const ProgramRun run = RunTobrinel(dir_, Options({"--seconds=1", "/s"}));
    EXPECT_EQ(run.status, 124);
    EXPECT_EQ(run.err, "tobrinel: the module is still running after the wake-up key; ending it\n");
}

TEST_F(SaverRun, ABadLineOnStandardInputEndsTheRunningSaverWith2)
{
    const ProgramRun run = RunTobrinel(dir_, Options({"--script=-", "/s"}), "wait 100\n\nkey Foo\nkey Space\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "tobrinel: script line 3: unknown key 'Foo'\n");
}

TEST_F(SaverRun, StandardInputFeedsTheRunLikeAFile)
{
    BlankTheScreen();
    const ProgramRun run =
        RunTobrinel(dir_, Options({"--script=-", "--snapshot=" + dir_.File("s.png"), "/s"}), "key Space\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(win16::host::ReadPng(dir_.File("s.png")).pixels, std::vector<COLORREF>(160 * 120, kBlack));
}

// The key that ends the run goes into the saver's script only once the notice has come, so the
// notice cannot have waited for the end of the run.
TEST_F(SaverRun, TheReadyNoticeComesWhileTheSaverIsRunning)
{
    const std::string script = dir_.File("script");
    ASSERT_EQ(mkfifo(script.c_str(), 0600), 0);
    int notice[2];
    ASSERT_EQ(pipe(notice), 0);
    std::string heard;
    std::thread user([&] {
        // Read and write, so opening does not wait for the saver to open its end.
        const int feed = open(script.c_str(), O_RDWR);
        pollfd ready{notice[0], POLLIN, 0};
        char byte = 0;
        if (poll(&ready, 1, 20000) == 1 && read(notice[0], &byte, 1) == 1)
            heard += byte;
        const std::string key = "key Space\n";
        EXPECT_EQ(write(feed, key.data(), key.size()), static_cast<ssize_t>(key.size()));
        close(feed);
    });
    const ProgramRun run =
        RunTobrinel(dir_, Options({"--script=" + script, "--ready-fd=" + std::to_string(notice[1]), "/s"}));
    user.join();
    close(notice[1]);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(heard, "\n");
    char more = 0;
    EXPECT_EQ(read(notice[0], &more, 1), 0) << "more than one notice";
    close(notice[0]);
}

// fontconfig replaces a configuration it cannot read with its defaults, the same as when there is
// none: the desktop's labels come out in the same font either way.
TEST_F(SaverRun, AFontConfigurationThatCannotBeReadGivesFontconfigsDefaults)
{
    dir_.Write("broken.conf", "<?xml version=\"1.0\"?>\n<fontconfig><dir>/usr/share/fonts</dir><cachedir>" +
                                  dir_.File("font-cache") + "</cachedir>\n");
    auto picture = [this](const std::string& configuration, const std::string& name) {
        setenv("FONTCONFIG_FILE", configuration.c_str(), 1);
        const ProgramRun run =
            RunTobrinel(dir_, Options({"--screen=640x480", "--seconds=0", "--snapshot=" + dir_.File(name), "/s"}));
        unsetenv("FONTCONFIG_FILE");
        EXPECT_EQ(run.status, 0) << run.err;
        return win16::host::ReadPng(dir_.File(name)).pixels;
    };
    EXPECT_EQ(picture(dir_.File("broken.conf"), "broken.png"), picture(dir_.File("missing.conf"), "none.png"));
}

TEST_F(SaverRun, SecondsPictureTheSaverBeforeTheWakeUpKeyAndTheRecordingCoversTheRun)
{
    // A yellow desktop under a saver that blanks the screen: the picture must show the saver, not
    // the desktop it gives back once the key has ended it.
    BlankTheScreen();
    Surface yellow;
    yellow.width = yellow.height = 4;
    yellow.pixels.assign(16, kYellow);
    win16::host::WritePng(yellow, dir_.File("yellow.png"));
    const ProgramRun run = RunTobrinel(
        dir_, Options({"--seconds=2", "--desktop=" + dir_.File("yellow.png"), "--snapshot=" + dir_.File("s.png"),
                       "--record=" + dir_.File("r.gif"), "/s"}));
    EXPECT_EQ(run.status, 0) << run.err;
    const Surface shot = win16::host::ReadPng(dir_.File("s.png"));
    EXPECT_GT(Share(shot, kBlack), 0.5);
    EXPECT_EQ(Share(shot, kYellow), 0.0);

    int error = 0;
    GifFileType* gif = DGifOpenFileName(dir_.File("r.gif").c_str(), &error);
    ASSERT_NE(gif, nullptr);
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    EXPECT_EQ(gif->SWidth, 160);
    EXPECT_EQ(gif->SHeight, 120);
    ASSERT_GE(gif->ImageCount, 3);  // the blanked screen, the saver's frames, the desktop given back
    EXPECT_EQ(gif->SavedImages[0].ImageDesc.Width, 160);
    EXPECT_EQ(gif->SavedImages[0].ImageDesc.Height, 120);
    int total_cs = 0;
    for (int i = 0; i < gif->ImageCount; ++i) {
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, i, &control);
        EXPECT_GT(control.DelayTime, 0) << i;
        if (i + 1 < gif->ImageCount)
            total_cs += control.DelayTime;
    }
    EXPECT_EQ(total_cs, 200);  // every frame before the last one covers the two seconds exactly
    // The saver blanked the screen within the first centisecond, so the desktop shows only at
    // the end, given back once the key has ended the saver.
    const SavedImage& last = gif->SavedImages[gif->ImageCount - 1];
    const GifColorType colour = gif->SColorMap->Colors[last.RasterBits[0]];
    EXPECT_EQ(RGB(colour.Red, colour.Green, colour.Blue), kYellow);
    DGifCloseFile(gif, &error);
}

// A recording that fills its disk (here: meets a file-size limit) ends the run with one line and 2.
TEST_F(SaverRun, ARecordingThatCannotBeWrittenOnEndsTheRunWithOneLineAnd2)
{
    const std::string gif = dir_.File("r.gif");
    StartedRun started(TOBRINEL_BINARY, dir_, Options({"--seconds=600", "--record=" + gif, "/s"}), "",
                       {{RLIMIT_FSIZE, 64 * 1024}});
    const ProgramRun run = started.Finish();
    EXPECT_EQ(run.status, 2) << "wait status " << run.wait_status << ": " << run.err;
    EXPECT_EQ(run.err, "tobrinel: cannot write '" + gif + "': " + std::strerror(EFBIG) + "\n");
}

}  // namespace
