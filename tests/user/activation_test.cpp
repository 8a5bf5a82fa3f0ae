/*
 * Pins down which window is active, which has the focus, and which messages tell the windows so
 * when either changes. The fixture's recorder logs the messages, and a test can set its reply hook
 * to answer one itself or act while it is being handled. Logs are cleared after the windows are
 * created, where creation messages would otherwise mix in.
 */
#include "user_fixture.h"

namespace {

using ActivationTest = UserTest;
using Seq = std::vector<std::pair<HWND, UINT>>;

TEST_F(ActivationTest, SwitchingSendsDeactivationThenActivation)
{
    const HWND a = Popup({0, 0, 10, 10});
    // Style 0 leaves out WS_VISIBLE, so creating b does not take the activation away from a.
    const HWND b = Popup({0, 0, 10, 10}, 0);
    ClearLog();
    EXPECT_EQ(SetActiveWindow(b), a);
    // Focus moves only after both windows have heard of the activation change.
    EXPECT_EQ(Sequence(), (Seq{{a, WM_NCACTIVATE}, {a, WM_ACTIVATE}, {b, WM_NCACTIVATE}, {b, WM_ACTIVATE},
                               {a, WM_KILLFOCUS}, {b, WM_SETFOCUS}}));
    const auto& log = TheRecorder().log;
    EXPECT_EQ(log[0].wParam, FALSE);
    EXPECT_EQ(log[1].wParam, WA_INACTIVE);
    // The low word of lParam names the other window of the switch: the one gaining activation
    // here, the one losing it in log[3].
    EXPECT_EQ(LOWORD(log[1].lParam), b);
    EXPECT_EQ(log[2].wParam, TRUE);
    EXPECT_EQ(log[3].wParam, WA_ACTIVE);
    EXPECT_EQ(LOWORD(log[3].lParam), a);
    EXPECT_EQ(GetActiveWindow(), b);
    EXPECT_EQ(GetFocus(), b);
}

TEST_F(ActivationTest, RefusedDeactivationKeepsTheWindowActive)
{
    const HWND saver = Popup({0, 0, 10, 10});
    const HWND other = Popup({0, 0, 10, 10}, 0);
    SetActiveWindow(saver);
    TheRecorder().reply = [saver](HWND hwnd, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        // Answering 0 to WM_NCACTIVATE with wParam FALSE refuses the deactivation, so the switch
        // stops after this one message.
        if (hwnd == saver && msg == WM_NCACTIVATE && wParam == FALSE)
            return 0;
        return std::nullopt;
    };
    ClearLog();
    EXPECT_EQ(SetActiveWindow(other), 0);
    EXPECT_EQ(Sequence(), (Seq{{saver, WM_NCACTIVATE}}));
    EXPECT_EQ(GetActiveWindow(), saver);
    // Focusing a window in another top-level window would need the same switch, so it is refused
    // too.
    EXPECT_EQ(SetFocus(other), 0);
    EXPECT_EQ(GetFocus(), saver);
}

TEST_F(ActivationTest, FocusInsideTheActivatedWindowStaysWhereItsActivateHandlerPutIt)
{
    const HWND dialog = Popup({0, 0, 100, 100}, 0);
    const HWND control = Child(dialog, 1, {0, 0, 10, 10});
    TheRecorder().reply = [dialog, control](HWND hwnd, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (hwnd == dialog && msg == WM_ACTIVATE && wParam != WA_INACTIVE)
            SetFocus(control);
        return std::nullopt;
    };
    ShowWindow(dialog, SW_SHOW);
    EXPECT_EQ(GetActiveWindow(), dialog);
    EXPECT_EQ(GetFocus(), control);
    const std::vector<UINT> got = MessagesOf(dialog);
    // The focus was already inside the dialog when its activation finished, so the dialog itself
    // is never given it.
    EXPECT_EQ(std::find(got.begin(), got.end(), WM_SETFOCUS), got.end());
}

TEST_F(ActivationTest, ActivateAppGoesToTheFirstWindowActivatedAndSetFocusReportsPrevious)
{
    const HWND a = Popup({0, 0, 10, 10}, 0);
    const HWND b = Popup({0, 0, 10, 10}, 0);
    ClearLog();
    SetActiveWindow(a);
    SetActiveWindow(b);
    std::vector<HWND> told;
    for (const Received& r : TheRecorder().log)
        if (r.message == WM_ACTIVATEAPP)
            told.push_back(r.hwnd);
    // Only the first switch brings the application from inactive to active; going from a to b
    // stays within it.
    EXPECT_EQ(told, (std::vector<HWND>{a}));
    // SetFocus on an inactive top-level window activates it as well, and returns the previous
    // focus holder, b.
    EXPECT_EQ(SetFocus(a), b);
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(SetFocus(0), a);
    EXPECT_EQ(GetFocus(), 0);
    EXPECT_EQ(SetFocus(0x7171), 0);
}

TEST_F(ActivationTest, HidingTheActiveWindowActivatesItsOwner)
{
    const HWND owner = Popup({0, 0, 10, 10});
    // Created after owner, so choosing simply the most recent other window would pick this one.
    const HWND unrelated = Popup({0, 0, 10, 10});
    const HWND popup = Popup({0, 0, 10, 10}, WS_VISIBLE, 0, owner);
    ASSERT_EQ(GetActiveWindow(), popup);
    (void)unrelated;
    ShowWindow(popup, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(GetFocus(), owner);
}

}  // namespace
