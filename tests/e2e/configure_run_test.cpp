// Configure runs of the program with a fresh Windows directory, driven by scripts as a user would
// drive them, and saver runs that use what they wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "graphic.h"
#include "module_image.h"
#include "password/scrambler.h"
#include "run_tobrinel.h"
#include "shell/entry.h"
#include "shell/saver_state.h"
#include "support/module_state.h"
#include "support/test_host.h"
#include "win16/kernel/module.h"
#include "win16/platform.h"
#include "win16/user/dialogs/dialog_testing.h"

namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// Where the controls of the configuration dialog are on the program's screen: the same module on
// the same platform, opened in this process.
const std::map<int, RECT>& ConfigureLayout()
{
    // Measured on the first call and kept for the rest of the process, so the platform is started
    // for this only once.
    static const std::map<int, RECT> layout = [] {
        TempDir dir;
        win16::PlatformOptions options;
        // The same size goes to the program as --screen in Run(). With another size, positions
        // measured here could miss the controls there.
        options.screen_width = kScreenWidth;
        options.screen_height = kScreenHeight;
        options.windows_directory = dir.File("windows");
        win16::StartPlatform(options);
        tobr::testing::TestHost host;
        const win16::kernel::StartedInstance started = win16::kernel::StartInstance(kTobrModuleImage);
        tobr::testing::ResetModuleState();
        g_saver.hMainInstance = started.instance;
        LoadString(started.instance, IDS_SAVERSECTION, g_saver.szSaverSection, sizeof g_saver.szSaverSection);
        std::map<int, RECT> rects;
        // DialogBox below returns only when the dialog is closed, so this step must be queued
        // first. It runs while the dialog is up, measures the controls and then closes it.
        host.At(100, [&rects] {
            const HWND dialog = win16::user::testing::InnermostDialog();
            for (const auto& control : win16::user::testing::ControlsOf(dialog)) {
                RECT r;
                GetWindowRect(control.hwnd, &r);
                // Keyed by control id, so controls that share an id leave a single entry, the last
                // one listed.
                rects[control.id] = r;
            }
            EndDialog(dialog, 0);
        });
        host.At(200, [] {});
        DialogBox(started.instance, MAKEINTRESOURCE(IDD_CONFIGURE), 0, SCREENSAVERCONFIGUREDIALOG);
        win16::kernel::EndInstance(started.instance);
        return rects;
    }();
    return layout;
}

