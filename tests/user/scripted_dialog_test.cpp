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
#include "win16/kernel/module.h"
#include "win16/platform.h"

namespace {

enum : WORD { kDialog = 100, kName = 10, kCheck = 11 };

// Tab walks the items in the order they stand here: name, check box, OK, Cancel, then round to the
// name. The focus rows below count on this order and on WS_TABSTOP in each item. The caption is
// split after \xFC because the f and e that follow would be read as more hex digits.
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

// Three stops in a ring: from the surname, Tab goes to OK, and from OK back to the forename.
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

// Set in WM_INITDIALOG, since a dialog left by an exception gives its caller no handle. SetUp puts
// it back to 0, so that an earlier test's handle cannot pass for a new one.
HWND g_dialog = 0;

BOOL ProbeDialogProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG:
        g_dialog = hDlg;
        // TRUE leaves the first focus to the dialog manager, which gives it to the first tab stop,
        // the edit.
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
    static constexpr int kUsedUpStatus = 124;

    void SetUp() override
    {
        // mkdtemp writes the name it chose over the X's, so this must be a writable array and not
        // a pointer to the literal.
        char pattern[] = "/tmp/tobr-keystate-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        win16::PlatformOptions options;
        options.windows_directory = root_;
        win16::StartPlatform(options);
        instance_ = win16::kernel::StartInstance(kImage).instance;
        ASSERT_NE(instance_, 0);
        g_dialog = 0;
    }

    void TearDown() override
    {
        win16::kernel::EndInstance(instance_);
        win16::host::Install(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    // Runs the dialog under the headless host until the script is used up; the dialog stays open.
    void RunDialogWith(const std::string& script, WORD dialog = kDialog)
    {
        std::istringstream text(script);
        auto source = std::make_unique<win16::host::StreamScript>(
            text, win16::host::ScreenSize{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
        win16::host::HeadlessHost host(std::move(source), win16::host::HeadlessOutputs{});
        win16::host::Install(&host);
        // Stays 0 if DialogBox returns by itself, so a dialog that closed early fails the status
        // check.
        int status = 0;
        try {
            // DialogBox stays in its modal loop until the script runs dry; RunEnded is then thrown
            // out through it. EndDialog has not run, so focus, text and selection can still be
            // read from the open window.
            DialogBox(instance_, MAKEINTRESOURCE(dialog), 0, ProbeDialogProc);
        } catch (const win16::host::RunEnded& ended) {
            status = ended.ExitStatus();
        }
        // The host is a local, so it is taken out before it goes out of scope and leaves a
        // dangling pointer installed.
        win16::host::Install(nullptr);
        EXPECT_EQ(status, kUsedUpStatus) << "the dialog ran until the script was used up";
        ASSERT_TRUE(IsWindow(g_dialog));
    }

    static std::string TextOf(WORD id)
    {
        char text[64] = "";
        GetDlgItemText(g_dialog, id, text, sizeof text);
        return text;
    }

    static WORD FocusedId()
    {
        const HWND focus = GetFocus();
        return focus != 0 ? static_cast<WORD>(GetDlgCtrlID(focus)) : 0;
    }

    std::string root_;
    HINSTANCE instance_ = 0;
};

TEST_F(ScriptedDialogTest, ShiftTabMovesTheFocusBackwards)
{
    struct Case {
        const char* script;
        WORD focused;
    };
    // Each row starts with the focus on the name. Two steps back go round to Cancel and on to OK;
    // two steps forward and one back go check box, OK, check box.
    const Case cases[] = {
        {"key Tab\n", kCheck},
        {"key Shift+Tab\n", IDCANCEL},
        {"key Shift+Tab\nkey Shift+Tab\n", IDOK},
        {"key Tab\nkey Tab\nkey Shift+Tab\n", kCheck},
    };
    ForEachRow(cases, [&](const Case& c) {
        SCOPED_TRACE(c.script);
        RunDialogWith(c.script);
        EXPECT_EQ(FocusedId(), c.focused);
    });
}

TEST_F(ScriptedDialogTest, ShiftArrowsSelectInTheEdit)
{
    struct Case {
        const char* script;
        WORD start;
        WORD end;
    };
    // Typing abcd leaves the caret at 4. Two Shift+Left carry it to 2 with the anchor still at 4.
    // In the second row a plain Left moves both to 3 first, so Shift+Home selects 0 to 3. In the
    // last row a Left without Shift drops the selection and leaves the caret at its start.
    const Case cases[] = {
        {"type abcd\nkey Shift+Left\nkey Shift+Left\n", 2, 4},
        {"type abcd\nkey Left\nkey Shift+Home\n", 0, 3},
        {"type abcd\nkey Shift+Home\nkey Left\n", 0, 0},
    };
    ForEachRow(cases, [&](const Case& c) {
        SCOPED_TRACE(c.script);
        RunDialogWith(c.script);
        ASSERT_EQ(FocusedId(), kName);
        // The message goes to whichever window has the focus, hence the check before it. EM_GETSEL
        // packs the start into the low word and the end into the high one.
        const DWORD selection = static_cast<DWORD>(SendMessage(GetFocus(), EM_GETSEL, 0, 0));
        EXPECT_EQ(LOWORD(selection), c.start);
        EXPECT_EQ(HIWORD(selection), c.end);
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
    // The script is UTF-8 while the edit holds one byte per character, so C3 BC arrives as FC. In
    // the last row the first Tab leaves the forename empty, x goes into the surname, the next two
    // Tabs pass OK and come round to the forename, and y lands there.
    const Case cases[] = {
        {"type ab\tcd\n", "ab", "cd", kSurname},
        {"type Anna\tM\xC3\xBCller\n", "Anna", "M\xFCller", kSurname},
        {"type \tx\t\ty\n", "y", "x", kForename},
    };
    ForEachRow(cases, [&](const Case& c) {
        SCOPED_TRACE(c.script);
        RunDialogWith(c.script, kForm);
        EXPECT_EQ(TextOf(kForename), c.forename);
        EXPECT_EQ(TextOf(kSurname), c.surname);
        EXPECT_EQ(FocusedId(), c.focused);
    });
}

}  // namespace
