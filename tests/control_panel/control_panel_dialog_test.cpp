// The Desktop settings program in the process, on the test host: what it shows and what it starts.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "control_panel/control_panel.h"
#include "control_panel/control_panel_entry.h"
#include "control_panel/control_panel_image.h"
#include "support/input_steps.h"
#include "support/temp_dir.h"
#include "support/test_host.h"
#include "win16/host/input.h"
#include "win16/kernel/kernel_testing.h"
#include "win16/kernel/module.h"
#include "win16/kernel/program_launcher.h"
#include "win16/platform.h"
#include "win16/user/dialogs/dialog_testing.h"

namespace {

using win16::user::testing::DialogControl;

// Runs DesktopMain within the test. Nothing it starts is really run: the launcher set in SetUp
// notes each command line in started_, launches_ decides whether a start succeeds, and running_
// whether the started programs are still running.
class DesktopDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        win16::StartPlatform({.windows_directory = dir_.Path()});
        // Has to come after StartPlatform, which forgets a launcher set earlier.
        win16::kernel::SetProgramLauncher([this](const std::string& command_line) -> win16::kernel::ProgramRunning {
            started_.push_back(command_line);
            // An empty result means that there is no such program, and WinExec then returns 2.
            if (!launches_)
                return {};
            // Reads the member whenever it is asked, so a test that changes running_ later also
            // changes the answer for programs already started.
            return [this] { return running_; };
        });
        instance_ = win16::kernel::StartInstance(kControlPanelModuleImage).instance;
    }

    void TearDown() override { win16::kernel::EndInstance(instance_); }

    // The description is the whole command line, and the dialog shows the part after the colon as
    // the saver's name. It is copied into a string because DesktopMain is given a writable buffer.
    INT Run(const char* description)
    {
        std::string command_line = description;
        return DesktopMain(instance_, 0, command_line.data(), SW_SHOWNORMAL);
    }

    tobr::testing::TempDir dir_{"desktop"};
    tobr::testing::TestHost host_;
    HINSTANCE instance_ = 0;
    std::vector<std::string> started_;
    bool launches_ = true;
    bool running_ = false;  // what GetModuleUsage hears of every program started
};

// Goes in as mouse input at the control's centre, not as a message to hwnd, so a disabled window
// does not get it, just as with a real click.
void Click(HWND hwnd)
{
    const POINT at = InputSteps::CentreOf(hwnd);
    win16::host::InjectMouseMove(at.x, at.y);
    win16::host::InjectMouseButton(win16::host::MouseButton::Left, true);
    win16::host::InjectMouseButton(win16::host::MouseButton::Left, false);
}

TEST_F(DesktopDialog, ShowsTheSaversNameAndTheSettingsOfWinIni)
{
    std::optional<win16::user::testing::ControlView> name, active, minutes;
    host_.At(100, [&] {
        name = DialogControl(IDC_SAVERNAME);
        active = DialogControl(IDC_SAVERACTIVE);
        minutes = DialogControl(IDC_DELAYMINUTES);
        InputSteps::Press(VK_ESCAPE);
    });
    EXPECT_EQ(Run("SCRNSAVE :Glimmerhaus Tobrinel"), 0) << "Abbrechen saves nothing";
    // Stops the test here if a control was not found, since the lines below dereference the
    // optionals.
    ASSERT_TRUE(name && active && minutes);
    EXPECT_EQ(name->text, "Glimmerhaus Tobrinel");
    EXPECT_EQ(active->check, 1) << "active without win.ini";
    // The setting is kept in seconds and shown in minutes: 120 / 60 = 2.
    EXPECT_EQ(minutes->text, "2") << "120 seconds without win.ini";
}

