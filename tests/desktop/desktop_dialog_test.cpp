// The Desktop settings program in the process, on the test host: what it shows and what it starts.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "desktop/desktop.h"
#include "desktop/desktop_entry.h"
#include "desktop/desktop_image.h"
#include "support/input_steps.h"
#include "support/temp_dir.h"
#include "support/test_host.h"
#include "win16/kernel/module.h"
#include "win16/kernel/program_launcher.h"
#include "win16/platform.h"
#include "win16/user/dialogs/dialog_testing.h"

namespace {

using win16::user::testing::DialogControl;

// Runs the settings program's real entry point against a temporary Windows directory and a
// launcher that only records command lines. The dialog is modal, so a test first queues its input
// and observations on the test host at fixed times, then calls Run, which returns once a step has
// closed the dialog, and checks the results afterwards.
class DesktopDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        win16::StartPlatform({.windows_directory = dir_.Path()});
        // Set after StartPlatform, because starting the platform drops any launcher set before.
        win16::kernel::SetProgramLauncher([this](const std::string& command_line) {
            started_.push_back(command_line);
            return launches_;
        });
        instance_ = win16::kernel::StartInstance(kDesktopModuleImage).instance;
    }

    void TearDown() override { win16::kernel::EndInstance(instance_); }

    INT Run(const char* description)
    {
        // DesktopMain takes a writable command line, so the literal is copied into a string that
        // outlives the call.
        std::string command_line = description;
        return DesktopMain(instance_, 0, command_line.data(), SW_SHOWNORMAL);
    }

    tobr::testing::TempDir dir_{"desktop"};
    tobr::testing::TestHost host_;
    HINSTANCE instance_ = 0;
    std::vector<std::string> started_;
    // The launcher's answer: true makes WinExec report success, false makes it return 2.
    bool launches_ = true;
};

TEST_F(DesktopDialog, ShowsTheSaversNameAndTheSettingsOfWinIni)
{
    std::optional<win16::user::testing::ControlView> name, active, minutes;
    // The controls are copied while the dialog is open, since they are gone once Run returns. If
    // the step never ran, the optionals stay empty and the ASSERT below stops the test.
    host_.At(100, [&] {
        name = DialogControl(IDC_SAVERNAME);
        active = DialogControl(IDC_SAVERACTIVE);
        minutes = DialogControl(IDC_DELAYMINUTES);
        InputSteps::Press(VK_ESCAPE);
    });
    EXPECT_EQ(Run("SCRNSAVE :Glimmerhaus Tobrinel"), 0) << "Abbrechen saves nothing";
    ASSERT_TRUE(name && active && minutes);
    EXPECT_EQ(name->text, "Glimmerhaus Tobrinel");
    EXPECT_EQ(active->check, 1) << "active without win.ini";
    EXPECT_EQ(minutes->text, "2") << "120 seconds without win.ini";
}

TEST_F(DesktopDialog, AFailedSaveSaysWhatIsWrongAndKeepsTheDialogOpen)
{
    // A pipe under the name win.ini makes the save fail. It has to exist before OK is pressed at
    // 100 ms.
    ASSERT_EQ(mkfifo((dir_.Path() + "/win.ini").c_str(), 0644), 0);
    std::string text;
    bool still_open = false;
    // Posted rather than sent, so this step returns before OK is handled and the later steps can
    // deal with the message box.
    host_.At(100, [] { PostMessage(win16::user::testing::InnermostDialog(), WM_COMMAND, IDOK, 0L); });
    host_.At(200, [&] {
        for (const auto& control : win16::user::testing::ControlsOf(win16::user::testing::InnermostDialog()))
            if (control.text.starts_with("Die "))
                text = control.text;
        // Closes the message box, so that the next step finds the settings dialog in front again.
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
    // Alt+T and Alt+E press the two buttons by their mnemonics; Escape then ends the dialog so
    // that Run returns.
    host_.At(100, [] { InputSteps::PressWith(VK_MENU, 'T', 't'); });
    host_.At(200, [] { InputSteps::PressWith(VK_MENU, 'E', 'e'); });
    host_.At(300, [] { InputSteps::Press(VK_ESCAPE); });
    Run("SCRNSAVE :Glimmerhaus Tobrinel");
    EXPECT_EQ(started_, (std::vector<std::string>{"TOBR.SCR /s", "TOBR.SCR /c"}));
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
    // Only needed if Enter did not close the dialog: it keeps Run from waiting forever, and the
    // result is then 0 instead of 1.
    host_.At(200, [] {
        if (win16::user::testing::InnermostDialog() != 0)
            InputSteps::Press(VK_ESCAPE);
    });
    EXPECT_EQ(Run("SCRNSAVE :Glimmerhaus Tobrinel"), 1);
    EXPECT_EQ(started_, std::vector<std::string>{}) << "Enter started the saver";
    ASSERT_TRUE(active);
    EXPECT_TRUE(active->focused);
    // DM_GETDEFID gives the button's id in the low word and a flag in the high word.
    EXPECT_EQ(LOWORD(default_id), IDOK);
    // The fallback is 0, so 120 can only come from a value written to win.ini.
    EXPECT_EQ(GetPrivateProfileInt("windows", "ScreenSaveTimeOut", 0, "win.ini"), 120u) << "saved";
}

// Does without the fixture, whose SetUp would already have installed a launcher.
TEST(WinExec, StartsThroughTheHostsLauncherOnly)
{
    tobr::testing::TempDir dir("winexec");
    win16::StartPlatform({.windows_directory = dir.Path()});
    EXPECT_EQ(WinExec("TOBR.SCR /s", SW_SHOWNORMAL), 2u) << "no launcher: no such program";
    std::string given;
    win16::kernel::SetProgramLauncher([&](const std::string& command_line) {
        given = command_line;
        return command_line.starts_with("TOBR.SCR");
    });
    // WinExec reports success with a value above 31; 2 means file not found.
    EXPECT_GT(WinExec("TOBR.SCR /c", SW_SHOWNORMAL), 31u);
    EXPECT_EQ(given, "TOBR.SCR /c");
    EXPECT_EQ(WinExec("NOTEPAD.EXE", SW_SHOWNORMAL), 2u);
    win16::StartPlatform({.windows_directory = dir.Path()});
    EXPECT_EQ(WinExec("TOBR.SCR /s", SW_SHOWNORMAL), 2u) << "starting the platform forgets the launcher";
}

}  // namespace
