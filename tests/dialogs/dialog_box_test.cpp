/*
 * Runs modal dialogs built from the fixture's templates and checks how creation fails, where the
 * focus goes and what the procedure is told. DialogBox blocks until the dialog is over, so a test
 * first queues its input with Then and may set Log().answer; Run then plays the steps inside the
 * dialog's loop. Steps store what they see in locals of the test, which the assertions read after
 * Run. Input given in one step is looked at in a later one, once the loop has had its turn. A
 * queue has to finish by ending the dialog, or Run gives -2.
 */
#include <string>

#include "dialog_fixture.h"
#include "win16/gdi/screen.h"
#include "win16/user/user_testing.h"

namespace dialogs_test {
namespace {

using win16::user::testing::DialogControl;

// 999 is no id in kTestResources, so the first run finds no template. The second meets its unknown
// class in the second row, after a valid OK button, so the zero counts also cover anything made
// before the failure.
TEST_F(DialogTest, DialogBoxFailsWithMinusOneWhenTheDialogCannotBeMade)
{
    EXPECT_EQ(Run(999), -1);

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Run(kUnknownClassDialog), -1);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("NOSUCHCLASS"), std::string::npos) << said;
    // The first newline must be the last character. An empty capture would pass here, since npos
    // equals size() - 1 when the size is 0; the search for the class name above rules that out.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;

    EXPECT_EQ(win16::user::testing::LiveWindowCount(), 0u);
    EXPECT_EQ(win16::gdi::LiveObjectCount(), 0u);
    EXPECT_TRUE(Log().messages.empty()) << "the procedure never hears of a dialog that was not made";
}

// SetUp copies font_file_ into the platform options, so the path has to be set in the constructor;
// a test body would be too late.
class DialogWithoutFontTest : public DialogTest {
protected:
    DialogWithoutFontTest() { font_file_ = "/nonexistent/font.ttf"; }
};

TEST_F(DialogWithoutFontTest, DialogBoxFailsWithMinusOneWhenTheFontCannotBeMade)
{
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Run(kTestDialog), -1);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("MS Sans Serif"), std::string::npos) << said;

    EXPECT_EQ(win16::user::testing::LiveWindowCount(), 0u);
    EXPECT_EQ(win16::gdi::LiveObjectCount(), 0u);
    EXPECT_TRUE(Log().messages.empty()) << "the procedure never hears of a dialog that was not made";
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonAndEscapeCancels)
{
    struct Case {
        WORD key;
        BYTE character;
        INT result;
    };
    const Case cases[] = {{VK_RETURN, '\r', IDOK}, {VK_ESCAPE, 0x1B, IDCANCEL}};
    ForEachRow(cases, [&](const Case& c) {
        Then([&] { Press(c.key, c.character); });
        EXPECT_EQ(Run(kTestDialog), c.result) << "key " << c.key;
        // The body does not empty the log, so a count of one in the second row also needs a log
        // that starts afresh. Stopping here keeps commands[0] from being read out of an empty
        // vector.
        ASSERT_EQ(Log().commands.size(), 1u);
        EXPECT_EQ(Log().commands[0], (std::pair<WORD, WORD>(static_cast<WORD>(c.result), BN_CLICKED)));
    });
}

TEST_F(DialogTest, TheFocusStartsOnTheFirstTabStopAndTabFollowsTheTemplate)
{
    std::vector<WORD> forward;
    std::vector<WORD> backward;
    // The focus is noted before Tab is pressed, so six steps list six stops and leave the focus on
    // the check box again, where the backward round starts.
    for (int i = 0; i < 6; ++i)
        Then([&] {
            forward.push_back(FocusedId());
            Press(VK_TAB, '\t');
        });
    // Shift is held down while Tab is pressed, as a hand does it (the key state is read when the
    // dialog handles Tab).
    Then([] { win16::host::InjectKey(VK_SHIFT, true, 0); });
    for (int i = 0; i < 6; ++i)
        Then([&] {
            backward.push_back(FocusedId());
            Press(VK_TAB, '\t');
        });
    Then([] { win16::host::InjectKey(VK_SHIFT, false, 0); });
    Then([] { Press(VK_ESCAPE, 0x1B); });
    EXPECT_EQ(Run(kTestDialog), IDCANCEL);
    // This is the row order of kTestItems without the two labels, which lack WS_TABSTOP. Backward,
    // the first Shift+Tab wraps from kCheck to IDCANCEL and the rest climb the table.
    EXPECT_EQ(forward, (std::vector<WORD>{kCheck, kName, kSecret, kBar, IDOK, IDCANCEL}));
    EXPECT_EQ(backward, (std::vector<WORD>{kCheck, IDCANCEL, IDOK, kBar, kSecret, kName}));
}

