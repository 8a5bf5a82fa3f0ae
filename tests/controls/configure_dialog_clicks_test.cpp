// Clicks in the settings dialog, where the group box "Kennworteinstellungen" lies over the password
// check box and the button that sets the password.
#include <functional>
#include <vector>

#include "graphic.h"
#include "shell/entry.h"
#include "support/module_fixture.h"
#include "support/test_host.h"
#include "win16/host/run_end.h"
#include "win16/user/dialogs/dialog_testing.h"
#include "win16/host/input.h"

namespace {

struct Heard {
    std::vector<std::pair<WORD, WORD>> commands;  // (id, notification)
    std::vector<POINT> presses;                   // left-button presses on the dialog itself
    HWND dialog = 0;
};

Heard& Ears()
{
    static Heard heard;
    return heard;
}

// The module's procedure, listened to; the password button's command stops here, so that no
// second dialog opens.
BOOL ListeningProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_INITDIALOG:
        Ears().dialog = hDlg;
        break;
    case WM_COMMAND:
        Ears().commands.emplace_back(wParam, HIWORD(lParam));
        if (wParam == IDC_SETPASSWORD)
            return TRUE;
        break;
    case WM_LBUTTONDOWN:
        Ears().presses.push_back(
            POINT{static_cast<INT>(static_cast<int16_t>(LOWORD(lParam))), static_cast<INT>(static_cast<int16_t>(HIWORD(lParam)))});
        break;
    }
    return SCREENSAVERCONFIGUREDIALOG(hDlg, msg, wParam, lParam);
}

class ConfigureDialogClicksTest : public ModuleTest {
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        win16::host::Install(&test_host_);
        Ears() = Heard{};
    }

    // Queues a step for when the dialog's loop waits next; steps run 100 ms apart.
    void Then(std::function<void()> step)
    {
        next_ms_ += 100;
        test_host_.At(next_ms_, std::move(step));
    }

    static RECT RectOf(WORD id)
    {
        RECT r{};
        GetWindowRect(GetDlgItem(Ears().dialog, id), &r);
        return r;
    }

    static void Click(POINT pt)
    {
        win16::host::InjectMouseMove(pt.x, pt.y);
        win16::host::InjectMouseButton(win16::host::MouseButton::Left, true);
        win16::host::InjectMouseButton(win16::host::MouseButton::Left, false);
    }

    static POINT CentreOf(WORD id)
    {
        const RECT r = RectOf(id);
        return POINT{static_cast<INT>((r.left + r.right) / 2), static_cast<INT>((r.top + r.bottom) / 2)};
    }

    tobr::testing::TestHost test_host_;
    uint32_t next_ms_ = 0;
};

TEST_F(ConfigureDialogClicksTest, ClicksGoThroughThePasswordGroupBoxToTheControlsInIt)
{
    HWND group = 0;
    bool button_enabled = false;
    HWND focus_after_frame = 0;
    HWND focus_before_frame = 0;
    POINT frame{};  // in the dialog's client coordinates
    Then([&] {
        for (const auto& control : win16::user::testing::ControlsOf(Ears().dialog))
            if (control.text == "Kennworteinstellungen")
                group = control.hwnd;
        Click(CentreOf(IDC_PASSWORDPROTECTED));
    });
    Then([&] {
        button_enabled = IsWindowEnabled(GetDlgItem(Ears().dialog, IDC_SETPASSWORD)) != FALSE;
        Click(CentreOf(IDC_SETPASSWORD));
    });
    Then([&] {
        // The group box's left edge, half-way down: on no other control.
        RECT r;
        GetWindowRect(group, &r);
        const POINT pt{r.left, static_cast<INT>((r.top + r.bottom) / 2)};
        frame = pt;
        ScreenToClient(Ears().dialog, &frame);
        focus_before_frame = GetFocus();
        Click(pt);
    });
    Then([&] {
        focus_after_frame = GetFocus();
        EndDialog(Ears().dialog, IDCANCEL);
    });
    Then([] {});
    DialogBox(started_.instance, MAKEINTRESOURCE(IDD_CONFIGURE), 0, ListeningProc);
    ASSERT_FALSE(win16::host::EndOfRun().has_value()) << "the dialog did not end";

    ASSERT_NE(group, 0);
    EXPECT_EQ(Ears().commands, (std::vector<std::pair<WORD, WORD>>{{IDC_PASSWORDPROTECTED, BN_CLICKED},
                                                                    {IDC_SETPASSWORD, BN_CLICKED}}));
    EXPECT_TRUE(button_enabled);
    EXPECT_TRUE(g_saver.fPasswordProtected);
    // The frame's click is the dialog's own, and leaves the focus where it was.
    ASSERT_EQ(Ears().presses.size(), 1u);
    EXPECT_EQ(Ears().presses[0].x, frame.x);
    EXPECT_EQ(Ears().presses[0].y, frame.y);
    EXPECT_EQ(focus_after_frame, focus_before_frame);
}

}  // namespace
