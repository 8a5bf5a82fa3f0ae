// SCREENSAVERCONFIGUREDIALOG by message, on the real dialog 2003.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "config_fixture.h"
#include "shell/entry.h"
#include "win16/kernel/kernel_testing.h"
#include "win16/gdi/screen.h"
#include "win16/user/dialogs/dialog_testing.h"

namespace {

// One control.ini and what the freshly opened dialog must show for it. clear and protect are the
// check states of the two boxes, passwordButton whether the password button is enabled.
struct OpeningCase {
    const char* name;
    const char* ini;  // nullptr: no control.ini
    INT wPosition;
    int clear;
    int protect;
    bool passwordButton;
};

// The controls exist only while the dialog runs, so the step queued with Then copies their values
// out and ends the dialog with Escape. The comparisons follow once RunConfigure has returned.
TEST_F(ConfigTest, TheDialogOpensWithTheSettingsOfTheFile)
{
    // Section and key names are found whatever their case, as the third row shows. The last row
    // has no Speed, so the bar falls back to 1, and its PWProtected=2 must show as a check state
    // of 1, not 2.
    const OpeningCase cases[] = {
        {"no file", nullptr, 1, 0, 0, false},
        {"all set", "[ScreenSaver.Tobrinel]\r\nSpeed=250\r\nClear=1\r\nPWProtected=1\r\n", 250, 1, 1, true},
        {"protection off", "[screensaver.tobrinel]\r\nPWProtected=0\r\nspeed=1000\r\nClear=1\r\n", 1000, 1, 0, false},
        {"protection as another tool writes it", "[ScreenSaver.Tobrinel]\r\nPWProtected=2\r\n", 1, 0, 1, true},
    };
    ForEachRow(cases, [&](const OpeningCase& c) {
        SCOPED_TRACE(c.name);
        if (c.ini != nullptr)
            WriteIni(c.ini);
        // Wider than 16 bits on purpose: a seed taken from the whole tick count would read 0x12345
        // and fail against 0x2345.
        steps_->SetNow(0x12345);
        INT wPosition = 0, wMin = 0, wMax = 0;
        // The start values are ones that no row expects, and button starts as the opposite of its
        // row, so a step that never ran cannot pass.
        int clear = -1, protect = -1;
        bool button = !c.passwordButton;
        WORD focus = 0;
        DWORD seed = 0;
        Then([&] {
            const HWND bar = GetDlgItem(Dialog(), IDC_SPEEDBAR);
            wPosition = (INT)GetScrollPos(bar, SB_CTL);
            GetScrollRange(bar, SB_CTL, &wMin, &wMax);
            clear = Control(IDC_CLEARSCREEN).check;
            protect = Control(IDC_PASSWORDPROTECTED).check;
            button = Control(IDC_SETPASSWORD).enabled;
            focus = FocusedId();
            seed = g_saver.dwRandomState;
            Escape();
        });
        EXPECT_EQ(RunConfigure(), 0);
        EXPECT_EQ(wPosition, c.wPosition);
        EXPECT_EQ(wMin, 1);
        EXPECT_EQ(wMax, 1000);
        EXPECT_EQ(clear, c.clear);
        EXPECT_EQ(protect, c.protect);
        EXPECT_EQ(button, c.passwordButton);
        EXPECT_EQ(focus, IDC_CLEARSCREEN) << "the first tab stop";
        EXPECT_EQ(seed, 0x2345u) << "the generator is seeded with the low word of the tick count";
        EXPECT_STREQ(g_saver.szIniFile, "control.ini") << "the dialog loads the texts itself";
    });
}

struct ScrollCase {
    INT wStart;
    WORD wCode;
    WORD wThumb;  // the low word of lParam
    INT wExpected;
};

TEST_F(ConfigTest, ScrollCodesMoveTheSpeedBarWithinOneToAThousand)
{
    // A line moves by 1 and a page by 15, held within 1 to 1000. From 17 a page up gives 2, from
    // 16 exactly 1, and from 10 it would give -5 and stops at 1. From 990 a page down would give
    // 1005 and stops at 1000. The thumb codes take the position from the message, while SB_TOP and
    // SB_BOTTOM ignore the 900 and 3 that come with them. SB_ENDSCROLL and the unassigned code 9
    // leave 321 alone.
    const ScrollCase cases[] = {
        {500, SB_LINEUP, 0, 499},           {1, SB_LINEUP, 0, 1},
        {500, SB_LINEDOWN, 0, 501},         {1000, SB_LINEDOWN, 0, 1000},
        {500, SB_PAGEUP, 0, 485},           {17, SB_PAGEUP, 0, 2},
        {16, SB_PAGEUP, 0, 1},              {10, SB_PAGEUP, 0, 1},
        {500, SB_PAGEDOWN, 0, 515},         {984, SB_PAGEDOWN, 0, 999},
        {985, SB_PAGEDOWN, 0, 1000},        {990, SB_PAGEDOWN, 0, 1000},
        {500, SB_THUMBPOSITION, 734, 734},  {500, SB_THUMBTRACK, 2, 2},
        {1, SB_THUMBTRACK, 1000, 1000},     {500, SB_TOP, 900, 1},
        {500, SB_BOTTOM, 3, 1000},          {321, SB_ENDSCROLL, 77, 321},
        {321, 9, 77, 321},
    };
    Then([&] {
        const HWND dialog = Dialog();
        const HWND bar = GetDlgItem(dialog, IDC_SPEEDBAR);
        for (const ScrollCase& c : cases) {
            SetScrollPos(bar, SB_CTL, c.wStart, TRUE);
            // Outside the range of the bar, so a match below proves that the handler stored the
            // speed, even for codes that leave the bar where it is.
            g_saver.wSpeed = -7;
            // The procedure is called directly, so the FALSE is its own return value. As in 16-bit
            // Windows, wParam holds the scroll code, and lParam the thumb position in its low word
            // and the bar in its high word.
            EXPECT_EQ(SCREENSAVERCONFIGUREDIALOG(dialog, WM_HSCROLL, c.wCode, MAKELONG(c.wThumb, bar)), FALSE);
            EXPECT_EQ(GetScrollPos(bar, SB_CTL), c.wExpected) << "code " << c.wCode << " from " << c.wStart;
            EXPECT_EQ(g_saver.wSpeed, c.wExpected) << "code " << c.wCode << " from " << c.wStart;
        }
        Escape();
    });
    EXPECT_EQ(RunConfigure(), 0);
}

// The stock brush that WM_CTLCOLOR must return for a control type, and the background colour it
// must leave on the device context.
struct ColourCase {
    WORD wType;
    INT nStockBrush;
    COLORREF rgbBack;
};

TEST_F(ConfigTest, ControlColoursGiveEachKindOfControlItsBrushAndBackground)
{
    const ColourCase cases[] = {
        {CTLCOLOR_EDIT, WHITE_BRUSH, RGB(255, 255, 255)},      {CTLCOLOR_SCROLLBAR, DKGRAY_BRUSH, RGB(128, 128, 128)},
        {CTLCOLOR_DLG, LTGRAY_BRUSH, RGB(192, 192, 192)},      {CTLCOLOR_BTN, LTGRAY_BRUSH, RGB(192, 192, 192)},
        {CTLCOLOR_STATIC, LTGRAY_BRUSH, RGB(192, 192, 192)},   {CTLCOLOR_MSGBOX, LTGRAY_BRUSH, RGB(192, 192, 192)},
    };
    COLORREF track = 0, face = 0;
    Then([&] {
        const HWND dialog = Dialog();
        const HDC hdc = GetDC(dialog);
        for (const ColourCase& c : cases) {
            // A colour that no row expects. Without it the light grey set for one row would still
            // be there in the next, and a handler that set nothing would pass.
            SetBkColor(hdc, RGB(1, 2, 3));
            // lParam carries the window in its low word and the control type in its high word. The
            // dialog procedure hands the brush back as its return value, hence the cast from BOOL
            // below.
            const BOOL brush = SCREENSAVERCONFIGUREDIALOG(dialog, WM_CTLCOLOR, (WPARAM)hdc, MAKELONG(dialog, c.wType));
            EXPECT_EQ((HBRUSH)brush, (HBRUSH)GetStockObject(c.nStockBrush)) << "type " << c.wType;
            EXPECT_EQ(GetBkColor(hdc), c.rgbBack) << "type " << c.wType;
        }
        ReleaseDC(dialog, hdc);

        // What the user sees: the dark grey brush on the track right of the thumb, and a light grey face.
        RECT bar, client;
        GetWindowRect(GetDlgItem(dialog, IDC_SPEEDBAR), &bar);
        // The arrow button is taken to be as wide as the bar is high. Three pixels to the left of
        // the right arrow is then the track, because without a control.ini the thumb stands at
        // position 1, at the far left.
        const INT arrow = (INT)(bar.bottom - bar.top);
        track = win16::gdi::Screen().At(bar.right - arrow - 3, (bar.top + bar.bottom) / 2);
        GetClientRect(dialog, &client);
        // Just inside the bottom right corner of the client area. Screen().At takes screen
        // coordinates, so this point has to be converted first; the bar's rectangle from
        // GetWindowRect already is in them.
        POINT corner{(INT)(client.right - 2), (INT)(client.bottom - 2)};
        ClientToScreen(dialog, &corner);
        face = win16::gdi::Screen().At(corner.x, corner.y);
        Escape();
    });
    EXPECT_EQ(RunConfigure(), 0);
    // The colour of DKGRAY_BRUSH, not the background colour 128, 128, 128 that goes with it: the
    // track is painted with the returned brush.
    EXPECT_EQ(track, RGB(64, 64, 64));
    EXPECT_EQ(face, RGB(192, 192, 192));
}

TEST_F(ConfigTest, PasswordProtectionEnablesThePasswordButton)
{
    std::vector<std::pair<int, bool>> seen;  // (check of 118, 119 enabled)
    std::vector<BOOL> protect;
    // Each step looks first and clicks last, so the effect of a click is recorded by the step
    // after it. The flag in g_saver has to follow the box while the dialog is still open, without
    // waiting for OK.
    const auto look = [&] {
        seen.emplace_back(Control(IDC_PASSWORDPROTECTED).check, Control(IDC_SETPASSWORD).enabled);
        protect.push_back(g_saver.fPasswordProtected);
    };
    Then([&] {
        look();
        ClickControl(IDC_PASSWORDPROTECTED);
    });
    Then([&] {
        look();
        ClickControl(IDC_PASSWORDPROTECTED);
    });
    Then([&] {
        look();
        Escape();
    });
    EXPECT_EQ(RunConfigure(), 0);
    EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{0, false}, {1, true}, {0, false}}));
    EXPECT_EQ(protect, (std::vector<BOOL>{FALSE, TRUE, FALSE}));
}

