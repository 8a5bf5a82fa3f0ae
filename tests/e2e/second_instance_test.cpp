// One saver at a time per Windows directory; a settings dialog is no saver and keeps none away.
#include <gtest/gtest.h>

#include <filesystem>

#include "fed_run.h"

namespace {

constexpr char kProtected[] = "[ScreenSaver.Tobrinel]\r\nClear=1\r\nPWProtected=1\r\n";
constexpr char kStillRunning[] = "tobrinel: the module is still running after the wake-up key; ending it\n";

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
        std::vector<std::string> arguments = {"--windir=" + Windir()};
        arguments.insert(arguments.end(), dialog.arguments.begin(), dialog.arguments.end());
        FedRun settings(arguments);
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
    FedRun first({"--windir=" + Windir(), "--screen=160x120", "/s"});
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
