// Keys with modifiers from a headless script, each queued in one go as the host does it, reaching a
// running dialog.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "support/row_test.h"
#include "win16.h"
#include "win16/host/headless/headless_host.h"
#include "win16/host/run_end.h"
#include "win16/kernel/module.h"
#include "win16/platform.h"
#include "win16/user/present.h"

namespace {

enum : WORD { kDialog = 100, kName = 10, kCheck = 11 };

// The order here is the tab order: kName, kCheck, IDOK, IDCANCEL, then round to kName. The
// expected focus in the key tests counts on it, so a new or moved WS_TABSTOP item changes those
// rows. The check box caption is split after \xFC because a hex escape runs on through every hex
// digit, and the f and e that follow would be read into it.
const win16::DialogItemTemplate kItems[] = {
    {kName, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_LEFT | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 8, 8, 80, 12},
    {kCheck, "BUTTON", "Pr\xFC" "fen", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP, 8, 26, 80, 12},
    {IDOK, "BUTTON", "OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP, 100, 8, 50, 14},
    {IDCANCEL, "BUTTON", "Abbrechen", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, 100, 26, 50, 14},
};

const win16::DialogTemplate kTemplate = {DS_MODALFRAME | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU,
                                         20,
                                         20,
                                         160,
                                         46,
                                         "Probe",
                                         8,
                                         "MS Sans Serif",
                                         kItems,
                                         sizeof kItems / sizeof kItems[0]};

// Two fields to type into, one after the other.
enum : WORD { kForm = 101, kForename = 20, kSurname = 21 };

// Tab goes from kForename to kSurname to IDOK and back to kForename, so it takes two Tabs to
// return from the second field to the first.
const win16::DialogItemTemplate kFormItems[] = {
    {kForename, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_LEFT | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 8, 8, 80, 12},
    {kSurname, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_LEFT | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 8, 26, 80, 12},
    {IDOK, "BUTTON", "OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP, 100, 8, 50, 14},
};

const win16::DialogTemplate kFormTemplate = {DS_MODALFRAME | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU,
                                             20,
                                             20,
                                             160,
                                             46,
                                             "Formular",
                                             8,
                                             "MS Sans Serif",
                                             kFormItems,
                                             sizeof kFormItems / sizeof kFormItems[0]};

const win16::ResourceEntry kResources[] = {
    {win16::ResourceType::Dialog, kDialog, nullptr, &kTemplate, sizeof(win16::DialogTemplate)},
    {win16::ResourceType::Dialog, kForm, nullptr, &kFormTemplate, sizeof(win16::DialogTemplate)},
};

const win16::ModuleImage kImage = {
    {"KEYTEST", "Key state tests", 0x1000, 0x1400, nullptr, 0}, kResources, sizeof kResources / sizeof kResources[0]};

// Set when the dialog initialises, so that Look can read its fields while DialogBox is still
// running. It keeps the handle after the dialog has gone, which lets RunDialogWith check that the
// window no longer exists.
HWND g_dialog = 0;

BOOL ProbeDialogProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG:
        // TRUE leaves the first focus to the dialog manager, which gives it to the first tab stop:
        // kName or kForename. Every script starts from there.
        g_dialog = hDlg;
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK || wParam == IDCANCEL) {
            EndDialog(hDlg, wParam);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

class ScriptedDialogTest : public tobr::testing::RowTest {
protected:
    // RunDialogWith compares the run's exit status with this, to tell a run that came to the end
    // of its script from one that stopped for another reason.
    static constexpr int kUsedUpStatus = 124;

    void SetUp() override
    {
        char pattern[] = "/tmp/tobr-keystate-XXXXXX";
        // mkdtemp writes the name it chose over the X's, so the pattern has to be a writable array
        // and not a pointer to a literal.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
    }

    void TearDown() override
    {
        win16::host::Install(nullptr);
        // With an error_code, remove_all reports a failure there instead of throwing, so a failed
        // cleanup does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    // What the dialog showed when the script was used up.
    struct Seen {
        WORD focused = 0;
        DWORD selection = 0;  // of the focused control
        std::string forename;
        std::string surname;
    };

    // Runs the dialog on a fresh platform under the headless host until the script is used up,
    // looking at it each time its loop waits; the end of the run closes it.
    Seen RunDialogWith(const std::string& script, WORD dialog = kDialog)
    {
        win16::PlatformOptions options;
        // The platform is started anew for each script, with the fixture's temporary directory as
        // its Windows directory.
        options.windows_directory = root_;
        win16::StartPlatform(options);
        const HINSTANCE instance = win16::kernel::StartInstance(kImage).instance;
        g_dialog = 0;
        std::istringstream text(script);
        // The script is given the screen size, which GetSystemMetrics can tell only once the
        // platform is started; keep this after StartPlatform.
        auto source = std::make_unique<win16::host::StreamScript>(
            text, win16::host::ScreenSize{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
        win16::host::HeadlessHost host(std::move(source), win16::host::HeadlessOutputs{});
        win16::host::Install(&host);
        Seen seen;
        // Each present overwrites the last look, so what remains is the state at the final one. A
        // look after DialogBox returns would come too late, as the controls are gone by then.
        win16::user::ObservePresent([&seen](const win16::host::Frame&) { seen = Look(); });
        DialogBox(instance, MAKEINTRESOURCE(dialog), 0, ProbeDialogProc);
        // The observer holds a reference to the local seen, and the platform holds a pointer to
        // the local host. Both have to be taken back before this function returns.
        win16::user::ObservePresent({});
        win16::kernel::EndInstance(instance);
        win16::host::Install(nullptr);
        const auto& end = win16::host::EndOfRun();
        EXPECT_TRUE(end && end->exit_status == kUsedUpStatus) << "the dialog ran until the script was used up";
        EXPECT_FALSE(IsWindow(g_dialog)) << "the end of the run left the dialog open";
        return seen;
    }

    static Seen Look()
    {
        Seen seen;
        const HWND focus = GetFocus();
        if (focus != 0) {
            seen.focused = static_cast<WORD>(GetDlgCtrlID(focus));
            // The selection start is in the low word and the end in the high word. The message
            // goes to whatever control has the focus, so the value means something only when that
            // is an edit field; ShiftArrowsSelectInTheEdit checks this first.
            seen.selection = static_cast<DWORD>(SendMessage(focus, EM_GETSEL, 0, 0));
        }
        seen.forename = TextOf(kForename);
        seen.surname = TextOf(kSurname);
        return seen;
    }

    static std::string TextOf(WORD id)
    {
        // Holds 63 characters and the terminator; longer text would be cut. It starts empty for
        // the dialog that lacks the control: kDialog has neither kForename nor kSurname.
        char text[64] = "";
        GetDlgItemText(g_dialog, id, text, sizeof text);
        return text;
    }

    std::string root_;
};

TEST_F(ScriptedDialogTest, ShiftTabMovesTheFocusBackwards)
{
    struct Case {
        const char* script;
        WORD focused;
    };
    // All rows start on kName. One Shift+Tab wraps round to the last item, IDCANCEL, and a second
    // reaches IDOK. In the last row two Tabs reach IDOK and Shift+Tab steps back to kCheck.
    const Case cases[] = {
        {"key Tab\n", kCheck},
        {"key Shift+Tab\n", IDCANCEL},
        {"key Shift+Tab\nkey Shift+Tab\n", IDOK},
        {"key Tab\nkey Tab\nkey Shift+Tab\n", kCheck},
    };
    ForEachRow(cases, [&](const Case& c) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(RunDialogWith(c.script).focused, c.focused);
    });
}

TEST_F(ScriptedDialogTest, ShiftArrowsSelectInTheEdit)
{
    struct Case {
        const char* script;
        WORD start;
        WORD end;
    };
    // Typing abcd leaves the caret at 4. Two Shift+Left take it to 2 with the other end still at
    // 4, giving 2 to 4. In the second row Left goes to 3 and Shift+Home selects 0 to 3. The last
    // row shows that Shift does not stick: the plain Left drops the selection and leaves the caret
    // at 0.
    const Case cases[] = {
        {"type abcd\nkey Shift+Left\nkey Shift+Left\n", 2, 4},
        {"type abcd\nkey Left\nkey Shift+Home\n", 0, 3},
        {"type abcd\nkey Shift+Home\nkey Left\n", 0, 0},
    };
    ForEachRow(cases, [&](const Case& c) {
        SCOPED_TRACE(c.script);
        const Seen seen = RunDialogWith(c.script);
        // A failed ASSERT returns from the lambda only, so it ends this row's checks and not the
        // test function.
        ASSERT_EQ(seen.focused, kName);
        EXPECT_EQ(LOWORD(seen.selection), c.start);
        EXPECT_EQ(HIWORD(seen.selection), c.end);
    });
}

// A type line is queued whole before the dialog reads any of it: what follows a Tab lands in the
// field the Tab moves to.
TEST_F(ScriptedDialogTest, TypingAheadAcrossTabFillsTheNextField)
{
    struct Case {
        const char* script;
        const char* forename;
        const char* surname;
        WORD focused;
    };
    // The script is UTF-8 and the field holds one byte per character, so C3 BC arrives as FC. In
    // the last row the first Tab moves to kSurname, which gets x; the next two pass over IDOK and
    // come back to kForename, which gets y.
    const Case cases[] = {
        {"type ab\tcd\n", "ab", "cd", kSurname},
        {"type Anna\tM\xC3\xBCller\n", "Anna", "M\xFCller", kSurname},
        {"type \tx\t\ty\n", "y", "x", kForename},
    };
    ForEachRow(cases, [&](const Case& c) {
        SCOPED_TRACE(c.script);
        const Seen seen = RunDialogWith(c.script, kForm);
        EXPECT_EQ(seen.forename, c.forename);
        EXPECT_EQ(seen.surname, c.surname);
        EXPECT_EQ(seen.focused, c.focused);
    });
}

}  // namespace
