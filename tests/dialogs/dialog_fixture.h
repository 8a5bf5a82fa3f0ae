/*
 * Turns the constant tables below into a module image, runs an instance of it and lets a test open
 * its dialogs by id. A test sets Log().answer and queues steps with Then, calls Run, and
 * afterwards reads the log. Run blocks in DialogBox, where host_ plays the steps at the times kept
 * in next_ms_ and TestDialogProc writes to the log. That log is one object for the whole program,
 * so SetUp and TearDown replace it to keep tests apart.
 */
#pragma once
// A fresh platform with the test host and a small module whose resources are the test dialogs, a
// procedure that records what the dialog tells it, and input queued as a user would give it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/input_steps.h"
#include "support/row_test.h"
#include "support/temp_dir.h"
#include "support/test_host.h"
#include "win16.h"
#include "win16/host/run_end.h"
#include "win16/kernel/module.h"
#include "win16/platform.h"
#include "win16/user/dialogs/dialog_testing.h"
#include "win16/host/input.h"

namespace dialogs_test {

// GetDlgItem and WM_COMMAND know a control by its id alone, so the ids must differ within a
// template and keep clear of IDOK and IDCANCEL, which end the dialog in TestDialogProc.
enum : WORD {
    kCheck = 10,
    kNameLabel = 11,
    kName = 12,
    kSecretLabel = 13,
    kSecret = 14,
    kBar = 15,
    kFirstChoice = 16,
    kSecondChoice = 17,
};

enum : WORD {
    kTestDialog = 500,
    kUnknownClassDialog = 501,
    kHiddenDialog = 502,
    kChoiceDialog = 503,
};

// The row order is behaviour: it gives the tab order, a label passes its mnemonic to the edit in
// the next row, and a group runs from one WS_GROUP to the next. The check box text is split after
// \xFC because f and e are hex digits and would be read as part of the escape.
inline const win16::DialogItemTemplate kTestItems[] = {
    {kCheck, "BUTTON", "&Pr\xFC" "fen", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 8, 8, 80, 12},
    {kNameLabel, "STATIC", "&Name:", WS_CHILD | WS_VISIBLE | SS_LEFT | WS_GROUP, 8, 26, 40, 10},
    {kName, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_LEFT | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 50, 24, 80, 12},
    {kSecretLabel, "STATIC", "&Kennwort:", WS_CHILD | WS_VISIBLE | SS_LEFT | WS_GROUP, 8, 42, 40, 10},
    {kSecret, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_LEFT | WS_BORDER | WS_TABSTOP | ES_PASSWORD, 50, 40, 80, 12},
    {kBar, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_HORZ | WS_TABSTOP | WS_GROUP, 8, 58, 122, 10},
    {IDOK, "BUTTON", "OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 140, 8, 50, 14},
    {IDCANCEL, "BUTTON", "Abbrechen", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, 140, 26, 50, 14},
};

// The item count is computed, so a new row is picked up here, but tests that walk round the six
// tab stops would need changing too.
inline const win16::DialogTemplate kTestTemplate = {
    DS_MODALFRAME | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU,
    20, 20, 200, 76, "Probe", 8, "MS Sans Serif", kTestItems, sizeof kTestItems / sizeof kTestItems[0]};

inline const win16::DialogItemTemplate kUnknownClassItems[] = {
    {IDOK, "BUTTON", "OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 10, 40, 14},
    {20, "NOSUCHCLASS", "", WS_CHILD | WS_VISIBLE, 10, 30, 40, 14},
};

// The count is written by hand and must match the rows of kUnknownClassItems.
inline const win16::DialogTemplate kUnknownClassTemplate = {
    DS_MODALFRAME | WS_POPUP | WS_VISIBLE | WS_CAPTION, 10, 10, 100, 60, "Kaputt", 8, "MS Sans Serif",
    kUnknownClassItems, 2};

// Shares the items of kTestTemplate but leaves out WS_VISIBLE, so the dialog runs without being
// shown.
inline const win16::DialogTemplate kHiddenTemplate = {
    DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 10, 10, 200, 76, "Versteckt", 8, "MS Sans Serif",
    kTestItems, sizeof kTestItems / sizeof kTestItems[0]};

// The second radio button has no WS_GROUP, so it belongs to the first one's group, which ends at
// OK.
inline const win16::DialogItemTemplate kChoiceItems[] = {
    {kFirstChoice, "BUTTON", "&Eins", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 8, 8, 60, 12},
    {kSecondChoice, "BUTTON", "&Zwei", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, 8, 24, 60, 12},
    {IDOK, "BUTTON", "OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 80, 8, 50, 14},
};

inline const win16::DialogTemplate kChoiceTemplate = {
    DS_MODALFRAME | WS_POPUP | WS_VISIBLE | WS_CAPTION, 10, 10, 140, 44, "Wahl", 8, "MS Sans Serif",
    kChoiceItems, sizeof kChoiceItems / sizeof kChoiceItems[0]};

// The size is that of the template structure alone; the items are reached through its pointer.
inline const win16::ResourceEntry kTestResources[] = {
    {win16::ResourceType::Dialog, kTestDialog, nullptr, &kTestTemplate, sizeof(win16::DialogTemplate)},
    {win16::ResourceType::Dialog, kUnknownClassDialog, nullptr, &kUnknownClassTemplate, sizeof(win16::DialogTemplate)},
    {win16::ResourceType::Dialog, kHiddenDialog, nullptr, &kHiddenTemplate, sizeof(win16::DialogTemplate)},
    {win16::ResourceType::Dialog, kChoiceDialog, nullptr, &kChoiceTemplate, sizeof(win16::DialogTemplate)},
};

inline const win16::ModuleImage kTestImage = {
    {"DLGTEST", "Dialog tests", 0x1000, 0x1400, nullptr, 0}, kTestResources, sizeof kTestResources / sizeof kTestResources[0]};

// What the test dialog's procedure saw, and how it answers.
struct ProcedureLog {
    std::vector<std::pair<WORD, WORD>> commands;  // (id, notification)
    std::vector<UINT> messages;
    // Stays 0 if answer takes WM_INITDIALOG with a non-zero result.
    HWND dialog = 0;
    std::function<BOOL(HWND, UINT, WPARAM, LPARAM)> answer;  // asked first; its non-zero answer is the answer
    BOOL init_result = TRUE;
};

// A dialog procedure gets no pointer to the test, so both sides meet in this one static object.
inline ProcedureLog& Log()
{
    static ProcedureLog log;
    return log;
}

// Records, and ends the dialog with the id of OK or Cancel.
inline BOOL TestDialogProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    ProcedureLog& log = Log();
    // Logged before answer is asked, so messages also holds what a test takes over, while commands
    // does not.
    log.messages.push_back(msg);
    if (log.answer) {
        // The value is passed on unchanged because it can be more than a yes, such as a brush
        // handle for WM_CTLCOLOR.
        if (const BOOL answer = log.answer(hDlg, msg, wParam, lParam))
            return answer;
    }
    switch (msg) {
    case WM_INITDIALOG:
        log.dialog = hDlg;
        return log.init_result;
    case WM_COMMAND:
        // The control's id is in wParam and its notification code in the high word of lParam.
        log.commands.emplace_back(wParam, HIWORD(lParam));
        if (wParam == IDOK || wParam == IDCANCEL) {
            EndDialog(hDlg, wParam);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

class DialogTest : public tobr::testing::RowTest, public InputSteps {
protected:
    void SetUp() override
    {
        temp_.emplace("dialogs");
        root_ = temp_->Path();
        win16::PlatformOptions options;
        options.windows_directory = root_;
        options.font_file = font_file_;
        win16::StartPlatform(options);
        instance_ = win16::kernel::StartInstance(kTestImage).instance;
        ASSERT_NE(instance_, 0);
        Log() = ProcedureLog{};
    }

    // Replacing the log drops an answer function that may hold references to locals of the
    // finished test. The directory goes last, after the instance that ran with it.
    void TearDown() override
    {
        win16::kernel::EndInstance(instance_);
        Log() = ProcedureLog{};
        temp_.reset();
    }

    // The dialog's result, or -2 when the run ended with the dialog still open.
    INT Run(WORD id, HWND owner = 0, DLGPROC proc = TestDialogProc)
    {
        const INT result = DialogBox(instance_, MAKEINTRESOURCE(id), owner, proc);
        // -1 is taken by DialogBox for a dialog that could not be made, hence -2.
        return win16::host::EndOfRun() ? -2 : result;
    }

    // Queues a step for when the dialog's loop waits next; steps run 100 ms apart.
    void Then(std::function<void()> step)
    {
        // The clock runs on across several runs in one test: after one step at 100 ms, the next
        // run's first step is due at 200.
        next_ms_ += 100;
        host_.At(next_ms_, std::move(step));
    }

    static void Click(int x, int y)
    {
        win16::host::InjectMouseMove(x, y);
        win16::host::InjectMouseButton(win16::host::MouseButton::Left, true);
        win16::host::InjectMouseButton(win16::host::MouseButton::Left, false);
    }

    // Call it from a step, as the control is looked up in the dialog open at that moment.
    static void ClickControl(WORD id)
    {
        const auto control = win16::user::testing::DialogControl(id);
        ASSERT_TRUE(control.has_value()) << "no control " << id;
        const POINT pt = CentreOf(control->hwnd);
        Click(pt.x, pt.y);
    }

    static WORD FocusedId()
    {
        const HWND focus = GetFocus();
        return focus != 0 ? static_cast<WORD>(GetDlgCtrlID(focus)) : 0;
    }

    std::optional<tobr::testing::TempDir> temp_;
    std::string root_;
    std::string font_file_;  // the font every face is drawn from; empty: the platform's own faces
    tobr::testing::TestHost host_;
    HINSTANCE instance_ = 0;
    uint32_t next_ms_ = 0;
};

}  // namespace dialogs_test