// The settings made before OK, and the exact contents that control.ini must have afterwards, order
// of the keys included.
struct SavingCase {
    const char* name;
    INT wPosition;  // put on the bar directly: OK reads the bar, not the last scroll message
    bool tickClear;
    bool tickProtect;
    const char* ini;
};

TEST_F(ConfigTest, OkWritesSpeedProtectionAndClearInThisOrder)
{
    // Neither row writes a file first, so the keys stand in the order in which OK wrote them. A
    // box that was not ticked is still written, as 0.
    const SavingCase cases[] = {
        {"speed and clear", 345, true, false, "[ScreenSaver.Tobrinel]\r\nSpeed=345\r\nPWProtected=0\r\nClear=1\r\n"},
        {"protection without a password", 1000, false, true,
         "[ScreenSaver.Tobrinel]\r\nSpeed=1000\r\nPWProtected=1\r\nClear=0\r\n"},
    };
    ForEachRow(cases, [&](const SavingCase& c) {
        SCOPED_TRACE(c.name);
        Then([&] {
            SetScrollPos(GetDlgItem(Dialog(), IDC_SPEEDBAR), SB_CTL, c.wPosition, TRUE);
            if (c.tickClear)
                ClickControl(IDC_CLEARSCREEN);
        });
        Then([&] {
            if (c.tickProtect)
                ClickControl(IDC_PASSWORDPROTECTED);
        });
        Then([] { ClickControl(IDOK); });
        EXPECT_EQ(RunConfigure(), 0);
        EXPECT_EQ(ReadIni(), c.ini);
    });
}

