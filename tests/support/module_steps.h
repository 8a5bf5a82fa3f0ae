#pragma once
// The module on a test host: steps queued for when the module's message loop waits next, and the
// input a user would give in them. The clock moves only through the loop's waits, so a step sees
// the dialogs exactly as the user would at that moment.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "support/input_steps.h"
#include "support/module_fixture.h"
#include "support/test_host.h"
#include "win16/host/headless/key_names.h"
#include "win16/user/dialogs/dialog_testing.h"
#include "win16/host/input.h"
#include "win16/host/run_end.h"

class ModuleStepsTest : public ModuleTest, public InputSteps {
protected:
    static constexpr int kRunEnded = tobr::testing::TestHost::kRunEndedStatus;

    void SetUp() override
    {
        ModuleTest::SetUp();
        steps_ = std::make_unique<tobr::testing::TestHost>();
        next_ms_ = 0;
    }

    void TearDown() override
    {
        steps_.reset();
        ModuleTest::TearDown();
    }

    // Queues a step gap_ms after the previous one.
    void Then(std::function<void()> step, uint32_t gap_ms = 100)
    {
        next_ms_ += gap_ms;
        steps_->At(next_ms_, std::move(step));
    }

    // A run that still goes after its last step ends there, as the program ends a used-up script.
    void ThenEndTheRun(uint32_t gap_ms = 100)
    {
        Then([] { win16::host::EndRun({kRunEnded, "the steps are used up"}); }, gap_ms);
    }

    // The dialog's result; kRunEnded when the run ended with it still open.
    INT RunDialog(WORD id, DLGPROC proc, HWND owner = 0)
    {
        const INT result = DialogBox(g_saver.hMainInstance, MAKEINTRESOURCE(id), owner, proc);
        const auto& end = win16::host::EndOfRun();
        return end ? end->exit_status : result;
    }

    static void Enter() { Press(VK_RETURN, '\r'); }
    static void Escape() { Press(VK_ESCAPE, 0x1B); }

    static void Click(POINT pt)
    {
        win16::host::InjectMouseMove(pt.x, pt.y);
        win16::host::InjectMouseButton(win16::host::MouseButton::Left, true);
        win16::host::InjectMouseButton(win16::host::MouseButton::Left, false);
    }

    // A click on a control of the innermost dialog.
    static void ClickControl(int id)
    {
        const auto control = win16::user::testing::DialogControl(id);
        ASSERT_TRUE(control.has_value()) << "no control " << id;
        Click(CentreOf(control->hwnd));
    }

    // A click on the part of a control of the innermost dialog that a window opened over the middle
    // of the screen (the help viewer) leaves bare at its right.
    static void ClickControlRightOf(int id, HWND over)
    {
        RECT button, cover;
        GetWindowRect(Control(id).hwnd, &button);
        GetWindowRect(over, &cover);
        Click(POINT{static_cast<INT>((std::max(button.left, cover.right) + button.right) / 2),
                    static_cast<INT>((button.top + button.bottom) / 2)});
    }

    static win16::user::testing::ControlView Control(int id)
    {
        const auto control = win16::user::testing::DialogControl(id);
        EXPECT_TRUE(control.has_value()) << "no control " << id;
        return control.value_or(win16::user::testing::ControlView{});
    }

    // The icon a static control shows.
    static HICON IconOf(HWND control)
    {
        const HICON icon = (HICON)SendMessage(control, STM_SETICON, 0, 0L);
        SendMessage(control, STM_SETICON, icon, 0L);
        return icon;
    }

    static HWND Dialog() { return win16::user::testing::InnermostDialog(); }
    static size_t OpenDialogCount() { return win16::user::testing::OpenDialogs().size(); }

    std::unique_ptr<tobr::testing::TestHost> steps_;
    uint32_t next_ms_ = 0;
};
