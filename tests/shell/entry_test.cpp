/*
 * Runs the module's entry with different command lines and scripted input, then checks the exit
 * status and what the run left behind. The script is set before RunEntry, which returns once the
 * run is over. A saver that ends by itself gives 0, one still running when the script is used up
 * gives 124, and configure mode gives 1 unless its dialog cannot be set up. Passing (HINSTANCE)1
 * plays the part of an earlier instance. Live counts of windows, hooks and procedure instances
 * show whether the run cleaned up.
 */
#include <filesystem>
#include <utility>
#include <vector>

#include "soak/live_counts.h"
#include "support/module_steps.h"
#include "win16/user/dialogs/dialog_testing.h"
#include "win16/user/present.h"
#include "win16/kernel/kernel_testing.h"
#include "win16/user/user_testing.h"

namespace {

// Global because the recorder is called through a plain function pointer and can carry no state of
// its own.
std::vector<std::pair<WORD, BOOL>> g_penCalls;

// Registered through a cast to FARPROC, so the compiler does not check these parameters against
// the way the module calls them.
void RecordingRegisterPenApp(WORD wFlags, BOOL fRegister)
{
    g_penCalls.emplace_back(wFlags, fRegister);
}

class EntryTest : public ModuleTest {
protected:
    // The list outlives a single test, so calls recorded by an earlier one are dropped here.
    void SetUp() override
    {
        ModuleTest::SetUp();
        g_penCalls.clear();
    }
};

TEST_F(EntryTest, ASaverRunEndsOnAKeyWithExitCodeZero)
{
    UseScript("wait 2000\nkey Space\n");
    EXPECT_EQ(RunEntry("/s"), 0);
    // IsWindow is false for a destroyed handle as well as for 0, so this holds whether or not the
    // run resets the field.
    EXPECT_FALSE(IsWindow(g_saver.hSaverWindow));
    EXPECT_EQ(win16::user::testing::LiveWindowCount(), 0u);
    EXPECT_EQ(win16::user::testing::LiveTimerCount(), 0u);
    EXPECT_EQ(win16::user::testing::LiveHookCount(), 0u) << "the F1 hook is removed";
    EXPECT_EQ(win16::kernel::testing::LiveProcInstances(), 0u) << "the hook's instance is freed";
}

TEST_F(EntryTest, SmallJitterKeepsTheSaverRunning)
{
    // After the first, each move shifts the pointer by at most two pixels on either axis.
    UseScript("wait 200\nmove 321 240\nmove 322 241\nmove 320 242\nwait 200\n");
    EXPECT_EQ(RunEntry("/S"), 124) << "the saver still ran when the script was used up";
}

TEST_F(EntryTest, ARealMovementEndsTheSaver)
{
    // Starts with the same move as the jitter test; the jump from x 321 to 330, nine pixels, is
    // what ends the run.
    UseScript("wait 200\nmove 321 240\nmove 330 240\nwait 200\n");
    EXPECT_EQ(RunEntry("-s"), 0);
}

// A run the host ends from outside ends as one the user ends: the quit passes out through the
// prompt's loop to the saver's, and the module gives back everything it took.
TEST_F(EntryTest, ARunEndedFromOutsideGivesBackWhatTheModuleTook)
{
    struct Case {
        const char* what;
        const char* protect;  // PWProtected
        const char* script;
        int status;
        size_t dialogs;  // open when the run ends
    };
    // Without protection the key ends the run with 0. With PWProtected=1 the movement brings up
    // the prompt instead, and a wrong entry puts a notice on top of it, so one or two dialogs are
    // open when the script runs out.
    const Case cases[] = {
        {"by a key", "0", "wait 1000\nkey Space\nwait 500\n", 0, 0},
        {"from outside, the saver running", "1", "wait 1000\n", 124, 0},
        {"from outside, the prompt open", "1", "wait 1000\nmove 100 100\nwait 500\n", 124, 1},
        {"from outside, the notice of a wrong entry over the prompt", "1",
         "wait 1000\nmove 100 100\nwait 500\ntype x\nkey Enter\nwait 500\n", 124, 2},
    };
    ForEachRow(cases, [&](const Case& c) {
        SCOPED_TRACE(c.what);
        WriteIni(std::string("[ScreenSaver.Tobrinel]\r\nPWProtected=") + c.protect + "\r\n");
        const LiveCounts before = LiveCounts::Now();
        size_t dialogs = 0;
        // Overwrites the count at each presented frame, so what remains after the run is the
        // number of dialogs in the last frame shown.
        win16::user::ObservePresent(
            [&](const win16::host::Frame&) { dialogs = win16::user::testing::OpenDialogs().size(); });
        UseScript(c.script);
        EXPECT_EQ(RunEntry("/s"), c.status);
        // The observer holds a reference to this row's local variable and has to be removed before
        // that goes out of scope.
        win16::user::ObservePresent({});
        EXPECT_EQ(dialogs, c.dialogs);
        LiveCounts after = LiveCounts::Now();
        after.icons = before.icons;  // LoadIcon's icons are the module's resources, kept as on the platform
        EXPECT_EQ(after, before);
    });
}

// A saver that really ran would outlast this script and give 124, so the 0 shows an early exit.
// Classes are compared with a count taken beforehand because the platform may hold some of its
// own.
TEST_F(EntryTest, ASecondInstanceOfTheSaverEndsAtOnce)
{
    UseScript("wait 1000\n");
    const size_t classes_before = win16::user::testing::LiveClassCount();
    EXPECT_EQ(RunEntry("s", (HINSTANCE)1), 0);
    EXPECT_EQ(g_saver.hSaverWindow, 0);
    EXPECT_EQ(win16::user::testing::LiveWindowCount(), 0u);
    EXPECT_EQ(win16::user::testing::LiveClassCount(), classes_before) << "nothing is registered";
    EXPECT_EQ(win16::kernel::testing::LiveProcInstances(), 0u);
}

// Even a run that ends at once as a second instance has to register and then unregister, in that
// order.
TEST_F(EntryTest, ThePenExtensionIsRegisteredForTheWholeRun)
{
    win16::kernel::testing::RegisterPenExtension((FARPROC)RecordingRegisterPenApp);
    EXPECT_EQ(RunEntry("/s", (HINSTANCE)1), 0);
    EXPECT_EQ(g_penCalls, (std::vector<std::pair<WORD, BOOL>>{{1, TRUE}, {1, FALSE}}));
}

TEST_F(EntryTest, APenExtensionWithoutTheEntryIsSkipped)
{
    win16::kernel::testing::RegisterPenExtension(nullptr);
    EXPECT_EQ(RunEntry("/s", (HINSTANCE)1), 0);
    EXPECT_TRUE(g_penCalls.empty());
}

// Escape cancels the dialog, yet the status stays 1. An empty command line and "/s x" count as
// configure mode too.
TEST_F(EntryTest, ConfigureModeEndsWithOneWhateverTheDialogSays)
{
    const char* command_lines[] = {"/c", "C", "", "/c:1234", "/s x"};
    for (const char* command_line : command_lines) {
        UseScript("wait 100\nkey Escape\n");
        EXPECT_EQ(RunEntry(command_line), 1) << "command line \"" << command_line << "\"";
        EXPECT_EQ(g_saver.hSaverWindow, 0);
    }
}

TEST_F(EntryTest, ConfigureModeRunsBesideARunningSaver)
{
    UseScript("wait 100\nkey Escape\n");
    EXPECT_EQ(RunEntry("/c", (HINSTANCE)1), 1);
}

TEST_F(EntryTest, ConfigureModeWithoutItsProcedureInstanceEndsWithZero)
{
    // the help hook's instance is the first one the entry makes, the dialog's the second
    UseScript("wait 100\nkey Escape\n");
    // Two failures are needed: a single one would hit only the hook's instance and leave the
    // dialog's intact.
    win16::kernel::testing::FailNextProcInstances(2);
    EXPECT_EQ(RunEntry("/c"), 0);
    EXPECT_EQ(win16::kernel::testing::LiveProcInstances(), 0u);
}

// The entry's F1 hook is what brings help to the dialogs of its run; it goes when the run ends.
class EntryStepsTest : public ModuleStepsTest {
protected:
    // The help file has to be in the Windows directory before F1 is pressed. copy_file fails if
    // the target already exists, so this relies on a fresh directory.
    void SetUp() override
    {
        ModuleStepsTest::SetUp();
        std::filesystem::create_directories(WindowsDir());
        std::filesystem::copy_file(std::string(TOBR_SOURCE_DIR) + "/resources/TOBRINEL.HLP",
                                   WindowsDir() + "/TOBRINEL.HLP");
    }
};

// The steps are queued first and play out in order inside RunEntry. Whether the viewer is open is
// noted within a step, while the dialogs are still up.
TEST_F(EntryStepsTest, F1InTheChangeDialogOfAConfigureRunOpensHelpAndTheHookGoesWithTheRun)
{
    bool help = false;
    Then([] { ClickControl(IDC_PASSWORDPROTECTED); });
    Then([] { ClickControl(IDC_SETPASSWORD); });
    Then([] { Press(VK_F1); });
    Then([&] {
        help = win16::user::testing::HelpViewer() != 0;
        ClickControlRightOf(IDCANCEL, win16::user::testing::HelpViewer());
    });
    Then([] { Escape(); });
    EXPECT_EQ(RunEntry("/c"), 1);
    EXPECT_TRUE(help) << "F1 did not reach the change dialog as a request for help";
    EXPECT_EQ(win16::user::testing::LiveHookCount(), 0u) << "the F1 hook outlived the run";
    EXPECT_EQ(win16::kernel::testing::LiveProcInstances(), 0u) << "the hook's instance outlived the run";
}

}  // namespace
