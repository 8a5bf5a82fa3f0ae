// One saver at a time per Windows directory; a settings dialog is no saver and keeps none away.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "run_tobrinel.h"

namespace {

constexpr char kProtected[] = "[ScreenSaver.Tobrinel]\r\nClear=1\r\nPWProtected=1\r\n";
constexpr char kStillRunning[] = "tobrinel: the module is still running after the wake-up key; ending it\n";

// The program on a script fed through a FIFO, so it runs until Finish feeds it the rest; in a
// directory of its own, with the Windows directory given.
class FedRun {
public:
    FedRun(const std::string& windir, const std::vector<std::string>& arguments)
    {
        const std::string script = dir_.File("script");
        EXPECT_EQ(mkfifo(script.c_str(), 0600), 0);
        // Read and write, so opening does not wait for the program to open its end.
        feed_ = open(script.c_str(), O_RDWR | O_CLOEXEC);
        int notice[2];
        EXPECT_EQ(pipe(notice), 0);
        fcntl(notice[0], F_SETFD, FD_CLOEXEC);
        notice_ = notice[0];
        std::vector<std::string> all = {"--windir=" + windir, "--tick-ms=55", "--script=" + script,
                                        "--ready-fd=" + std::to_string(notice[1])};
        all.insert(all.end(), arguments.begin(), arguments.end());
        run_ = std::make_unique<StartedRun>(TOBRINEL_BINARY, dir_, all);
        close(notice[1]);
    }
    ~FedRun()
    {
        close(feed_);
        close(notice_);
    }

    // Whether its first window came on the screen.
    bool Shown() const
    {
        pollfd ready{notice_, POLLIN, 0};
        char byte = 0;
        return poll(&ready, 1, 20000) == 1 && read(notice_, &byte, 1) == 1;
    }

    ProgramRun Finish(const std::string& rest)
    {
        EXPECT_EQ(write(feed_, rest.data(), rest.size()), static_cast<ssize_t>(rest.size()));
        close(feed_);
        feed_ = -1;
        return run_->Finish();
    }

private:
    TempDir dir_;
    int feed_ = -1;
    int notice_ = -1;
    std::unique_ptr<StartedRun> run_;
};

class SecondInstance : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(Windir());
        dir_.Write("windows/control.ini", kProtected);
    }
    std::string Windir() const { return dir_.File("windows"); }
    // A protected saver that runs locks until its second is up and is then ended with 124; one
    // that ends at once as a second instance ends with 0.
    ProgramRun RunSaver() const
    {
        return RunTobrinel(dir_, {"--windir=" + Windir(), "--screen=160x120", "--seconds=1", "/s"});
    }

    TempDir dir_;
};

TEST_F(SecondInstance, ASaverRunsAndLocksWhileASettingsDialogIsOpen)
{
    const struct {
        std::vector<std::string> arguments;
        int status;  // the dialog's, cancelled
    } dialogs[] = {{{"/c"}, 1}, {{"--", "-C"}, 1}, {{}, 1}, {{"--control-panel"}, 0}};
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog.arguments.empty() ? "(no command line)" : dialog.arguments.back());
        FedRun settings(Windir(), dialog.arguments);
        ASSERT_TRUE(settings.Shown());
        const ProgramRun saver = RunSaver();
        EXPECT_EQ(saver.status, 124) << "the saver did not run";
        EXPECT_EQ(saver.err, kStillRunning);
        const ProgramRun cancelled = settings.Finish("key Escape\n");
        EXPECT_EQ(cancelled.status, dialog.status) << cancelled.err;
    }
}

TEST_F(SecondInstance, ASecondSaverEndsAtOnceAndLeavesTheFirstRunning)
{
    FedRun first(Windir(), {"--screen=160x120", "/s"});
    ASSERT_TRUE(first.Shown());
    const ProgramRun second = RunSaver();
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(second.err, "");
    // The first is still there when its script runs out.
    const ProgramRun ended = first.Finish("");
    EXPECT_EQ(ended.status, 124) << ended.err;
    EXPECT_EQ(Lines(ended.err).size(), 1u) << ended.err;
}

}  // namespace