TEST_F(ConfigTest, CancelWritesNothing)
{
    // Any save would show in these bytes: Speed would change, and PWProtected and Clear would be
    // added.
    const std::string before = "; von Hand\r\n[ScreenSaver.Tobrinel]\r\nSpeed=40\r\n";
    struct CancelCase {
        bool file;  // whether control.ini exists before
        std::function<void()> cancel;
    };
    const std::function<void()> button = [] { ClickControl(IDCANCEL); };
    const std::function<void()> escape = [] { Escape(); };
    // Both ways of cancelling, each without and with a file. Where there was none, cancelling must
    // not create one.
    const CancelCase cases[] = {{false, button}, {false, escape}, {true, button}, {true, escape}};
    ForEachRow(cases, [&](const CancelCase& c) {
        if (c.file)
            WriteIni(before);
        // All three settings are changed before cancelling, so a write of any of them would differ
        // from what was there.
        Then([] {
            SetScrollPos(GetDlgItem(Dialog(), IDC_SPEEDBAR), SB_CTL, 700, TRUE);
            ClickControl(IDC_CLEARSCREEN);
        });
        Then([] { ClickControl(IDC_PASSWORDPROTECTED); });
        Then(c.cancel);
        EXPECT_EQ(RunConfigure(), 0);
        if (c.file)
            EXPECT_EQ(ReadIni(), before);
        else
            EXPECT_FALSE(IniExists());
    });
}