TEST_F(DialogTest, AClickTogglesTheCheckBoxAndTypingFillsTheFocusedEdit)
{
    int check_after_click = -1;
    Then([] { ClickControl(kCheck); });
    Then([&] {
        check_after_click = DialogControl(kCheck)->check;
        ClickControl(kName);
    });
    Then([] { Type("Hallo Welt"); });
    Then([] { Press(VK_RETURN, '\r'); });
    char name[32] = {};
    // The edit is gone once Run returns, so its text is fetched while IDOK is being handled. FALSE
    // then lets TestDialogProc log the command and end the dialog.
    Log().answer = [&](HWND hDlg, UINT msg, WPARAM wParam, LPARAM) {
        if (msg == WM_COMMAND && wParam == IDOK)
            GetDlgItemText(hDlg, kName, name, sizeof name);
        return FALSE;
    };
    EXPECT_EQ(Run(kTestDialog), IDOK);
    EXPECT_EQ(check_after_click, 1);
    EXPECT_STREQ(name, "Hallo Welt");
    const auto& commands = Log().commands;
    EXPECT_NE(std::find(commands.begin(), commands.end(), std::pair<WORD, WORD>(kCheck, BN_CLICKED)), commands.end());
    EXPECT_NE(std::find(commands.begin(), commands.end(), std::pair<WORD, WORD>(kName, EN_CHANGE)), commands.end());
}

// With kName disabled, Tab goes from kCheck straight to kSecret, the click on kName leaves the
// focus there, and "abc" lands in kSecret. A notification from kName would mean that some input
// got through.
TEST_F(DialogTest, ADisabledControlIsSkippedAndTakesNoInput)
{
    Log().answer = [](HWND hDlg, UINT msg, WPARAM, LPARAM) {
        if (msg == WM_INITDIALOG)
            EnableWindow(GetDlgItem(hDlg, kName), FALSE);
        return FALSE;
    };
    std::vector<WORD> focus;
    Then([&] {
        focus.push_back(FocusedId());
        Press(VK_TAB, '\t');
    });
    Then([&] {
        focus.push_back(FocusedId());
        ClickControl(kName);
    });
    Then([&] {
        focus.push_back(FocusedId());
        Type("abc");
    });
    Then([] { Press(VK_ESCAPE, 0x1B); });
    EXPECT_EQ(Run(kTestDialog), IDCANCEL);
    EXPECT_EQ(focus, (std::vector<WORD>{kCheck, kSecret, kSecret}));
    EXPECT_EQ(DialogControl(kName), std::nullopt) << "the dialog is gone";
    const auto& commands = Log().commands;
    for (const auto& [id, code] : commands)
        EXPECT_NE(id, kName) << "notification " << code;
}

// Enter must neither press OK nor fall through to another button, so the single command is the one
// from Escape.
TEST_F(DialogTest, EnterDoesNothingWhileTheDefaultButtonIsDisabled)
{
    Log().answer = [](HWND hDlg, UINT msg, WPARAM, LPARAM) {
        if (msg == WM_INITDIALOG)
            EnableWindow(GetDlgItem(hDlg, IDOK), FALSE);
        return FALSE;
    };
    Then([] { Press(VK_RETURN, '\r'); });
    Then([] { Press(VK_ESCAPE, 0x1B); });
    EXPECT_EQ(Run(kTestDialog), IDCANCEL);
    EXPECT_EQ(Log().commands.size(), 1u);
}