// The "x y" form that the script's click and move commands take.
std::string At(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

std::string CentreOf(int id)
{
    // An id the dialog does not have makes at() throw std::out_of_range. The rectangle is in
    // screen coordinates, as the script needs.
    const RECT r = ConfigureLayout().at(id);
    return At((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// The speed bar's parts: its arrows are as long as the bar is high, and so is its thumb.
struct SpeedBar {
    // The members are initialised in the order they are declared, and the next two are worked out
    // from this one, so it must stay first.
    RECT r = ConfigureLayout().at(IDC_SPEEDBAR);
    int arrow = r.bottom - r.top;
    int y = (r.top + r.bottom) / 2;

    std::string LeftArrow() const { return At(r.left + arrow / 2, y); }
    // The right edge is exclusive, hence the extra 1. For a bar from 100 to 300 that is 16 high,
    // the arrow covers 284 to 299 and the click lands on 291.
    std::string RightArrow() const { return At(r.right - arrow / 2 - 1, y); }
    // Just inside the track, before the right arrow: 281 for a bar that ends at 300 and is 16
    // high. With the thumb further left, a click here counts as a page forward.
    std::string TrackNearTheRightEnd() const { return At(r.right - arrow - 3, y); }
    // The thumb at position 1 sits where the track begins.
    std::string ThumbAtTheLeftEnd() const { return At(r.left + arrow - 1 + arrow / 2, y); }
    // Beyond the bar, but it must still be on the screen, since the script reader refuses
    // coordinates outside it.
    std::string PastTheRightEnd() const { return At(r.right + 40, y); }
};

// The password as control.ini should hold it. EncodePassword works in place, so the text is copied
// first; with its terminator it must fit into PASSWORD_BUFFER_SIZE.
std::string Encoded(const char* typed)
{
    char szEncoded[PASSWORD_BUFFER_SIZE];
    lstrcpy(szEncoded, typed);
    EncodePassword(szEncoded);
    return szEncoded;
}

class ConfigureRun : public ::testing::Test {
protected:
    // If the dialog could not be measured, the test stops here and does not go on to click at
    // meaningless places.
    void SetUp() override { ASSERT_GT(ConfigureLayout().size(), 10u); }

    // Each call replaces run.txt but keeps the windows directory, so a later run in the same test
    // finds the settings an earlier one wrote.
    ProgramRun Run(const std::string& command_line, const std::string& script)
    {
        dir_.Write("run.txt", script);
        const ProgramRun run = RunTobrinel(dir_, {"--windir=" + dir_.File("windows"),
                                                  "--screen=" + std::to_string(kScreenWidth) + "x" +
                                                      std::to_string(kScreenHeight),
                                                  "--script=" + dir_.File("run.txt"), command_line});
        return run;
    }

    std::string Ini() const
    {
        // Binary mode keeps the \r\n line ends that the tests compare. A missing file reads as an
        // empty string, which is why IniExists() asks separately.
        std::ifstream in(dir_.File("windows/control.ini"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool IniExists() const { return std::filesystem::exists(dir_.File("windows/control.ini")); }
    void WriteIni(const std::string& bytes) const
    {
        // Write() makes no directories, and before the first run there is no windows directory
        // yet.
        std::filesystem::create_directories(dir_.File("windows"));
        dir_.Write("windows/control.ini", bytes);
    }

    TempDir dir_;
};

// Without a settings file the bar starts at 1. An arrow moves it by 1 and a page by 15: 1, 2, 3,
// 18, 33, 18, 33, 32. The numbers beside the script lines are the positions after each step.
TEST_F(ConfigureRun, ClicksAndPageKeysOnTheBarAndTheBoxesAreWrittenOnOk)
{
    const SpeedBar bar;
    std::ostringstream script;
    script << "wait 200\n"
           << "click " << bar.RightArrow() << "\n"             // 2
           << "click " << bar.RightArrow() << "\n"             // 3
           << "click " << bar.TrackNearTheRightEnd() << "\n"   // a page: 18
           << "key PageDown\n"                                 // 33
           << "key PageUp\n"                                   // 18
           << "key PageDown\n"                                 // 33
           << "click " << bar.LeftArrow() << "\n"              // 32
           << "click " << CentreOf(IDC_CLEARSCREEN) << "\n"
           << "click " << CentreOf(IDC_PASSWORDPROTECTED) << "\n"
           << "click " << CentreOf(IDOK) << "\n";
    const ProgramRun run = Run("/c", script.str());
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err, "");
    // The whole file is compared, so an extra key or a different order fails too.
    EXPECT_EQ(Ini(), "[ScreenSaver.Tobrinel]\r\nSpeed=32\r\nPWProtected=1\r\nClear=1\r\n");
}

// The thumb is pressed, pulled through the middle of the bar and let go outside it, which must
// leave the position at its upper limit of 1000.
TEST_F(ConfigureRun, DraggingTheThumbPastTheEndGivesTheSlowestSpeed)
{
    const SpeedBar bar;
    std::ostringstream script;
    script << "wait 200\n"
           << "move " << bar.ThumbAtTheLeftEnd() << "\n"
           << "down left\n"
           << "move " << CentreOf(IDC_SPEEDBAR) << "\n"
           << "move " << bar.PastTheRightEnd() << "\n"
           << "up left\n"                                     // 1000
           << "click " << bar.LeftArrow() << "\n"             // 999
           << "click " << CentreOf(IDOK) << "\n";
    const ProgramRun run = Run("/c", script.str());
    EXPECT_EQ(run.status, 1) << run.err;
    // One step back from 1000 gives 999. This also shows that the bar still answers clicks after
    // the drag has ended outside it.
    EXPECT_EQ(Ini(), "[ScreenSaver.Tobrinel]\r\nSpeed=999\r\nPWProtected=0\r\nClear=0\r\n");
}

// All three settings are changed first; otherwise a Cancel that wrote them could pass unnoticed.
TEST_F(ConfigureRun, CancelWritesNoFile)
{
    const SpeedBar bar;
    std::ostringstream script;
    script << "wait 200\n"
           << "click " << bar.TrackNearTheRightEnd() << "\n"
           << "click " << CentreOf(IDC_CLEARSCREEN) << "\n"
           << "click " << CentreOf(IDC_PASSWORDPROTECTED) << "\n"
           << "click " << CentreOf(IDCANCEL) << "\n";
    const ProgramRun run = Run("/c", script.str());
    // Leaving the dialog with Cancel gives the same exit status as OK, so only the file tells the
    // two apart.
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_FALSE(IniExists());
}

TEST_F(ConfigureRun, AFirstPasswordSetThereIsWhatTheSaverAsksFor)
{
    // No old password is stored, so typing starts in the field for the new one. The two entries
    // differ in case on purpose: they must count as equal.
    std::ostringstream configure;
    configure << "wait 200\n"
              << "click " << CentreOf(IDC_PASSWORDPROTECTED) << "\n"
              << "click " << CentreOf(IDC_SETPASSWORD) << "\n"
              << "wait 100\n"
              << "type Geheim\n"
              << "key Tab\n"
              << "type geHEIM\n"
              << "key Enter\n"   // the change dialog's OK, the default once a new password is typed
              << "wait 100\n"
              << "key Enter\n";  // the focus is back on OK
    const ProgramRun set = Run("/c", configure.str());
    // The saver runs below need the password this run stored, so a failure here ends the test.
    ASSERT_EQ(set.status, 1) << set.err;
    const std::string written = Ini();
    EXPECT_EQ(written, "[ScreenSaver]\r\nPassword=" + Encoded("Geheim") +
                           "\r\n\r\n[ScreenSaver.Tobrinel]\r\nSpeed=1\r\nPWProtected=1\r\nClear=0\r\n");

    // Space wakes the saver and brings up the prompt. The password is accepted in yet another
    // case, and the saver then ends by itself with status 0.
    const ProgramRun right = Run("/s", "wait 500\nkey Space\nwait 200\ntype GEHEIM\nkey Enter\nwait 500\n");
    EXPECT_EQ(right.status, 0) << right.err;
    EXPECT_EQ(right.err, "");

    // One letter differs. The second Enter dismisses the message about it, and the saver is still
    // running when the script is used up, which gives status 124.
    const ProgramRun wrong =
        Run("/s", "wait 500\nkey Space\nwait 200\ntype Gehein\nkey Enter\nwait 200\nkey Enter\nwait 500\n");
    EXPECT_EQ(wrong.status, 124) << wrong.err;
    EXPECT_EQ(wrong.err, "tobrinel: the script is used up and the module is still running; ending it\n");
    EXPECT_EQ(Ini(), written) << "the saver writes nothing";
}

TEST_F(ConfigureRun, AWrongOldPasswordIsRefusedAndEmptiesTheFields)
{
    // Speed and Clear are left out, so a configuration written by mistake would show up as added
    // lines.
    const std::string before = "[ScreenSaver]\r\nPassword=" + Encoded("Geheim") +
                               "\r\n[ScreenSaver.Tobrinel]\r\nPWProtected=1\r\n";
    // The part both runs share: a wrong old password with two matching new ones, then Enter to
    // close the message that refuses it.
    const std::string wrong_old = "wait 200\n"
                                  "click " + CentreOf(IDC_SETPASSWORD) + "\n"
                                  "wait 100\n"
                                  "type falsch\nkey Tab\ntype neu\nkey Tab\ntype neu\n"
                                  "key Enter\n"  // the stop box
                                  "wait 100\n"
                                  "key Enter\n";

    WriteIni(before);
    // The first Escape leaves the password dialog and the second the configuration dialog, so
    // nothing may have changed in the file.
    const ProgramRun given_up = Run("/c", wrong_old + "wait 100\nkey Escape\nwait 100\nkey Escape\n");
    EXPECT_EQ(given_up.status, 1) << given_up.err;
    EXPECT_EQ(Ini(), before);

    // The focus is back in the old password's field; had it not been emptied, it would now read "falschGeheim".
    const ProgramRun second_try =
        Run("/c", wrong_old + "type Geheim\nkey Tab\ntype neu2\nkey Tab\ntype neu2\nkey Enter\nwait 100\nkey Escape\n");
    EXPECT_EQ(second_try.status, 1) << second_try.err;
    // The configuration dialog was left with Escape, yet the new password is stored: the password
    // dialog writes it by itself, without waiting for the outer OK.
    EXPECT_EQ(Ini(), "[ScreenSaver]\r\nPassword=" + Encoded("neu2") + "\r\n[ScreenSaver.Tobrinel]\r\nPWProtected=1\r\n");
}

}  // namespace
