// tobrinel --watch on a compositor with the idle notification: the saver, a session lock, comes
// after the Desktop's time-out without input, never while keys come or while a client holds an idle
// inhibitor; a key ends it and the count starts again; a saver killed by a signal leaves the session
// locked and is started again at once, taking the lock over.
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "idle_inhibitor.h"
#include "password/scrambler.h"
#include "saver_on_wayland.h"
#include "shell/saver_state.h"
#include "x11/polling.h"

namespace tobr::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The time-out of these tests.
constexpr auto kTimeout = 2s;
constexpr char kUnprotected[] = "[ScreenSaver.Tobrinel]\r\nSpeed=1\r\nClear=1\r\n";
const std::vector<std::string> kKey = {"wtype", "-s", "300", "-k", "space"};

class WatchOnWayland : public SaverOnWayland {
protected:
    void TearDown() override
    {
        if (watcher_) {
            watcher_->Signal(SIGTERM);
            watcher_->WaitForExit(10s);
        }
        watcher_.reset();
        SaverOnWayland::TearDown();
    }

    void WriteWinIni(const std::string& text) const
    {
        const std::string temporary = dir_->Path() + "/win.ini.new";
        std::ofstream(temporary, std::ios::binary) << text;
        std::filesystem::rename(temporary, dir_->Path() + "/win.ini");
    }

    // The watcher without --display: the compositor wins over the X display beside it (XWayland's).
    void StartWatcher()
    {
        watcher_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{TOBRINEL_BINARY, "--watch", "--windir=" + dir_->Path()},
            std::vector<std::string>{"WAYLAND_DISPLAY=" + compositor_->Socket(), "DISPLAY=:4242",
                                     "HOME=" + dir_->Path()},
            dir_->Path() + "/watcher.txt");
    }

    // The savers the watcher has started and that still run, by their ids.
    std::vector<pid_t> Savers() const
    {
        const pid_t pid = watcher_->Pid();
        std::istringstream in(ReadFile("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children"));
        std::vector<pid_t> children;
        for (pid_t child; in >> child;)
            children.push_back(child);
        return children;
    }

    // The watcher waits in its loop: it watches the Windows directory, which it does once connected.
    bool Watching() const
    {
        const std::string fds = "/proc/" + std::to_string(watcher_->Pid()) + "/fd";
        std::error_code error;
        for (const auto& fd : std::filesystem::directory_iterator(fds, error))
            if (std::filesystem::read_symlink(fd.path(), error).string() == "anon_inode:inotify")
                return true;
        return false;
    }

    std::unique_ptr<ChildProcess> watcher_;
};

TEST_F(WatchOnWayland, TheSaverComesAfterTheTimeoutWithoutKeysAndAgainAfterAKeyEndsIt)
{
    StartSway(1);
    WriteControlIni(kUnprotected);
    WriteWinIni("[windows]\r\nScreenSaveTimeOut=2\r\n");
    StartWatcher();

    EXPECT_FALSE(Eventually(
        [&] {
            compositor_->Run(kKey);
            return !Savers().empty();
        },
        3 * kTimeout))
        << "the saver came while keys came";
    const auto idle_from = Clock::now();
    ASSERT_TRUE(Eventually([&] { return Savers().size() == 1; }, kShownWithin)) << SaidBy("watcher");
    EXPECT_GE(Clock::now() - idle_from, kTimeout - 500ms);
    EXPECT_TRUE(Eventually([&] { return ShowsTheSaver(); }, kShownWithin)) << SaidBy("watcher");

    ASSERT_TRUE(Eventually(
        [&] {
            compositor_->Run(kKey);
            return Savers().empty();
        },
        kExitsWithin))
        << "a key did not end the saver";
    EXPECT_TRUE(Eventually([&] { return ShowsTheDesktop(); }, kShownWithin));
    EXPECT_FALSE(Eventually([&] { return !Savers().empty(); }, kTimeout / 2))
        << "the count did not start again when the saver ended";
    ASSERT_TRUE(Eventually([&] { return Savers().size() == 1; }, kShownWithin))
        << "no saver after the next idle period";

    const pid_t saver = Savers().front();
    watcher_->Signal(SIGTERM);
    EXPECT_EQ(watcher_->WaitForExit(10s), 0) << SaidBy("watcher");
    EXPECT_EQ(kill(saver, 0), -1) << "the saver outlived the watcher";
    EXPECT_EQ(SaidBy("watcher"), "");
}

TEST_F(WatchOnWayland, NoSaverWhileAClientHoldsAnIdleInhibitor)
{
    StartSway(1);
    WriteControlIni(kUnprotected);
    WriteWinIni("[windows]\r\nScreenSaveTimeOut=2\r\n");
    auto player = std::make_unique<IdleInhibitor>(compositor_->Socket());
    StartWatcher();
    EXPECT_FALSE(Eventually([&] { return !Savers().empty(); }, 3 * kTimeout))
        << "the saver came while a client held an idle inhibitor";
    player.reset();
    EXPECT_TRUE(Eventually([&] { return Savers().size() == 1; }, kShownWithin))
        << "no saver once the inhibitor went; " << SaidBy("watcher");
}

TEST_F(WatchOnWayland, AKilledSaverLeavesTheSessionLockedAndIsStartedAgainAtOnce)
{
    StartSway(1);
    char szEncoded[PASSWORD_BUFFER_SIZE];
    lstrcpy(szEncoded, "geheim");
    EncodePassword(szEncoded);
    WriteControlIni(std::string("[ScreenSaver]\r\nPassword=") + szEncoded +
                    "\r\n[ScreenSaver.Tobrinel]\r\nSpeed=1\r\nClear=1\r\nPWProtected=1\r\n");
    WriteWinIni("[windows]\r\nScreenSaveTimeOut=2\r\n");
    StartWatcher();
    ASSERT_TRUE(Eventually([&] { return Savers().size() == 1; }, kShownWithin)) << SaidBy("watcher");
    ASSERT_TRUE(Eventually([&] { return ShowsTheSaver(); }, kShownWithin)) << SaidBy("watcher");

    const pid_t killed = Savers().front();
    kill(killed, SIGKILL);
    // Keys keep coming, so only a saver started at once, not one after the next idle period, is seen.
    std::vector<pid_t> now;
    EXPECT_TRUE(Eventually(
        [&] {
            compositor_->Run(kKey);
            now = Savers();
            return now.size() == 1 && now.front() != killed;
        },
        3 * kTimeout))
        << SaidBy("watcher");
    EXPECT_EQ(SaidBy("watcher"), "tobrinel: the saver was killed by SIGKILL (Killed); starting it again\n");
    EXPECT_EQ(CountColour(compositor_->Screenshot(), kDesktop), 0u) << "the desktop showed";
}

TEST_F(WatchOnWayland, TheCompositorGoingEndsTheWatcherWithOneLine)
{
    StartSway(1);
    WriteWinIni("[windows]\r\nScreenSaveTimeOut=600\r\n");
    StartWatcher();
    ASSERT_TRUE(Eventually([&] { return Watching(); }, kShownWithin)) << SaidBy("watcher");
    compositor_->Kill();
    EXPECT_EQ(watcher_->WaitForExit(kExitsWithin), 1);
    const std::string said = SaidBy("watcher");
    EXPECT_TRUE(said.starts_with("tobrinel: the Wayland compositor at " + compositor_->Socket() + " has gone away"))
        << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
}

}  // namespace
}  // namespace tobr::testing