TEST_F(DesktopDialog, AFailedSaveSaysWhatIsWrongAndKeepsTheDialogOpen)
{
    // In place before the dialog opens, so reading the settings has to get past the FIFO as well
    // as saving them.
    ASSERT_EQ(mkfifo((dir_.Path() + "/win.ini").c_str(), 0644), 0);
    std::string text;
    bool still_open = false;
    // Posted and not sent: OK opens a message box, and a sent message would hold this step until
    // the box was closed.
    host_.At(100, [] { PostMessage(win16::user::testing::InnermostDialog(), WM_COMMAND, IDOK, 0L); });
    host_.At(200, [&] {
        // The box also has a button among its controls, so the message is picked out by how its
        // text begins.
        for (const auto& control : win16::user::testing::ControlsOf(win16::user::testing::InnermostDialog()))
            if (control.text.starts_with("Die "))
                text = control.text;
        InputSteps::Press(VK_RETURN);
    });
    host_.At(300, [&] {
        still_open = DialogControl(IDC_SAVERACTIVE).has_value();
        InputSteps::Press(VK_ESCAPE);
    });
    Run("SCRNSAVE :Glimmerhaus Tobrinel");
    EXPECT_EQ(text, "Die Einstellungen konnten nicht in WIN.INI gespeichert werden.\n\n"
                    "An der Stelle der Datei steht eine benannte Pipe (FIFO).");
    EXPECT_TRUE(still_open);
}

TEST_F(DesktopDialog, TestenAndEinrichtenStartTheSaverThroughWinExec)
{
    // Alt with the letter of the button, T for Testen and E for Einrichten. running_ is false
    // here, so the first program already counts as ended and does not block the second.
    host_.At(100, [] { InputSteps::PressWith(VK_MENU, 'T', 't'); });
    host_.At(200, [] { InputSteps::PressWith(VK_MENU, 'E', 'e'); });
    host_.At(1000, [] { InputSteps::Press(VK_ESCAPE); });
    Run("SCRNSAVE :Glimmerhaus Tobrinel");
    EXPECT_EQ(started_, (std::vector<std::string>{"TOBR.SCR /s", "TOBR.SCR /c"}));
}

// The saver's settings are the Desktop's owned dialog, in another program: the Desktop takes no
// click and no key until they have ended, so a second Einrichten cannot stack a second dialog.
TEST_F(DesktopDialog, WhileTheSettingsRunTheDesktopIsDisabledAndStartsNoSecond)
{
    running_ = true;
    bool enabled_while_running = true, enabled_after = false;
    HWND focus_before = 0, focus_after = 0;
    host_.At(100, [&] {
        focus_before = GetDlgItem(win16::user::testing::InnermostDialog(), IDC_SETUPSAVER);
        Click(focus_before);
    });
    host_.At(200, [] { Click(GetDlgItem(win16::user::testing::InnermostDialog(), IDC_SETUPSAVER)); });
    // Tries both start keys and Escape. Had Escape been taken, the dialog would have closed and
    // the checks of the later steps would fail.
    host_.At(300, [&] {
        InputSteps::PressWith(VK_MENU, 'E', 'e');
        InputSteps::PressWith(VK_MENU, 'T', 't');
        InputSteps::Press(VK_ESCAPE);
    });
    host_.At(400, [&] {
        enabled_while_running = IsWindowEnabled(win16::user::testing::InnermostDialog()) != FALSE;
        running_ = false;
    });
    // Well after running_ was cleared at 400: nobody tells the Desktop that the program has ended,
    // it finds out only by asking.
    host_.At(1000, [&] {
        enabled_after = IsWindowEnabled(win16::user::testing::InnermostDialog()) != FALSE;
        focus_after = GetFocus();
        InputSteps::PressWith(VK_MENU, 'E', 'e');
    });
    host_.At(1100, [this] { running_ = true; });
    host_.At(1200, [] { InputSteps::Press(VK_ESCAPE); });
    host_.At(1300, [this] { running_ = false; });
    host_.At(2000, [] { InputSteps::Press(VK_ESCAPE); });
    EXPECT_EQ(Run("SCRNSAVE :Glimmerhaus Tobrinel"), 0);
    EXPECT_EQ(started_, (std::vector<std::string>{"TOBR.SCR /c", "TOBR.SCR /c"}))
        << "one settings dialog at a time, and again once it has ended";
    EXPECT_FALSE(enabled_while_running);
    EXPECT_TRUE(enabled_after);
    EXPECT_EQ(focus_after, focus_before) << "the focus is back on Einrichten";
    EXPECT_EQ(win16::kernel::testing::LiveStartedPrograms(), 0u);
}

