// A dialog of the tests' own, placing a cpArrow beside a value its procedure drives through
// ApplyScrollCode, run modally with presses from the test host.
#include <optional>

#include "controls/scroll_step.h"
#include "support/module_state.h"
#include "support/temp_dir.h"
#include "support/test_host.h"
#include "win16/kernel/module.h"
#include "win16/user/dialogs/dialog_testing.h"
#include "arrow_fixture.h"

namespace arrow_test {
namespace {

constexpr WORD kDialogId = 900;
constexpr WORD kArrowId = 101;
constexpr WORD kValueId = 102;

// Positions and sizes are in dialog units, so the arrow's width in pixels depends on the dialog
// font and may come out even; the dialog procedure corrects it.
const win16::DialogItemTemplate kItems[] = {
    {kArrowId, ARROW_CLASS_NAME, "", WS_CHILD | WS_VISIBLE, 10, 8, 12, 28},
    {kValueId, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_LEFT, 30, 16, 30, 10},
    {IDOK, "BUTTON", "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 66, 14, 36, 14},
};
const win16::DialogTemplate kDialog{
    DS_MODALFRAME | WS_POPUP | WS_VISIBLE | WS_CAPTION, 10, 10, 110, 44, "Wert", 8, "Helv", kItems,
    static_cast<uint16_t>(std::size(kItems))};
const win16::ResourceEntry kResources[] = {
    {win16::ResourceType::Dialog, kDialogId, nullptr, &kDialog, sizeof kDialog},
};
// The final 1 is the number of entries in kResources and must grow with it.
const win16::ModuleImage kImage{{"ArrowTst", "arrow dialog", 0x1000, 0x1400, nullptr, 0}, kResources, 1};

// The dialog's own state, as its module would keep it.
struct ValueDialog {
    INT nValue = 0;
    ScrollStepTable table{};
    // One entry for each scroll message handled, in order of arrival, so the test can check
    // statuses that a later message overwrites in the table.
    std::vector<BYTE> statuses;
};

// A dialog procedure is a plain function with no access to the fixture, so both reach the state
// through this one object. It outlives each test, which is why SetUp assigns a new value.
ValueDialog& TheDialog()
{
    static ValueDialog dialog;
    return dialog;
}

void ShowValue(HWND hDlg)
{
    char szValue[8];
    wsprintf(szValue, "%d", TheDialog().nValue);
    SetDlgItemText(hDlg, kValueId, szValue);
}

BOOL ValueDialogProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    ValueDialog& d = TheDialog();
    switch (msg) {
    case WM_INITDIALOG:
        // Done before the dialog is first used, when its controls already exist.
        MakeArrowWidthOdd(GetDlgItem(hDlg, kArrowId));
        ShowValue(hDlg);
        return TRUE;
    case WM_VSCROLL:
        // In the 16-bit form of this message the high word of lParam is the control's handle and
        // wParam the scroll code. Messages from anything but the arrow are declined.
        if ((HWND)HIWORD(lParam) != GetDlgItem(hDlg, kArrowId))
            return FALSE;
        // The new value is returned while the status is written into the table, so the status can
        // only be recorded after this call.
        d.nValue = ApplyScrollCode(wParam, d.nValue, &d.table);
        d.statuses.push_back(d.table.bStatus);
        ShowValue(hDlg);
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK) {
            // The value becomes the result of DialogBox, which is how the test gets it.
            EndDialog(hDlg, d.nValue);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

class ArrowDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        temp_.emplace("arrow");
        root_ = temp_->Path();
        win16::PlatformOptions options;
        options.tick_ms = 10;
        options.windows_directory = root_;
        win16::StartPlatform(options);
        tobr::testing::ResetModuleState();
        instance_ = win16::kernel::StartInstance(kImage).instance;
        ASSERT_NE(instance_, 0);
        g_saver.hMainInstance = instance_;
        // The template names this window class, so it must be registered before the dialog can be
        // created.
        ASSERT_TRUE(RegisterArrowControl(instance_));
        TheDialog() = ValueDialog{};
        TheDialog().nValue = 5;
        // Lines of 1, pages of 5, between 0 and 10; the Shift presses with the right button preset 7 and 3.
        TheDialog().table = ScrollStepTable{1, -1, 5, -5, 10, 0, 7, 3, 0};
    }

    void TearDown() override
    {
        win16::kernel::EndInstance(instance_);
        temp_.reset();
    }

    // A point of the arrow of the running dialog, a quarter or three quarters of the way down.
    static POINT ArrowPoint(bool upper)
    {
        // Screen coordinates, as mouse input needs them. The rectangle is read when the press
        // happens; for a height of 40 the points lie 10 and 30 pixels down.
        RECT rc;
        GetWindowRect(GetDlgItem(win16::user::testing::InnermostDialog(), kArrowId), &rc);
        const int height = rc.bottom - rc.top;
        return POINT{static_cast<INT>((rc.left + rc.right) / 2),
                     static_cast<INT>(rc.top + (upper ? height / 4 : height * 3 / 4))};
    }

    void Press(uint32_t ms, uint32_t hold_ms, bool upper, win16::host::MouseButton button, bool shift = false)
    {
        // The position is worked out inside the action, because the dialog does not exist yet when
        // the test queues its presses. The arguments are captured by value, as Press has long
        // returned by then.
        host_.At(ms, [=] { InjectPress(ArrowPoint(upper), button, shift); });
        host_.At(ms + hold_ms, [=] { win16::host::InjectMouseButton(button, false); });
    }

    tobr::testing::TestHost host_;
    std::optional<tobr::testing::TempDir> temp_;
    std::string root_;
    HINSTANCE instance_ = 0;
};

TEST_F(ArrowDialogTest, PressesDriveTheValueBetweenItsLimits)
{
    using win16::host::MouseButton;
    std::string shown_midway;
    INT arrow_width = 0;
    const LiveCounts before;
    Press(1000, 300, true, MouseButton::Left);  // 0 at once, at 200 and at 250 ms: 5 -> 8
    // Falls between the release at 1300 ms and the next press at 1400 ms, when the value is at
    // rest. It has to be read during the run, since the controls are gone once DialogBox returns.
    host_.At(1350, [&] {
        shown_midway = win16::user::testing::DialogControl(kValueId).value_or(win16::user::testing::ControlView{}).text;
        RECT rc;
        GetWindowRect(GetDlgItem(win16::user::testing::InnermostDialog(), kArrowId), &rc);
        arrow_width = rc.right - rc.left;
    });
    Press(1400, 50, true, MouseButton::Right);               // a page up passes the top: 10
    Press(1500, 50, false, MouseButton::Left, true);         // to the bottom: 0
    Press(1600, 50, true, MouseButton::Right, true);         // preset 4: 7
    Press(1700, 300, false, MouseButton::Left);              // 6, 5, 4
    // Queued for after the last release at 2000 ms; without it the modal loop would have nothing
    // to end it.
    host_.At(2100, [] { PostMessage(win16::user::testing::InnermostDialog(), WM_COMMAND, IDOK, 0); });

    // The actions queued above all run inside this call.
    const INT result = DialogBox(instance_, MAKEINTRESOURCE(kDialogId), 0, ValueDialogProc);

    EXPECT_EQ(result, 4);
    EXPECT_EQ(shown_midway, "8");
    // The nine changes of value and one closing message for each of the five presses make 4 + 2 +
    // 2 + 2 + 4 = 14 entries. The fifth is the page up from 8, where 13 is cut to 10; the jump to
    // the bottom reports no limit.
    EXPECT_EQ(TheDialog().statuses,
              (std::vector<BYTE>{0, 0, 0, 0, SCROLL_AT_TOP_LIMIT, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(arrow_width % 2, 1) << arrow_width;  // made odd at WM_INITDIALOG, whatever the dialog font
    EXPECT_EQ(g_arrow.wButton, 0u);
    // Counts again and compares with the snapshot from before the dialog, so anything the run left
    // alive shows.
    EXPECT_EQ(LiveCounts{}, before);
}

}  // namespace
}  // namespace arrow_test