// A stored 2 counts as on, and a single click has to bring it to 0. Flipping only the lowest bit
// would turn 2 into 3 and leave the protection on.
TEST_F(ConfigTest, ProtectionWrittenAsAnyNonZeroValueCanBeSwitchedOff)
{
    WriteIni("[ScreenSaver.Tobrinel]\r\nSpeed=5\r\nPWProtected=2\r\nClear=0\r\n");
    int check = -1;
    bool button = true;
    Then([] { ClickControl(IDC_PASSWORDPROTECTED); });
    Then([&] {
        check = Control(IDC_PASSWORDPROTECTED).check;
        button = Control(IDC_SETPASSWORD).enabled;
        ClickControl(IDOK);
    });
    EXPECT_EQ(RunConfigure(), 0);
    EXPECT_EQ(check, 0);
    EXPECT_FALSE(button);
    EXPECT_EQ(ReadIni(), "[ScreenSaver.Tobrinel]\r\nSpeed=5\r\nPWProtected=0\r\nClear=0\r\n");
}

// Files whose bytes a value-by-value undo could not give back, each with every one of OK's three
// values failing in turn.
TEST_F(ConfigTest, WhenAnyOfTheThreeWritesFailsOkLeavesTheFileAsItWasByteForByte)
{
    const std::string section = "[ScreenSaver.Tobrinel]\r\n";
    // In turn: keys out of order with blanks around a value and an unknown key, values of 300 and
    // 280 characters, a NUL inside a value, no section of the saver at all, trailing tabs with no
    // line end at the close, and lone carriage returns as line ends.
    const std::string files[] = {
        "; von Hand\r\n" + section + "Clear=0\r\nSpeed = 40 \r\nExtra=x\r\n\r\n[ScreenSaver]\r\nPassword=\r\n",
        section + "Speed=" + std::string(300, '7') + "\r\nPWProtected=" + std::string(280, '1') + "\r\n",
        section + "Speed=40\r\nPWProtected=1" + std::string("\0nach NUL", 9) + "\r\n",
        "[ScreenSaver]\r\nPassword=\r\n",
        section + "Speed=40\t\r\nPWProtected=1\t\r\nClear=0",
        "[ScreenSaver.Tobrinel]\rSpeed=40\rPWProtected=1\rClear=0\r",
    };
    struct FailingCase {
        std::string before;
        unsigned failing;  // the value whose write fails: 1 Speed, 2 PWProtected, 3 Clear
    };
    std::vector<FailingCase> cases;
    // Six files and three failing writes make 18 rows. With failing at 3 the first two writes go
    // through, and their effect must be gone from the file as well.
    for (const std::string& file : files)
        for (unsigned failing = 1; failing <= 3; ++failing)
            cases.push_back({file, failing});
    ForEachRow(cases, [&](const FailingCase& c) {
        SCOPED_TRACE("the write of value " + std::to_string(c.failing) + " fails");
        WriteIni(c.before);
        BoxView box;
        Then([] {
            SetScrollPos(GetDlgItem(Dialog(), IDC_SPEEDBAR), SB_CTL, 700, TRUE);
            ClickControl(IDC_CLEARSCREEN);
        });
        Then([] { ClickControl(IDC_PASSWORDPROTECTED); });
        Then([&c] {
            // Armed right before the click, with the dialog already open, so that the writes
            // counted are those of OK.
            win16::kernel::testing::FailProfileWrite(c.failing);
            ClickControl(IDOK);
        });
        // This step finds the message box on top, and Enter closes it. The configuration dialog is
        // still open below it, so the next step has to end it with Escape.
        Then([&] {
            box = Box();
            Enter();
        });
        Then([] { Escape(); });
        EXPECT_EQ(RunConfigure(), 0);
        EXPECT_EQ(box.caption, "Tobrinel");
        // PrintToString escapes the bytes that cannot be printed, so a failure shows the NUL and
        // the lone carriage returns that EXPECT_TRUE alone would not report.
        EXPECT_TRUE(ReadIni() == c.before) << ::testing::PrintToString(ReadIni());
    });
}

