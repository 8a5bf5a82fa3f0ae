// DLGCHANGEPASSWORD by message and by input, on the real dialog 2000, with the help it opens.
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "config_fixture.h"
#include "win16/user/dialogs/dialog_testing.h"

namespace {

using win16::user::testing::HelpViewer;

// The umlauts are single Windows-1252 bytes. A hex escape takes in every hex digit that follows,
// so the literal is split where b or f comes next; joined, \xDC and "be" would be read as one
// number too large for a char.
const char kBadOldText[] =
    "Der Eintrag f\xFCr Ihr altes Kennwort ist ung\xFCltig.\n\n\xDC" "berpr\xFC" "fen Sie Ihr Kennwort und Versuchen Sie es erneut.";
const char kMismatchText[] =
    "Die Eintr\xE4ge f\xFCr Neues Kennwort und Kennwort neu eingeben stimmen nicht \xFC" "berein.\n\nVersuchen Sie es erneut.";
// Shared by the boxes about refused entries and about a failed write; the box about missing help
// has another caption.
const char kCaption[] = "Kennwort\xE4nderung";

// What the dialog lets the user do at one moment.
struct Usable {
    bool old;       // 104 and its label 100
    bool fresh;     // 105, 106 and their labels 101, 102
    bool ok;
    WORD wDefault;  // the default button
    bool operator==(const Usable&) const = default;
};

// Used when a comparison fails. The flags print as 0 or 1, and fresh appears as new.
std::ostream& operator<<(std::ostream& out, const Usable& u)
{
    return out << "{old " << u.old << ", new " << u.fresh << ", ok " << u.ok << ", default " << u.wDefault << "}";
}

class ChangePasswordTest : public ConfigTest {
protected:
    // Reads the open dialog, so it belongs inside a step that runs before the dialog closes. The
    // labels and the confirmation field are checked here against the field they go with, which is
    // why one flag per group is enough in Usable.
    static Usable Now()
    {
        const bool old = Enabled(IDC_OLDPASSWORD);
        const bool fresh = Enabled(IDC_NEWPASSWORD);
        EXPECT_EQ(Enabled(IDC_OLDPASSWORDLABEL), old) << "the label follows its field";
        EXPECT_EQ(Enabled(IDC_CONFIRMPASSWORD), fresh);
        EXPECT_EQ(Enabled(IDC_NEWPASSWORDLABEL), fresh);
        EXPECT_EQ(Enabled(IDC_CONFIRMPASSWORDLABEL), fresh);
        return Usable{old, fresh, Enabled(IDOK), DefaultId()};
    }
};

struct RuleCase {
    const char* name;
    bool stored;
    std::vector<std::pair<int, const char*>> edits;  // field, text, in this order
    Usable usable;
    // The focus when the dialog opens, read before any of the edits.
    WORD wFocus;
};

TEST_F(ChangePasswordTest, FieldsAndButtonsFollowWhatIsStoredAndTyped)
{
    // With nothing stored, OK needs text in the new field, and the confirmation alone does not
    // count. With a password stored, OK is usable from the start, and text in the old field is
    // what opens the new ones; emptying it closes them again.
    const RuleCase cases[] = {
        {"nothing stored, opened", false, {}, {false, true, false, IDCANCEL}, IDC_NEWPASSWORD},
        {"nothing stored, new typed", false, {{IDC_NEWPASSWORD, "a"}}, {false, true, true, IDOK}, IDC_NEWPASSWORD},
        {"nothing stored, new emptied", false, {{IDC_NEWPASSWORD, "a"}, {IDC_NEWPASSWORD, ""}},
         {false, true, false, IDCANCEL}, IDC_NEWPASSWORD},
        {"nothing stored, only the confirmation", false, {{IDC_CONFIRMPASSWORD, "a"}}, {false, true, false, IDCANCEL},
         IDC_NEWPASSWORD},
        {"stored, opened", true, {}, {true, false, true, IDOK}, IDC_OLDPASSWORD},
        {"stored, old typed", true, {{IDC_OLDPASSWORD, "a"}}, {true, true, true, IDOK}, IDC_OLDPASSWORD},
        {"stored, old emptied", true, {{IDC_OLDPASSWORD, "a"}, {IDC_OLDPASSWORD, ""}}, {true, false, true, IDOK},
         IDC_OLDPASSWORD},
        {"stored, new emptied", true, {{IDC_OLDPASSWORD, "a"}, {IDC_NEWPASSWORD, "b"}, {IDC_NEWPASSWORD, ""}},
         {true, true, true, IDOK}, IDC_OLDPASSWORD},
    };
    ForEachRow(cases, [&](const RuleCase& c) {
        SCOPED_TRACE(c.name);
        if (c.stored)
            StorePassword("Geheim");
        // Filled by the step while the dialog runs and compared after RunChange has returned, when
        // the controls can no longer be asked.
        Usable usable{};
        WORD focus = 0;
        // Steps are queued before RunChange, which comes back when the dialog has ended. A step
        // that left the dialog open would keep the test from going on, hence the Escape at its
        // end.
        Then([&] {
            focus = FocusedId();
            for (const auto& [field, text] : c.edits)
                SetDlgItemText(Dialog(), field, text);
            usable = Now();
            Escape();
        });
        EXPECT_EQ(RunChange(), 0);
        EXPECT_EQ(usable, c.usable);
        EXPECT_EQ(focus, c.wFocus);
    });
}

// Each step notes the default button before it gives its own input, so a reading shows the effect
// of the step before: Cancel on opening, OK after the letter, Cancel again once it is deleted.
TEST_F(ChangePasswordTest, TypingMovesTheDefaultButton)
{
    std::vector<WORD> defaults;
    Then([&] {
        defaults.push_back(DefaultId());
        Type("a");
    });
    Then([&] {
        defaults.push_back(DefaultId());
        Press(VK_BACK, 0x08);
    });
    Then([&] {
        defaults.push_back(DefaultId());
        Enter();  // Cancel, the default again
    });
    EXPECT_EQ(RunChange(), 0);
    EXPECT_EQ(defaults, (std::vector<WORD>{IDCANCEL, IDOK, IDCANCEL}));
    // Leaving by Cancel must not even create the file.
    EXPECT_FALSE(IniExists());
}

TEST_F(ChangePasswordTest, EachFieldTakesTwentyCharacters)
{
    // Without a stored password the old field would be disabled and could not take the typing.
    StorePassword("Geheim");
    std::vector<std::string> texts;
    // The old password has to come first: its text enables the other two fields, which could not
    // be typed into before.
    const int fields[] = {IDC_OLDPASSWORD, IDC_NEWPASSWORD, IDC_CONFIRMPASSWORD};
    for (int field : fields) {
        // The field is copied because the step runs after the loop has ended.
        Then([field] {
            SetFocus(GetDlgItem(Dialog(), field));
            Type("abcdefghijklmnopqrstuvwxyz");
        });
    }
    Then([&] {
        for (int field : fields)
            texts.push_back(Control(field).text);
        Escape();
    });
    EXPECT_EQ(RunChange(), 0);
    // Of the 26 letters typed, the first 20 stay, a to t; the rest are dropped rather than
    // replacing earlier ones.
    EXPECT_EQ(texts, std::vector<std::string>(3, "abcdefghijklmnopqrst"));
}

struct RefusalCase {
    const char* name;
    const char* stored;  // nullptr: nothing stored
    const char* old;  // nullptr: the field is disabled and left alone
    const char* fresh;
    const char* confirm;
    const char* text;
    std::vector<std::string> after;  // 104, 105, 106 once the box is gone
    WORD wFocus;
    Usable usable;
};

TEST_F(ChangePasswordTest, AWrongOldPasswordOrADifferingConfirmationStopsWithABox)
{
    // The old password is checked first: the first row has both mistakes and expects the text
    // about the old one. That refusal empties all three fields, which disables the new ones again.
    // A differing confirmation empties just the new fields and keeps the accepted old entry, here
    // "geheim" for a stored "Geheim", so letter case does not matter.
    const RefusalCase cases[] = {
        {"wrong old password, new ones differing too", "Geheim", "falsch", "neu1", "neu2", kBadOldText, {"", "", ""},
         IDC_OLDPASSWORD, {true, false, true, IDOK}},
        {"nothing stored, confirmation differs", nullptr, nullptr, "abc", "abd", kMismatchText, {"", "", ""},
         IDC_NEWPASSWORD, {false, true, false, IDCANCEL}},
        {"old password right, confirmation differs", "Geheim", "geheim", "abc", "abd", kMismatchText,
         {"geheim", "", ""}, IDC_NEWPASSWORD, {true, true, true, IDOK}},
    };
    ForEachRow(cases, [&](const RefusalCase& c) {
        SCOPED_TRACE(c.name);
        if (c.stored != nullptr)
            StorePassword(c.stored);
        // The file as it stood before the attempt; a refusal has to leave it exactly so.
        const std::string before = ReadIni();
        BoxView box;
        size_t dialogs_with_box = 0, dialogs_after = 0;
        std::vector<std::string> after;
        WORD focus = 0;
        Usable usable{};
        // First of three steps: fill in and press OK, look at the box and close it, then look at
        // the dialog that remains.
        Then([&] {
            if (c.old != nullptr)
                SetDlgItemText(Dialog(), IDC_OLDPASSWORD, c.old);
            SetDlgItemText(Dialog(), IDC_NEWPASSWORD, c.fresh);
            SetDlgItemText(Dialog(), IDC_CONFIRMPASSWORD, c.confirm);
            ClickControl(IDOK);
        });
        Then([&] {
            // The message box counts as a dialog too, so two are open while it shows.
            dialogs_with_box = OpenDialogCount();
            box = Box();
            Enter();
        });
        Then([&] {
            dialogs_after = OpenDialogCount();
            for (int field : {IDC_OLDPASSWORD, IDC_NEWPASSWORD, IDC_CONFIRMPASSWORD})
                after.push_back(Control(field).text);
            // Read after the box has closed, since the box holds the focus while it is open.
            focus = FocusedId();
            usable = Now();
            Escape();
        });
        EXPECT_EQ(RunChange(), 0);
        EXPECT_EQ(dialogs_with_box, 2u);
        EXPECT_EQ(box.caption, kCaption);
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.icon, LoadIcon(0, IDI_HAND));
        EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"});
        EXPECT_EQ(dialogs_after, 1u) << "one box, and the dialog stays";
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(focus, c.wFocus);
        EXPECT_EQ(usable, c.usable);
        EXPECT_EQ(ReadIni(), before);
    });
}