// Enter right after opening saves, as in every settings dialog: the first setting has the focus
// and OK stays the default button, whatever the tab order puts first.
TEST_F(DesktopDialog, EnterOnOpeningIsOk)
{
    std::optional<win16::user::testing::ControlView> active;
    LRESULT default_id = 0;
    host_.At(100, [&] {
        active = DialogControl(IDC_SAVERACTIVE);
        default_id = SendMessage(win16::user::testing::InnermostDialog(), DM_GETDEFID, 0, 0);
        InputSteps::Press(VK_RETURN);
    });
    // Only acts if Enter did not close the dialog. Run can then return and the checks below fail,
    // where the test would otherwise hang.
    host_.At(200, [] {
        if (win16::user::testing::InnermostDialog() != 0)
            InputSteps::Press(VK_ESCAPE);
    });
    EXPECT_EQ(Run("SCRNSAVE :Glimmerhaus Tobrinel"), 1);
    EXPECT_EQ(started_, std::vector<std::string>{}) << "Enter started the saver";
    ASSERT_TRUE(active);
    EXPECT_TRUE(active->focused);
    // DM_GETDEFID returns the button's id in the low word and a flag in the high word.
    EXPECT_EQ(LOWORD(default_id), IDOK);
    // The fallback is 0, so 120 can only come from the file: OK wrote the default that the dialog
    // had opened with.
    EXPECT_EQ(GetPrivateProfileInt("windows", "ScreenSaveTimeOut", 0, "win.ini"), 120u) << "saved";
}

TEST(WinExec, StartsThroughTheHostsLauncherOnly)
{
    tobr::testing::TempDir dir("winexec");
    win16::StartPlatform({.windows_directory = dir.Path()});
    EXPECT_EQ(WinExec("TOBR.SCR /s", SW_SHOWNORMAL), 2u) << "no launcher: no such program";
    std::string given;
    bool running = true;
    win16::kernel::SetProgramLauncher([&](const std::string& command_line) -> win16::kernel::ProgramRunning {
        given = command_line;
        if (!command_line.starts_with("TOBR.SCR"))
            return {};
        return [&running] { return running; };
    });
    const UINT started = WinExec("TOBR.SCR /c", SW_SHOWNORMAL);
    // WinExec reports errors as values below 32. Anything above is the instance handle, which
    // GetModuleUsage takes below.
    EXPECT_GT(started, 31u);
    EXPECT_EQ(given, "TOBR.SCR /c");
    EXPECT_EQ(GetModuleUsage(static_cast<HINSTANCE>(started)), 1);
    running = false;
    EXPECT_EQ(GetModuleUsage(static_cast<HINSTANCE>(started)), 0) << "the program has ended";
    // Once the count has read 0 the record of the program is gone too; no further call is needed
    // to free it.
    EXPECT_EQ(win16::kernel::testing::LiveStartedPrograms(), 0u);
    EXPECT_EQ(WinExec("NOTEPAD.EXE", SW_SHOWNORMAL), 2u);
    // Also drops the lambda above, which refers to local variables of this test.
    win16::StartPlatform({.windows_directory = dir.Path()});
    EXPECT_EQ(WinExec("TOBR.SCR /s", SW_SHOWNORMAL), 2u) << "starting the platform forgets the launcher";
}

}  // namespace