// The head of the message box text; the reason follows after the blank line.
const char kWriteFailed[] = "Die Einstellungen konnten nicht in CONTROL.INI gespeichert werden.\n\n";

// make puts the obstacle in place before the dialog opens, and reason is what the box must add to
// kWriteFailed. The umlauts are single bytes. Some are written in octal because such an escape
// ends after three digits, while a hexadecimal one in front of an e would take that letter as a
// further digit.
struct WriteFailureCase {
    const char* what;
    std::function<void(const std::string& ini, const std::string& windows)> make;
    const char* reason;
};

TEST_F(ConfigTest, AFailedWriteSaysWhatIsWrongKeepsTheDialogOpenAndTheFileAsItWas)
{
    const WriteFailureCase cases[] = {
        {"a file where the Windows directory should be",
         [](const std::string&, const std::string& windows) {
             // SetUp has created this directory and put the help file in it; both must go before a
             // plain file can take the path.
             std::filesystem::remove_all(windows);
             std::ofstream(windows) << "a file where the directory should be";
         },
         "Das Verzeichnis der Datei kann nicht angelegt werden: auf dem Weg steht eine Datei, wo ein Verzeichnis sein "
         "m\xFCsste."},
        {"a FIFO", [](const std::string& ini, const std::string&) { ASSERT_EQ(mkfifo(ini.c_str(), 0644), 0); },
         "An der Stelle der Datei steht eine benannte Pipe (FIFO)."},
        // Just under the size limit, the first of the three values would take it over.
        {"a file the write would take over the limit",
         [](const std::string& ini, const std::string&) {
             std::string bytes = "[ScreenSaver.Tobrinel]\r\nSpeed=4\r\n;";
             // The padding brings bytes to 1048573, and the line end makes the file 1048575 long,
             // one byte below 1024 KB. Speed=700 is two characters longer than Speed=4, which
             // would give 1048577.
             bytes.append(1024 * 1024 - bytes.size() - 3, 'p');
             std::ofstream(ini, std::ios::binary) << bytes << "\r\n";
         },
         "Die Datei w\374rde mit dieser \304nderung gr\366\337er als 1024 KB; so gro\337e Dateien werden "
         "nicht gelesen."},
    };
    ForEachRow(cases, [&](const WriteFailureCase& c) {
        SCOPED_TRACE(c.what);
        c.make(IniPath(), WindowsDir());
        // The bytes are read only from a regular file, because opening a FIFO for reading waits
        // for a writer. For the FIFO and the missing file, the type before and after is what gets
        // compared.
        const auto before = std::filesystem::status(IniPath()).type();
        const std::string bytes = before == std::filesystem::file_type::regular ? ReadIni() : "";
        BoxView box;
        bool still_open = false;
        Then([] { SetScrollPos(GetDlgItem(Dialog(), IDC_SPEEDBAR), SB_CTL, 700, TRUE); });
        Then([] { ClickControl(IDOK); });
        Then([&] {
            box = Box();
            Enter();
        });
        Then([&] {
            still_open = OpenDialogCount() == 1 && Control(IDOK).hwnd != 0;
            Escape();
        });
        EXPECT_EQ(RunConfigure(), 0);
        EXPECT_EQ(box.caption, "Tobrinel");
        EXPECT_EQ(box.text, std::string(kWriteFailed) + c.reason);
        EXPECT_TRUE(still_open);
        EXPECT_EQ(std::filesystem::status(IniPath()).type(), before);
        if (before == std::filesystem::file_type::regular) {
            EXPECT_TRUE(ReadIni() == bytes) << "the file changed";
            // The profile function has to give the old value too, not just the bytes on disk.
            EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Tobrinel", "Speed", 1, "control.ini"), 4u);
        }
    });
}