struct AcceptCase {
    const char* name;
    const char* stored;  // nullptr: nothing stored
    const char* old;     // nullptr: the field is disabled and left alone
    const char* fresh;
    const char* confirm;
    // The complete contents of the file afterwards, not just the password line.
    std::string ini;
};

TEST_F(ChangePasswordTest, AnAcceptedPasswordIsWrittenEncodedAndEndsTheDialogWithOne)
{
    // The confirmation and the old password may differ in letter case from what they are compared
    // with. Two empty new fields are accepted as well: the Password line then stays in the file
    // with nothing after the equals sign.
    const AcceptCase cases[] = {
        {"first password, confirmation in other letter case", nullptr, nullptr, "Geheim", "gEHEIM",
         "[ScreenSaver]\r\nPassword=" + Encoded("Geheim") + "\r\n"},
        {"changed, old one in other letter case", "Alt99", "aLT99", "Neu", "neu",
         "[ScreenSaver]\r\nPassword=" + Encoded("neu") + "\r\n"},
        {"old one right, both new ones empty", "Alt99", "Alt99", "", "", "[ScreenSaver]\r\nPassword=\r\n"},
    };
    ForEachRow(cases, [&](const AcceptCase& c) {
        SCOPED_TRACE(c.name);
        if (c.stored != nullptr)
            StorePassword(c.stored);
        BOOL handled = FALSE;
        Then([&] {
            const HWND dialog = Dialog();
            if (c.old != nullptr)
                SetDlgItemText(dialog, IDC_OLDPASSWORD, c.old);
            SetDlgItemText(dialog, IDC_NEWPASSWORD, c.fresh);
            SetDlgItemText(dialog, IDC_CONFIRMPASSWORD, c.confirm);
            // Calls the dialog procedure directly, because a click through the input queue would
            // not show its return value. The arguments follow the 16-bit layout of WM_COMMAND: the
            // id in wParam, the button's handle in the low word of lParam and the notification in
            // the high word.
            handled = DLGCHANGEPASSWORD(dialog, WM_COMMAND, IDOK, MAKELONG(GetDlgItem(dialog, IDOK), BN_CLICKED));
        });
        // One tells the caller that a password was written; the cancelled runs in the other tests
        // return 0.
        EXPECT_EQ(RunChange(), 1);
        EXPECT_TRUE(handled);
        EXPECT_EQ(ReadIni(), c.ini);
    });
}

