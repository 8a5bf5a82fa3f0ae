/*
 * Drives the headless host the way a program's message loop does, on a 64 by 48 screen. A test
 * gives the host a script and then calls Wait, which installs the host, has the platform present
 * the screen to it and lets it wait for the next deadline or step of the script. The clock is
 * virtual, so it moves by waits and deadlines and not by real time. How the run ended is read from
 * EndOfRun, and pictures and recordings are read back from a temporary directory.
 */
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "win16.h"
#include "support/temp_dir.h"
#include "win16/gdi/screen.h"
#include "win16/host/headless/headless_host.h"
#include "win16/host/headless/png_file.h"
#include "win16/host/run_end.h"
#include "win16/platform.h"
#include "win16/user/present.h"

namespace win16::host {
namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

class HeadlessHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartPlatform(PlatformOptions{kWidth, kHeight, 55, dir_.Path() + "/windows"});
        snapshot_ = dir_.Path() + "/snapshot.png";
        std::remove(snapshot_.c_str());
    }
    void TearDown() override
    {
        // The hosts are locals of the tests and are gone by now, so the platform must let go of
        // the last one installed.
        Install(nullptr);
        std::remove(snapshot_.c_str());
    }

    static std::unique_ptr<ScriptSource> Script(std::vector<ScriptCommand> commands)
    {
        return std::make_unique<PreparedScript>(std::move(commands));
    }
    static bool Exists(const std::string& path)
    {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (file != nullptr)
            std::fclose(file);
        return file != nullptr;
    }
    // The platform hands the host the screen, as the message loop and the program do.
    static void Present(HeadlessHost& host)
    {
        // PresentFrame takes no host and works with the installed one, so this has to come first.
        Install(&host);
        user::PresentFrame();
    }
    // What the message loop does when idle with its next timer due at deadline_ms.
    static void Wait(HeadlessHost& host, std::optional<uint32_t> deadline_ms)
    {
        Present(host);
        host.WaitForEvent(deadline_ms);
    }
    static int EndStatus(HeadlessHost& host, std::optional<uint32_t> deadline_ms = std::nullopt)
    {
        Wait(host, deadline_ms);
        // The end of the run is kept outside the host; -1 means that the run still goes on.
        return EndOfRun() ? EndOfRun()->exit_status : -1;
    }

    tobr::testing::TempDir dir_{"host"};
    std::string snapshot_;
};

TEST_F(HeadlessHostTest, AWaitEndsAtItsTargetOrReturnsAtAnEarlierDeadline)
{
    // Deadlines are points on the host's clock and not lengths of time. The three waits end at
    // 100, 150 and 175, and a call returns at the deadline or at the end of the wait under way,
    // whichever comes first.
    HeadlessHost host(Script({script::Wait{100}, script::Wait{50}, script::Wait{25}}), {});
    EXPECT_EQ(host.NowMs(), 0u);
    Wait(host, 30);  // a timer due before the wait's end
    EXPECT_EQ(host.NowMs(), 30u);
    Wait(host, 85);
    EXPECT_EQ(host.NowMs(), 85u);
    Wait(host, 400);  // due after the wait's end: the wait is over first
    EXPECT_EQ(host.NowMs(), 100u);
    Wait(host, 150);  // the next wait, with a timer due just as it ends
    EXPECT_EQ(host.NowMs(), 150u);
    Wait(host, std::nullopt);  // nothing due at all
    EXPECT_EQ(host.NowMs(), 175u);
    EXPECT_EQ(EndStatus(host), 124);
    // Finding the script used up must not move the clock.
    EXPECT_EQ(host.NowMs(), 175u);
}

TEST_F(HeadlessHostTest, VirtualTimeCostsNothing)
{
    constexpr uint32_t kTenMinutesMs = 600000;
    HeadlessHost host(Script({script::Wait{kTenMinutesMs}}), {});
    uint32_t calls = 0;
    // A timer every 55 ms for ten minutes of virtual time, as the saver's animation would have it.
    while (host.NowMs() < kTenMinutesMs) {
        Wait(host, host.NowMs() + 55);
        ++calls;
    }
    EXPECT_EQ(host.NowMs(), kTenMinutesMs);
    // Rounds up: 600000 / 55 gives 10909 full steps, which reach 599995, and one more of 5 ms that
    // the end of the script's wait cuts short, so 10910 calls.
    EXPECT_EQ(calls, (kTenMinutesMs + 54) / 55);
}

TEST_F(HeadlessHostTest, SnapshotsAreWrittenAndTheScriptGoesOn)
{
    Surface picture;
    picture.width = kWidth;
    picture.height = kHeight;
    picture.pixels.assign(kWidth * kHeight, RGB(0, 128, 128));
    picture.pixels[5] = RGB(255, 255, 0);
    gdi::PaintScreen(picture);

    HeadlessHost host(Script({script::Snapshot{snapshot_}, script::Wait{20}}), {});
    // One call writes the snapshot and goes on into the wait, ending at 20; a snapshot does not
    // hand control back to the loop.
    Wait(host, std::nullopt);
    EXPECT_EQ(host.NowMs(), 20u);
    EXPECT_EQ(ReadPng(snapshot_).pixels, picture.pixels);
}

