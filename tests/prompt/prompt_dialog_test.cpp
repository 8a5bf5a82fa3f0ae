// DLGGETPASSWORD and DLGINVALIDPASSWORD by message, on the real dialogs 2001 and 2002.
#include <string>
#include <vector>

#include "prompt_fixture.h"
#include "win16/host/display.h"
#include "win16/kernel/kernel_testing.h"

namespace {

// One message sent straight to a dialog procedure with its flag set by hand. A TRUE result means
// that the procedure refuses the change.
struct ActivationCase {
    UINT msg;
    WPARAM wParam;
    BOOL fFlag;  // fNoticeUp for the prompt, fNoticeEnded for the notice
    BOOL fRefused;
};

// Losing the activation is refused while the prompt stands alone and allowed once its notice is
// up, because the notice must be able to take it. Messages that give the activation to the prompt
// are let through.
TEST_F(PromptTest, ThePromptRefusesDeactivationUnlessItsNoticeIsUp)
{
    const ActivationCase cases[] = {
        {WM_ACTIVATE, WA_INACTIVE, FALSE, TRUE},     {WM_ACTIVATE, WA_INACTIVE, TRUE, FALSE},
        {WM_ACTIVATE, WA_ACTIVE, FALSE, FALSE},      {WM_ACTIVATE, WA_CLICKACTIVE, FALSE, FALSE},
        {WM_ACTIVATEAPP, FALSE, FALSE, TRUE},        {WM_ACTIVATEAPP, FALSE, TRUE, FALSE},
        {WM_ACTIVATEAPP, TRUE, FALSE, FALSE},        {WM_NCACTIVATE, FALSE, FALSE, TRUE},
        {WM_NCACTIVATE, FALSE, TRUE, FALSE},         {WM_NCACTIVATE, TRUE, FALSE, FALSE},
    };
    // The step is queued first and runs inside RunPrompt, when there is a real dialog to send the
    // messages to.
    Then([&] {
        const HWND prompt = Dialog();
        for (size_t i = 0; i < std::size(cases); ++i) {
            g_saver.fNoticeUp = cases[i].fFlag;
            EXPECT_EQ(DLGGETPASSWORD(prompt, cases[i].msg, cases[i].wParam, 0L), cases[i].fRefused) << "case " << i;
        }
        // The last row leaves the flag as it set it. It is cleared here so that the prompt ends in
        // its normal state.
        g_saver.fNoticeUp = FALSE;
        Escape();
    });
    EXPECT_EQ(RunPrompt(), 0);
}

// The notice guards WM_NCACTIVATE alone. WM_ACTIVATE and WM_ACTIVATEAPP return FALSE even when
// they report a loss, unlike in the prompt.
TEST_F(PromptTest, TheNoticeRefusesToLoseItsFrameUntilItHasEnded)
{
    const ActivationCase cases[] = {
        {WM_NCACTIVATE, FALSE, FALSE, TRUE},  {WM_NCACTIVATE, FALSE, TRUE, FALSE},
        {WM_NCACTIVATE, TRUE, FALSE, FALSE},  {WM_ACTIVATE, WA_INACTIVE, FALSE, FALSE},
        {WM_ACTIVATEAPP, FALSE, FALSE, FALSE},
    };
    Then([&] {
        const HWND notice = Dialog();
        for (size_t i = 0; i < std::size(cases); ++i) {
            // The flag plays the part here that fNoticeUp plays for the prompt: once set, the
            // frame may go inactive so that the notice can close.
            g_saver.fNoticeEnded = cases[i].fFlag;
            EXPECT_EQ(DLGINVALIDPASSWORD(notice, cases[i].msg, cases[i].wParam, 0L), cases[i].fRefused) << "case " << i;
        }
        g_saver.fNoticeEnded = FALSE;
        Enter();
    });
    EXPECT_EQ(RunNotice(), 1);
}

// The same refusal seen from outside: SetActiveWindow is called for another window and must leave
// the dialog active.
TEST_F(PromptTest, AnotherWindowCannotTakeTheActivationFromThePromptOrTheNotice)
{
    const HWND other = OtherWindow();
    ASSERT_NE(other, 0);
    HWND prompt = 0;
    HWND held_by_prompt = 0, held_by_notice = 0, notice = 0;
    Then([&] {
        prompt = Dialog();
        SetActiveWindow(other);
        held_by_prompt = GetActiveWindow();
        // Brings up the notice, which the next step then tests in the same way.
        Enter();  // an empty entry while a password is stored
    });
    Then([&] {
        notice = Dialog();
        SetActiveWindow(other);
        held_by_notice = GetActiveWindow();
        Enter();
    });
    // Stored after the steps are queued but before RunPrompt runs them, so the empty entry counts
    // as wrong.
    StorePassword("Geheim");
    EXPECT_EQ(RunPrompt(), 0);
    EXPECT_EQ(held_by_prompt, prompt);
    // Without this check, a notice that did not open would leave both handles equal and the last
    // comparison would say nothing.
    ASSERT_NE(notice, prompt) << "the notice took the activation from the prompt";
    EXPECT_EQ(held_by_notice, notice);
}

// What a procedure returns for a system command: FALSE, TRUE or the dialog's own window handle,
// which is not zero and so also counts as handled.
enum Answer { kNo, kYes, kHandle };

// The prompt has two columns because its answer to the window switching commands changes while its
// notice is up.
struct SysCommandCase {
    WPARAM wCommand;
    Answer prompt;          // the prompt alone
    Answer promptBehind;    // the prompt while its notice is up
    Answer notice;
};

// Windows uses the low four bits of a system command itself, but these procedures compare the full
// value. SC_CLOSE gives TRUE from the prompt while SC_CLOSE | 1 gives FALSE, and a mask added to
// the comparison would break the rows with extra bits.
TEST_F(PromptTest, SystemCommandsAreComparedAsWholeValues)
{
    // SC_CLOSE is the command on which the two dialogs differ: the prompt takes it and stays, the
    // notice leaves it to the dialog manager, which closes it. The Alt+F4 test shows the effect.
    const SysCommandCase cases[] = {
        {SC_NEXTWINDOW, kHandle, kNo, kHandle},
        {SC_NEXTWINDOW | 1, kNo, kNo, kNo},
        {SC_PREVWINDOW, kHandle, kNo, kHandle},
        {SC_PREVWINDOW | 0xF, kNo, kNo, kNo},
        {SC_CLOSE, kYes, kYes, kNo},
        {SC_CLOSE | 1, kNo, kNo, kNo},
        {SC_TASKLIST, kYes, kYes, kYes},
        {SC_TASKLIST | 2, kNo, kNo, kNo},
        {SC_HOTKEY, kYes, kYes, kYes},
        {SC_HOTKEY | 3, kNo, kNo, kNo},
        {SC_MOVE, kNo, kNo, kNo},
        {SC_KEYMENU, kNo, kNo, kNo},
        {SC_SCREENSAVE, kNo, kNo, kNo},
    };
    // Turns a column into the value to compare with; the handle is known only once the dialog
    // exists.
    const auto expected = [](Answer answer, HWND dialog) -> BOOL {
        return answer == kHandle ? (BOOL)dialog : answer == kYes ? TRUE : FALSE;
    };
    Then([&] {
        const HWND prompt = Dialog();
        for (const SysCommandCase& c : cases) {
            g_saver.fNoticeUp = FALSE;
            EXPECT_EQ(DLGGETPASSWORD(prompt, WM_SYSCOMMAND, c.wCommand, 0L), expected(c.prompt, prompt))
                << std::hex << c.wCommand;
            // The flag is switched for each command, so both prompt columns are tested on one open
            // prompt.
            g_saver.fNoticeUp = TRUE;
            EXPECT_EQ(DLGGETPASSWORD(prompt, WM_SYSCOMMAND, c.wCommand, 0L), expected(c.promptBehind, prompt))
                << "behind the notice " << std::hex << c.wCommand;
        }
        g_saver.fNoticeUp = FALSE;
        Escape();
    });
    EXPECT_EQ(RunPrompt(), 0);
    // The notice column needs a dialog of its own, opened by RunNotice after the prompt has ended.
    Then([&] {
        const HWND notice = Dialog();
        for (const SysCommandCase& c : cases)
            EXPECT_EQ(DLGINVALIDPASSWORD(notice, WM_SYSCOMMAND, c.wCommand, 0L), expected(c.notice, notice))
                << "notice " << std::hex << c.wCommand;
        Enter();
    });
    EXPECT_EQ(RunNotice(), 1);
}

// Plays the SC_CLOSE rows through the keyboard: the first Alt+F4 meets the prompt, the second one
// the notice.
TEST_F(PromptTest, AltF4LeavesThePromptUpButClosesTheNotice)
{
    StorePassword("Geheim");
    bool prompt_stayed = false;
    size_t dialogs_after_notice = 0;
    Then([] { PressWith(VK_MENU, VK_F4); });
    Then([&] {
        // Checked before the wrong entry is typed, so it speaks of the first Alt+F4 alone.
        prompt_stayed = Dialog() != 0 && OpenDialogCount() == 1;
        Type("falsch");
        Enter();
    });
    Then([] { PressWith(VK_MENU, VK_F4); });
    // Closing the notice must also end the prompt behind it, which leaves no dialog at all.
    Then([&] { dialogs_after_notice = OpenDialogCount(); });
    EXPECT_EQ(RunPrompt(), 0);
    EXPECT_TRUE(prompt_stayed);
    EXPECT_EQ(dialogs_after_notice, 0u) << "closing the notice ended the prompt as a wrong entry";
    EXPECT_TRUE(g_saver.fNoticeEnded);
}

// The modifiers are pressed in the order given and released in reverse, as a hand would do it.
struct SwitchKeyCase {
    const char* name;
    std::vector<WORD> modifiers;
    WORD vk;
};

// The keys that switch tasks are sent one after the other to the same prompt, which must still
// exist and be active after each.
TEST_F(PromptTest, TaskSwitchingKeysLeaveThePromptUpAndInFront)
{
    const SwitchKeyCase cases[] = {
        {"Ctrl+Esc", {VK_CONTROL}, VK_ESCAPE},
        {"Alt+Esc", {VK_MENU}, VK_ESCAPE},
        {"Alt+Tab", {VK_MENU}, VK_TAB},
        {"Alt+Shift+Esc", {VK_MENU, VK_SHIFT}, VK_ESCAPE},
        {"Alt+Shift+Tab", {VK_MENU, VK_SHIFT}, VK_TAB},
    };
    // A window the platform would switch to, were the prompt to let it.
    const HWND other = OtherWindow();
    ASSERT_NE(other, 0);
    std::vector<std::string> stayed, expected;
    HWND prompt = 0;
    // Remembers the first dialog, so a prompt that was closed and opened again would not count as
    // having stayed.
    Then([&] { prompt = Dialog(); });
    for (const SwitchKeyCase& c : cases) {
        // The lambda runs after the loop has ended. It refers to an element of cases, which lives
        // until the end of the test, and not to a copy.
        Then([&c] {
            for (const WORD m : c.modifiers)
                win16::host::InjectKey(m, true, 0);
            Press(c.vk, c.vk == VK_ESCAPE ? 0x1B : '\t');
            for (auto it = c.modifiers.rbegin(); it != c.modifiers.rend(); ++it)
                win16::host::InjectKey(*it, false, 0);
        });
        // Looks in a separate step, once the keys have been handled.
        Then([&] {
            if (Dialog() == prompt && GetActiveWindow() == prompt)
                stayed.push_back(c.name);
        });
        expected.push_back(c.name);
    }
    Then([] { Escape(); });
    EXPECT_EQ(RunPrompt(), 0);
    // Comparing lists of names, not a count, shows in the failure which key made the prompt go.
    EXPECT_EQ(stayed, expected) << "the keys after which the prompt was still up and in front";
    DestroyWindow(other);
}

TEST_F(PromptTest, BothDialogsAreCalledTobrinelAndShowTheirIcons)
{
    StorePassword("Geheim");
    std::string prompt_title, notice_title;
    HICON prompt_icon = 0, notice_icon = 0;
    bool prompt_visible = false, notice_owned = false;
    HWND prompt = 0;
    // Handles, titles and icons are read while the dialogs are up, because the windows are gone
    // when RunPrompt returns.
    Then([&] {
        prompt = Dialog();
        prompt_title = win16::user::testing::WindowTextOf(prompt);
        prompt_visible = IsWindowVisible(prompt) != 0;
        prompt_icon = IconOf(GetDlgItem(prompt, IDC_PROMPTICON));
        Type("falsch");
        Enter();
    });
    Then([&] {
        const HWND notice = Dialog();
        notice_title = win16::user::testing::WindowTextOf(notice);
        notice_icon = IconOf(GetDlgItem(notice, IDC_PROMPTICON));
        // The notice has to be a second window that belongs to the prompt, so both parts are
        // checked.
        notice_owned = notice != prompt && GetParent(notice) == prompt;
        Enter();
    });
    EXPECT_EQ(RunPrompt(), 0);
    EXPECT_EQ(prompt_title, "Tobrinel");
    EXPECT_EQ(notice_title, "Tobrinel");
    EXPECT_TRUE(prompt_visible) << "the template is hidden; the procedure shows it";
    EXPECT_TRUE(notice_owned);
    EXPECT_EQ(prompt_icon, LoadIcon(0, IDI_EXCLAMATION));
    EXPECT_EQ(notice_icon, LoadIcon(0, IDI_HAND));
    EXPECT_NE(prompt_icon, notice_icon);
}

TEST_F(PromptTest, ThePromptIsCentredOnEveryScreen)
{
    struct Screen {
        int cx, cy;
    };
    // The last one is smaller than the prompt: it then starts left of and above the screen.
    const Screen screens[] = {{640, 480}, {800, 600}, {1024, 768}, {333, 251}, {161, 97}};
    // Zero means not measured yet. The first screen sets the size and the later ones must match
    // it.
    INT width = 0, height = 0;
    // Sets the fixture's fields before a row, so that the row runs on a screen of that size.
    const auto size_screen = [&](const Screen& s) {
        screen_width_ = s.cx;
        screen_height_ = s.cy;
    };
    ForEachRow(screens, size_screen, [&](const Screen& s) {
        RECT rc{};
        Then([&] {
            GetWindowRect(Dialog(), &rc);
            Escape();
        });
        EXPECT_EQ(RunPrompt(), 0);
        const INT w = (INT)(rc.right - rc.left);
        const INT h = (INT)(rc.bottom - rc.top);
        if (width == 0) {
            width = w;
            height = h;
        }
        EXPECT_EQ(w, width) << "the size is kept";
        EXPECT_EQ(h, height) << "the size is kept";
        // Halves taken towards zero: -w / 2, not the floor of it.
        EXPECT_EQ(rc.left, s.cx / 2 - w / 2) << s.cx << "x" << s.cy << ", width " << w;
        // Both halves are cut separately. With a height of 151 on the 97 line screen, say, the top
        // is 48 - 75 = -27, where rounding the half up to 76 would give -28.
        EXPECT_EQ(rc.top, s.cy / 2 - h / 2) << s.cx << "x" << s.cy << ", height " << h;
    });
    // With both sides even the two ways of rounding agree, and the test above would no longer tell
    // them apart.
    EXPECT_TRUE(width % 2 == 1 || height % 2 == 1) << "an odd side tells truncation from the floor";
}

// Centred on the whole screen the prompt would straddle the seam of two monitors: it is centred
// on the one holding most of it (not the primary), and moves onto the other when that one goes
// while the prompt is up.
TEST_F(PromptTest, OnTwoMonitorsThePromptIsCentredOnOneAndFollowsWhenItGoes)
{
    // The fixture has already started with its usual screen, so it is taken down and set up again
    // for the new width to count.
    TearDown();
    screen_width_ = 1280;
    SetUp();
    // The seam lies at 700 and the screen's centre at 640, so the left monitor holds the larger
    // part of a centred prompt. The last argument makes the other one, index 1, the primary.
    win16::host::SetMonitors({RECT{0, 0, 700, 480}, RECT{700, 0, 1280, 480}}, 1);
    RECT opened{}, moved{};
    Then([&] {
        GetWindowRect(Dialog(), &opened);
        // The rectangle is read again in the same step, so the prompt must have moved by the time
        // SetMonitors returns.
        win16::host::SetMonitors({RECT{700, 0, 1280, 480}}, 0);
        GetWindowRect(Dialog(), &moved);
        Escape();
    });
    EXPECT_EQ(RunPrompt(), 0);
    const INT w = (INT)(opened.right - opened.left);
    const INT h = (INT)(opened.bottom - opened.top);
    // Guards the layout: if the prompt became so narrow that it fitted left of the seam, the test
    // would no longer show what it is for.
    ASSERT_GT(640 + w / 2, 700) << "centred on the screen, the prompt would straddle the seam";
    EXPECT_EQ(opened.left, (700 - w) / 2);
    EXPECT_EQ(opened.top, (480 - h) / 2);
    // The second monitor starts at 700 and is 1280 - 700 = 580 wide. A prompt 300 wide, say, goes
    // from (700 - 300) / 2 = 200 to 700 + 140 = 840.
    EXPECT_EQ(moved.left, 700 + (580 - w) / 2);
    EXPECT_EQ(moved.top, (480 - h) / 2);
    EXPECT_EQ(moved.right - moved.left, w) << "the size is kept";
}

TEST_F(PromptTest, TheEntryHasTheFocusAndTakesTwentyCharacters)
{
    bool focused = false;
    std::string entry;
    Then([&] {
        focused = Control(IDC_PASSWORD).focused;
        // Types 26 letters. The entry must keep the first twenty, a to t, and drop the rest.
        Type("abcdefghijklmnopqrstuvwxyz");
    });
    Then([&] {
        entry = Control(IDC_PASSWORD).text;
        Escape();
    });
    EXPECT_EQ(RunPrompt(), 0);
    EXPECT_TRUE(focused);
    EXPECT_EQ(entry, "abcdefghijklmnopqrst");
}

// Follows fNoticeUp and fNoticeEnded from before the notice until after it; the prompt and the
// notice use them to decide which activation changes to refuse.
TEST_F(PromptTest, TheNoticeFlagsFollowItsLife)
{
    StorePassword("Geheim");
    g_saver.fNoticeEnded = TRUE;  // left from an earlier notice
    // Each starts opposite to what is expected, so the step has to run for the checks to pass.
    BOOL up_during = FALSE, ended_during = TRUE;
    Then([] {
        Type("falsch");
        Enter();
    });
    // Reads both flags while the notice is open: it is up, and the value left from earlier has
    // been cleared.
    Then([&] {
        up_during = g_saver.fNoticeUp;
        ended_during = g_saver.fNoticeEnded;
        Enter();
    });
    EXPECT_EQ(RunPrompt(), 0);
    EXPECT_TRUE(up_during);
    EXPECT_FALSE(ended_during) << "the notice clears it when it opens";
    EXPECT_FALSE(g_saver.fNoticeUp);
    EXPECT_TRUE(g_saver.fNoticeEnded);
}

struct EndingCase {
    const char* name;
    const char* stored;  // nullptr: no password stored
    const char* typed;
    WPARAM command;
    INT result;
    // TRUE for the entry that matches, FALSE for a wrong one and for cancel, although the prompt
    // ends in all three cases.
    BOOL fHandled;      // what the procedure returns for the command
    bool notice;        // the wrong-password notice came up
    bool closeGreyed;   // the Close item once the procedure has returned
};

// The Close item is grey while the prompt is up. After a match it stays grey, and after a wrong
// entry or a cancel it is usable again.
TEST_F(PromptTest, OkAndCancelEndThePromptAndRestoreTheCloseItemUnlessItMatched)
{
    const EndingCase cases[] = {
        {"match in another letter case", "Geheim7", "gEHEIM7", IDOK, 1, TRUE, false, true},
        {"wrong entry", "Geheim7", "Geheim8", IDOK, 0, FALSE, true, false},
        {"cancel", "Geheim7", "Geheim7", IDCANCEL, 0, FALSE, false, false},
        {"empty entry, nothing stored", nullptr, "", IDOK, 1, TRUE, false, true},
        {"empty entry, password stored", "Geheim7", "", IDOK, 0, FALSE, true, false},
        {"an entry, nothing stored", nullptr, "x", IDOK, 0, FALSE, true, false},
    };
    ForEachRow(cases, [&](const EndingCase& c) {
        SCOPED_TRACE(c.name);
        if (c.stored != nullptr)
            StorePassword(c.stored);
        bool greyed_while_up = false, greyed_after = false, notice = false;
        // Neither TRUE nor FALSE, so a command that was not sent fails the comparison.
        BOOL handled = -1;
        Then([&] {
            greyed_while_up = CloseIsGreyed(Dialog());
            Type(c.typed);
        });
        // Sends the command straight to the procedure instead of pressing a key, because its
        // return value is part of the test.
        Then([&] {
            const HWND prompt = Dialog();
            // Ends whatever notice comes up.
            Then([&] {
                // Two dialogs mean the notice stands over the prompt. In rows without a notice the
                // count is lower and the flag stays false.
                notice = OpenDialogCount() == 2;
                Enter();
            });
            // For a wrong entry this call does not return until the notice has been ended, so the
            // step that ends it had to be queued before.
            handled = DLGGETPASSWORD(prompt, WM_COMMAND, c.command, 0L);
            // Read in the same step, while the prompt's window can still be asked for its menu.
            greyed_after = CloseIsGreyed(prompt);
        });
        EXPECT_EQ(RunPrompt(), c.result);
        EXPECT_TRUE(greyed_while_up);
        EXPECT_EQ(handled, c.fHandled);
        EXPECT_EQ(notice, c.notice);
        EXPECT_EQ(greyed_after, c.closeGreyed);
    });
}

// A notice that cannot be made must not turn a wrong entry into a right one or leave the prompt
// hanging.
TEST_F(PromptTest, AWrongEntryEndsThePromptEvenWhenTheNoticeCannotBeMade)
{
    StorePassword("Geheim");
    size_t dialogs = 0;
    Then([] {
        Type("falsch");
        // Set after the prompt is up and just before Enter, so the failure meets the notice's
        // procedure instance and not the prompt's.
        win16::kernel::testing::FailNextProcInstances(1);
        Enter();
    });
    Then([&] { dialogs = OpenDialogCount(); });
    EXPECT_EQ(RunPrompt(), 0);
    EXPECT_EQ(dialogs, 0u) << "no notice, and the prompt is gone";
    EXPECT_FALSE(g_saver.fNoticeUp);
    // The prompt's own instance must have been released too, even though the one for the notice
    // failed.
    EXPECT_EQ(win16::kernel::testing::LiveProcInstances(), 0u);
}

// Messages the procedure has no use for return FALSE, so the dialog manager handles them, and they
// must not end the prompt.
TEST_F(PromptTest, OtherCommandsAndMessagesAreLeftToTheDialogManager)
{
    BOOL other_command = -1, other_message = -1;
    bool still_up = false;
    Then([&] {
        const HWND prompt = Dialog();
        // In 16-bit Windows the control's id is in wParam, and lParam holds its window in the low
        // word and the notification code in the high word.
        other_command = DLGGETPASSWORD(prompt, WM_COMMAND, IDC_PASSWORD, MAKELONG(GetDlgItem(prompt, IDC_PASSWORD), EN_CHANGE));
        other_message = DLGGETPASSWORD(prompt, WM_TIMER, 1, 0L);
        still_up = OpenDialogCount() == 1;
        Escape();
    });
    EXPECT_EQ(RunPrompt(), 0);
    EXPECT_EQ(other_command, FALSE);
    EXPECT_EQ(other_message, FALSE);
    EXPECT_TRUE(still_up);
}

}  // namespace