TEST_F(ChangePasswordTest, AFailedWriteSaysSoAndEndsTheDialogWithZero)
{
    // The directory must go before a file can take its name. With a plain file in its place, no
    // CONTROL.INI can be created below that path.
    std::filesystem::remove_all(WindowsDir());
    std::ofstream(WindowsDir()) << "a file where the directory should be";
    BoxView box;
    Then([] {
        // With nothing stored the new field has the focus on opening, so the typing lands there
        // and makes OK the default button that Enter presses.
        Type("Geheim");
        SetDlgItemText(Dialog(), IDC_CONFIRMPASSWORD, "Geheim");
        Enter();
    });
    Then([&] {
        box = Box();
        Enter();
    });
    EXPECT_EQ(RunChange(), 0);
    EXPECT_EQ(box.caption, kCaption);
    // rfind with start position 0 matches at the beginning or not at all, so this checks how the
    // text starts and leaves the rest open; the text itself is printed on failure.
    EXPECT_EQ(box.text.rfind("Die Einstellungen konnten nicht in CONTROL.INI gespeichert werden.", 0), 0u) << box.text;
}

struct HelpCase {
    const char* name;
    std::function<void()> open;
    std::function<void()> close;
    INT result;
};

TEST_F(ChangePasswordTest, F1AndHelpOpenTheTopicAndOkOrCancelCloseIt)
{
    // Ends the dialog through OK. Nothing is stored in these rows, so no old password is needed
    // and the result is 1.
    const auto first_password = [] {
        SetDlgItemText(Dialog(), IDC_NEWPASSWORD, "Geheim");
        SetDlgItemText(Dialog(), IDC_CONFIRMPASSWORD, "Geheim");
        ClickControl(IDOK);
    };
    const HelpCase cases[] = {
        {"F1, then Cancel", [] { Press(VK_F1); }, [] { ClickControl(IDCANCEL); }, 0},
        {"Help, then Cancel", [] { ClickControl(IDC_HELPBUTTON); }, [] { ClickControl(IDCANCEL); }, 0},
        {"F1, then OK", [] { Press(VK_F1); }, first_password, 1},
        {"Alt+H, then OK", [] { PressWith(VK_MENU, 'H', 'h'); }, first_password, 1},
    };
    ForEachRow(cases, [&](const HelpCase& c) {
        SCOPED_TRACE(c.name);
        InstallHelpHook();
        bool open = false, dialog_stays = false, viewer_behind = false;
        std::string viewer_title;
        Then(c.open);
        // A step of its own, so that the viewer opened by the step before is there to be looked
        // at. The single open dialog shows that the help did not close the password dialog.
        Then([&] {
            open = HelpViewer() != 0 && IsWindowVisible(HelpViewer()) && g_saver.fHelpOpened;
            viewer_title = win16::user::testing::WindowTextOf(HelpViewer());
            dialog_stays = OpenDialogCount() == 1;
            // The viewer comes up in front; the user goes back to the dialog.
            SetActiveWindow(Dialog());
        });
        Then([&] {
            // Going back to the dialog must leave the viewer open; both are checked before the
            // row's way of closing is used.
            viewer_behind = GetActiveWindow() == Dialog() && HelpViewer() != 0;
            c.close();
        });
        EXPECT_EQ(RunChange(), c.result);
        EXPECT_TRUE(open);
        EXPECT_EQ(viewer_title, "Tobrinel-Hilfe");
        EXPECT_TRUE(dialog_stays);
        EXPECT_TRUE(viewer_behind);
        // Holds for OK and for Cancel alike.
        EXPECT_EQ(HelpViewer(), 0) << "the help closes with the dialog";
    });
}