TEST_F(ConfigTest, AfterThePasswordDialogTheFocusIsOnOkAndItsPasswordStaysOnCancel)
{
    std::string change_caption;
    bool owned = false;
    WORD focus_after = 0;
    HWND configure = 0;
    Then([&] {
        configure = Dialog();
        ClickControl(IDC_PASSWORDPROTECTED);
    });
    Then([] { ClickControl(IDC_SETPASSWORD); });
    Then([&] {
        change_caption = win16::user::testing::WindowTextOf(Dialog());
        // The change dialog is a window of its own, and GetParent names the configuration dialog
        // as its owner.
        owned = Dialog() != configure && GetParent(Dialog()) == configure;
        Type("Geheim");
    });
    // The keys go to the control that has the focus when they are typed.
    Then([] { Press(VK_TAB, '\t'); });
    // The repetition differs from the first entry in the case of one letter and is still accepted.
    // The file is expected to hold the encoding of the first entry.
    Then([] {
        Type("geheim");
        Enter();
    });
    Then([&] {
        focus_after = FocusedId();
        Escape();
    });
    EXPECT_EQ(RunConfigure(), 0);
    EXPECT_EQ(change_caption, "\xC4nderung des Kennwortes");
    EXPECT_TRUE(owned);
    EXPECT_EQ(focus_after, IDOK);
    // The saver's own section is missing: Escape dropped the ticked protection, but the password
    // stored from the change dialog stays.
    EXPECT_EQ(ReadIni(), "[ScreenSaver]\r\nPassword=" + Encoded("Geheim") + "\r\n");
}

TEST_F(ConfigTest, WithoutAProcedureInstanceThePasswordButtonDoesNothing)
{
    size_t dialogs = 0;
    WORD focus = 0;
    Then([] { ClickControl(IDC_PASSWORDPROTECTED); });
    Then([] {
        // Armed with the configuration dialog already up, so the failure meets the click on the
        // password button and not the opening of the first dialog.
        win16::kernel::testing::FailNextProcInstances(1);
        ClickControl(IDC_SETPASSWORD);
    });
    Then([&] {
        dialogs = OpenDialogCount();
        focus = FocusedId();
        Escape();
    });
    EXPECT_EQ(RunConfigure(), 0);
    EXPECT_EQ(dialogs, 1u);
    EXPECT_EQ(focus, IDC_SETPASSWORD) << "the focus stays where the click put it";
    // Neither the failed attempt nor the configuration dialog may leave a procedure instance
    // behind.
    EXPECT_EQ(win16::kernel::testing::LiveProcInstances(), 0u);
}

TEST_F(ConfigTest, F1OpensHelpInTheChangeDialogOnly)
{
    // Each flag starts with the value that fails its check below, so a step that is not reached
    // cannot pass unnoticed.
    bool help_in_configure = true, configure_up = false, help_in_change = false, closed_with_dialog = false;
    Then([] { Press(VK_F1); });
    Then([&] {
        help_in_configure = win16::user::testing::HelpViewer() != 0;
        configure_up = OpenDialogCount() == 1;
        ClickControl(IDC_PASSWORDPROTECTED);
    });
    Then([] { ClickControl(IDC_SETPASSWORD); });
    Then([] { Press(VK_F1); });
    Then([&] {
        help_in_change = win16::user::testing::HelpViewer() != 0;
        ClickControlRightOf(IDCANCEL, win16::user::testing::HelpViewer());
    });
    Then([&] {
        closed_with_dialog = win16::user::testing::HelpViewer() == 0 && OpenDialogCount() == 1;
        Escape();
    });
    // Started through the entry and not with RunConfigure, because F1 needs the message hook,
    // which the entry installs and RunConfigure does not.
    EXPECT_EQ(RunEntry("/c"), 1);
    EXPECT_FALSE(help_in_configure);
    EXPECT_TRUE(configure_up);
    EXPECT_TRUE(help_in_change);
    EXPECT_TRUE(closed_with_dialog);
}

}  // namespace