TEST_F(HeadlessHostTest, TheSnapshotOptionAtTheEndOfTheScript)
{
    HeadlessOutputs outputs;
    outputs.snapshot_path = snapshot_;
    HeadlessHost host(Script({script::Wait{10}}), outputs);
    Wait(host, std::nullopt);
    // The wait is over at 10 ms, but the script is found used up in the next call, and the picture
    // is due there.
    EXPECT_FALSE(Exists(snapshot_));
    EXPECT_EQ(EndStatus(host), 124);
    const Surface shot = ReadPng(snapshot_);
    EXPECT_EQ(shot.width, kWidth);
    EXPECT_EQ(shot.pixels, std::vector<COLORREF>(kWidth * kHeight, RGB(0, 0, 0)));
}

TEST_F(HeadlessHostTest, AScriptEndingInInputIsPicturedAsThatInputMeetsTheScreen)
{
    HeadlessOutputs outputs;
    outputs.snapshot_path = snapshot_;
    HeadlessHost host(Script({script::Wait{10}, script::Key{KeyStroke{VK_SPACE}}}), outputs);
    Wait(host, std::nullopt);
    EXPECT_FALSE(Exists(snapshot_));
    Wait(host, std::nullopt);  // the key goes to the loop; the script has nothing more
    EXPECT_TRUE(Exists(snapshot_));
    // With the file removed, a second write would show, since it would bring the file back.
    std::remove(snapshot_.c_str());
    Present(host);
    host.Finish();
    EXPECT_FALSE(Exists(snapshot_)) << "taken twice";
}

TEST_F(HeadlessHostTest, TheSnapshotPointIsTakenOnce)
{
    HeadlessOutputs outputs;
    outputs.snapshot_path = snapshot_;
    HeadlessHost host(Script({script::Wait{10}, script::SnapshotPoint{}, script::Wait{10}}), outputs);
    Wait(host, std::nullopt);
    Wait(host, std::nullopt);
    EXPECT_EQ(host.NowMs(), 20u);
    ASSERT_TRUE(Exists(snapshot_));
    std::remove(snapshot_.c_str());
    Present(host);
    host.Finish();
    EXPECT_FALSE(Exists(snapshot_));
}

TEST_F(HeadlessHostTest, AModuleThatEndsByItselfStillGetsItsSnapshot)
{
    HeadlessOutputs outputs;
    outputs.snapshot_path = snapshot_;
    HeadlessHost host(Script({script::Wait{10}}), outputs);
    Present(host);
    // No wait takes place, so the script is still untouched and Finish alone has to write the
    // picture.
    host.Finish();
    EXPECT_TRUE(Exists(snapshot_));
}

TEST_F(HeadlessHostTest, ABadLineOnAStreamEndsTheRunWithItsNumber)
{
    std::istringstream in("wait 10\n# then\nkey Foo\n");
    HeadlessHost host(std::make_unique<StreamScript>(in, ScreenSize{kWidth, kHeight}), {});
    Wait(host, std::nullopt);
    EXPECT_EQ(EndStatus(host), 2);
    EXPECT_EQ(EndOfRun()->why, "script line 3: unknown key 'Foo'");
}

TEST_F(HeadlessHostTest, AnUnwritableSnapshotEndsTheRun)
{
    HeadlessHost host(Script({script::Snapshot{::testing::TempDir() + "no-such-dir/a.png"}}), {});
    EXPECT_EQ(EndStatus(host), 2);
}

TEST_F(HeadlessHostTest, TheRecordingHasAFramePerChangeTimedByTheVirtualClock)
{
    const std::string gif_path = dir_.Path() + "/record.gif";
    {
        HeadlessOutputs outputs;
        outputs.record_path = gif_path;
        HeadlessHost host(Script({script::Wait{250}, script::Wait{500}}), outputs);
        Wait(host, std::nullopt);
        Surface picture;
        picture.width = kWidth;
        picture.height = kHeight;
        picture.pixels.assign(kWidth * kHeight, RGB(255, 255, 255));
        gdi::PaintScreen(picture);
        Wait(host, std::nullopt);
        EXPECT_EQ(EndStatus(host), 124);
        Present(host);
        host.Finish();
    }
    int error = 0;
    GifFileType* gif = DGifOpenFileName(gif_path.c_str(), &error);
    ASSERT_NE(gif, nullptr);
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    ASSERT_EQ(gif->ImageCount, 2);
    GraphicsControlBlock first{}, second{};
    DGifSavedExtensionToGCB(gif, 0, &first);
    DGifSavedExtensionToGCB(gif, 1, &second);
    // The white screen is presented at the start of the second wait, at 250 ms, so the first frame
    // lasts 25 cs.
    EXPECT_EQ(first.DelayTime, 25);
    EXPECT_EQ(second.DelayTime, 100);  // 50 cs until the end, held for the minimum of the last frame
    DGifCloseFile(gif, &error);
    std::remove(gif_path.c_str());
}

}  // namespace
}  // namespace win16::host