TEST_F(ChangePasswordTest, TheHelpMessageCountsOnlyWhenItWasRegistered)
{
    // Starts as true, so the test fails if the step does not run.
    bool opened_by_zero = true;
    Then([&] {
        // With the registered number at 0, a message numbered 0 is equal to it. That equality
        // alone must not open the help, since 0 is also WM_NULL.
        g_saver.uHelpMessage = 0;
        DLGCHANGEPASSWORD(Dialog(), 0, 0, 0L);
        opened_by_zero = HelpViewer() != 0;
        Escape();
    });
    EXPECT_EQ(RunChange(), 0);
    EXPECT_FALSE(opened_by_zero);
}

TEST_F(ChangePasswordTest, WithoutTheHelpFileABoxSaysSoAndTheDialogStays)
{
    InstallHelpHook();
    // Replaces the name of the help file before the dialog runs, so both ways of opening the help
    // look for a file that is missing.
    lstrcpy(g_saver.szHelpFile, "FEHLT.HLP");
    const std::function<void()> openers[] = {[] { ClickControl(IDC_HELPBUTTON); }, [] { Press(VK_F1); }};
    std::vector<BoxView> boxes;
    bool dialog_stays = false;
    // Queues two steps per opener, one to ask for help and one to record and close the box, so the
    // second attempt also shows that the dialog still answers after the first.
    for (const auto& open : openers) {
        Then(open);
        Then([&] {
            boxes.push_back(Box());
            Enter();
        });
    }
    Then([&] {
        dialog_stays = OpenDialogCount() == 1 && HelpViewer() == 0;
        Escape();
    });
    EXPECT_EQ(RunChange(), 0);
    // Asserted because the loop below would pass without checking anything if no box had been
    // recorded.
    ASSERT_EQ(boxes.size(), 2u);
    for (const BoxView& box : boxes) {
        EXPECT_EQ(box.caption, "Tobrinel");
        // The text names TOBRINEL.HLP although szHelpFile holds another name here, so the message
        // does not follow that field.
        EXPECT_EQ(box.text, "Die Hilfe zum Kennwort kann nicht angezeigt werden.\n\nDie Hilfedatei TOBRINEL.HLP fehlt.");
        EXPECT_EQ(box.icon, 0) << "a plain box";
        EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"});
    }
    EXPECT_TRUE(dialog_stays);
    // A failed attempt must not leave the mark that the help is open.
    EXPECT_FALSE(g_saver.fHelpOpened);
}

}  // namespace