// The focus stays on the check box, so Enter goes to the default button and not to a focused push
// button. The template marks OK as the default; the message has to swap both styles.
TEST_F(DialogTest, SetDefIdMovesTheDefaultFrameAndEnter)
{
    DWORD ok_style = 0;
    DWORD cancel_style = 0;
    Log().answer = [](HWND hDlg, UINT msg, WPARAM, LPARAM) {
        if (msg == WM_INITDIALOG)
            SendMessage(hDlg, DM_SETDEFID, IDCANCEL, 0);
        return FALSE;
    };
    Then([&] {
        const HWND dialog = win16::user::testing::InnermostDialog();
        ok_style = static_cast<DWORD>(GetWindowLong(GetDlgItem(dialog, IDOK), GWL_STYLE));
        cancel_style = static_cast<DWORD>(GetWindowLong(GetDlgItem(dialog, IDCANCEL), GWL_STYLE));
        // The low word is the default id and the high word says that there is one.
        EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDCANCEL, DC_HASDEFID));
        Press(VK_RETURN, '\r');
    });
    EXPECT_EQ(Run(kTestDialog), IDCANCEL);
    // The low four bits of a button's style hold its kind; the mask drops flags such as
    // WS_TABSTOP.
    EXPECT_EQ(ok_style & 0x0F, static_cast<DWORD>(BS_PUSHBUTTON));
    EXPECT_EQ(cancel_style & 0x0F, static_cast<DWORD>(BS_DEFPUSHBUTTON));
}

TEST_F(DialogTest, AFocusedPushButtonIsPressedByEnterAndDrawnAsTheDefault)
{
    DWORD ok_style = 0;
    DWORD cancel_style = 0;
    Then([] {
        const HWND dialog = win16::user::testing::InnermostDialog();
        // With TRUE as the last argument, the third one is the handle of the control to focus, not
        // a direction.
        SendMessage(dialog, WM_NEXTDLGCTL, GetDlgItem(dialog, IDCANCEL), TRUE);
    });
    Then([&] {
        const HWND dialog = win16::user::testing::InnermostDialog();
        ok_style = static_cast<DWORD>(GetWindowLong(GetDlgItem(dialog, IDOK), GWL_STYLE));
        cancel_style = static_cast<DWORD>(GetWindowLong(GetDlgItem(dialog, IDCANCEL), GWL_STYLE));
        Press(VK_RETURN, '\r');
    });
    EXPECT_EQ(Run(kTestDialog), IDCANCEL);
    EXPECT_EQ(ok_style & 0x0F, static_cast<DWORD>(BS_PUSHBUTTON));
    EXPECT_EQ(cancel_style & 0x0F, static_cast<DWORD>(BS_DEFPUSHBUTTON));
}

// The bare N finds the label "&Name:", which cannot take the focus and passes it to the edit after
// it. K is then plain text for that edit, so the focus stays on kName until Alt+K reaches
// "&Kennwort:" and moves it to kSecret.
TEST_F(DialogTest, MnemonicsPressToggleOrPassTheFocusOn)
{
    std::vector<WORD> focus;
    std::vector<int> checks;
    Then([] { PressWith(VK_MENU, 'P', 'p'); });  // Alt+P toggles the check box
    Then([&] {
        checks.push_back(DialogControl(kCheck)->check);
        focus.push_back(FocusedId());
        Press('N', 'n');  // the bare letter: the check box takes no characters
    });
    Then([&] {
        focus.push_back(FocusedId());
        Press('K', 'k');  // typed into the edit, which takes characters
    });
    Then([&] {
        focus.push_back(FocusedId());
        PressWith(VK_MENU, 'K', 'k');  // the label's mnemonic from inside an edit
    });
    Then([&] {
        focus.push_back(FocusedId());
        Press(VK_ESCAPE, 0x1B);
    });
    char name[16] = {};
    Log().answer = [&](HWND hDlg, UINT msg, WPARAM wParam, LPARAM) {
        if (msg == WM_COMMAND && wParam == IDCANCEL)
            GetDlgItemText(hDlg, kName, name, sizeof name);
        return FALSE;
    };
    EXPECT_EQ(Run(kTestDialog), IDCANCEL);
    EXPECT_EQ(checks, (std::vector<int>{1}));
    EXPECT_EQ(focus, (std::vector<WORD>{kCheck, kName, kName, kSecret}));
    EXPECT_STREQ(name, "k");
}

// The first button is checked at WM_INITDIALOG, so {0, 1} proves both that Alt+Z checks the second
// and that its group partner is cleared. This template has no Cancel button, yet Escape still
// gives IDCANCEL.
TEST_F(DialogTest, AMnemonicChoosesAnAutomaticRadioButtonInItsGroup)
{
    std::vector<int> checks;
    Then([] { PressWith(VK_MENU, 'Z', 'z'); });
    Then([&] {
        checks = {DialogControl(kFirstChoice)->check, DialogControl(kSecondChoice)->check};
        Press(VK_ESCAPE, 0x1B);
    });
    Log().answer = [](HWND hDlg, UINT msg, WPARAM, LPARAM) {
        if (msg == WM_INITDIALOG)
            CheckDlgButton(hDlg, kFirstChoice, 1);
        return FALSE;
    };
    EXPECT_EQ(Run(kChoiceDialog), IDCANCEL);
    EXPECT_EQ(checks, (std::vector<int>{0, 1}));
}

// IDOK opens a group with WS_GROUP and IDCANCEL is its last member, so Down goes from OK to Cancel
// and back to OK. On the scroll bar an arrow scrolls and the focus stays put.
TEST_F(DialogTest, ArrowKeysMoveWithinAGroupUnlessTheControlWantsThem)
{
    std::vector<WORD> focus;
    Then([] {
        const HWND dialog = win16::user::testing::InnermostDialog();
        SendMessage(dialog, WM_NEXTDLGCTL, GetDlgItem(dialog, IDOK), TRUE);
    });
    Then([&] {
        focus.push_back(FocusedId());
        Press(VK_DOWN);
    });
    Then([&] {
        focus.push_back(FocusedId());
        Press(VK_DOWN);  // wraps inside the group of OK and Cancel
    });
    Then([&] {
        focus.push_back(FocusedId());
        const HWND dialog = win16::user::testing::InnermostDialog();
        SendMessage(dialog, WM_NEXTDLGCTL, GetDlgItem(dialog, kBar), TRUE);
    });
    Then([&] {
        Press(VK_RIGHT);  // the scroll bar takes it
    });
    Then([&] {
        focus.push_back(FocusedId());
        Press(VK_ESCAPE, 0x1B);
    });
    std::vector<WORD> scroll_codes;
    Log().answer = [&](HWND, UINT msg, WPARAM wParam, LPARAM) {
        if (msg == WM_HSCROLL)
            scroll_codes.push_back(wParam);
        return FALSE;
    };
    EXPECT_EQ(Run(kTestDialog), IDCANCEL);
    EXPECT_EQ(focus, (std::vector<WORD>{IDOK, IDCANCEL, IDOK, kBar}));
    EXPECT_EQ(scroll_codes, (std::vector<WORD>{SB_LINEDOWN, SB_ENDSCROLL}));
}

// The answer function returns FALSE, so TestDialogProc goes on to return init_result. TRUE there
// would let the dialog put the focus on its first tab stop, kCheck.
TEST_F(DialogTest, InitDialogFalseKeepsTheFocusTheProcedureSet)
{
    WORD focus = 0;
    Log().init_result = FALSE;
    Log().answer = [](HWND hDlg, UINT msg, WPARAM, LPARAM) {
        if (msg != WM_INITDIALOG)
            return FALSE;
        SetFocus(GetDlgItem(hDlg, kSecret));
        return FALSE;
    };
    Then([&] {
        focus = FocusedId();
        Press(VK_ESCAPE, 0x1B);
    });
    EXPECT_EQ(Run(kTestDialog), IDCANCEL);
    EXPECT_EQ(focus, kSecret);
}

TEST_F(DialogTest, ATemplateWithoutVisibleStaysHiddenUntilTheProcedureShowsIt)
{
    // Both flags start as the opposite of what is expected, so a step that never ran fails the
    // test.
    bool visible_before = true;
    bool visible_after = false;
    Then([&] {
        const HWND dialog = win16::user::testing::InnermostDialog();
        visible_before = IsWindowVisible(dialog) != 0;
        ShowWindow(dialog, SW_SHOWNORMAL);
        visible_after = IsWindowVisible(dialog) != 0;
        Press(VK_ESCAPE, 0x1B);
    });
    EXPECT_EQ(Run(kHiddenDialog), IDCANCEL);
    EXPECT_FALSE(visible_before);
    EXPECT_TRUE(visible_after);
}

}  // namespace
}  // namespace dialogs_test
