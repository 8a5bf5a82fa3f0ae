// A window manager's moves, closes and focus changes on the platform's top-level windows.
#include "user_fixture.h"
#include "win16/host/wm_input.h"

namespace {

using namespace win16::host;
using WmInputTest = UserTest;

TEST_F(WmInputTest, AMoveByTheManagerIsTheWindowsNewPlace)
{
    const HWND dialog = Popup({10, 20, 110, 80});
    const HWND control = Child(dialog, 1, {5, 5, 20, 20});
    ClearLog();
    // The manager gives only a position; the size has to stay 110 - 10 = 100 by 80 - 20 = 60.
    EXPECT_TRUE(WindowMovedByManager(dialog, 150, 90));
    RECT r;
    GetWindowRect(dialog, &r);
    EXPECT_EQ(r.left, 150);
    EXPECT_EQ(r.top, 90);
    EXPECT_EQ(r.right - r.left, 100);
    EXPECT_EQ(r.bottom - r.top, 60);
    const std::vector<UINT> told = MessagesOf(dialog);
    EXPECT_NE(std::find(told.begin(), told.end(), WM_MOVE), told.end());

    ClearLog();
    EXPECT_FALSE(WindowMovedByManager(dialog, 150, 90)) << "already there";
    EXPECT_FALSE(WindowMovedByManager(control, 0, 0)) << "a child is not the manager's";
    EXPECT_FALSE(WindowMovedByManager(0x7171, 0, 0));
    // A refused move sends nothing, neither to the dialog nor to its child.
    EXPECT_TRUE(TheRecorder().log.empty());
}

TEST_F(WmInputTest, CloseIsTheSystemMenusCloseUnlessAModalDialogHoldsTheWindow)
{
    const HWND settings = Popup({10, 10, 200, 150});
    ClearLog();
    EXPECT_TRUE(CloseRequested(settings));
    // The close is posted, not carried out in the call, so the window goes only when the queue is
    // pumped.
    const std::vector<MSG> posted = Pump();
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted[0].hwnd, settings);
    EXPECT_EQ(posted[0].message, WM_SYSCOMMAND);
    EXPECT_EQ(posted[0].wParam, SC_CLOSE);
    EXPECT_FALSE(IsWindow(settings)) << "closed by the default WM_CLOSE";

    const HWND owner = Popup({10, 10, 200, 150});
    const HWND password = Popup({40, 40, 150, 120}, WS_VISIBLE, 0, owner);
    // A modal dialog disables its owner. Here that is done by hand, and it is what separates this
    // case from the first one, where the same request closes the window.
    EnableWindow(owner, FALSE);
    SetActiveWindow(password);
    ClearLog();
    EXPECT_TRUE(CloseRequested(owner)) << "the dialog comes forward";
    for (const MSG& msg : Pump())
        EXPECT_NE(msg.message, WM_SYSCOMMAND) << "nothing closes";
    EXPECT_EQ(GetActiveWindow(), password);
    EXPECT_TRUE(IsWindow(owner));
}

TEST_F(WmInputTest, FocusActivatesTheWindowOrTheModalDialogThatHoldsIt)
{
    const HWND settings = Popup({10, 10, 200, 150});
    const HWND other = Popup({220, 10, 300, 100});
    ASSERT_EQ(GetActiveWindow(), other);
    ClearLog();
    // The return value is the window that got the activation, which need not be the one asked for,
    // as the cases below show.
    EXPECT_EQ(FocusArrived(settings), settings);
    EXPECT_EQ(GetActiveWindow(), settings);
    EXPECT_EQ(GetFocus(), settings);

    EXPECT_TRUE(FocusLeft());
    EXPECT_EQ(GetActiveWindow(), 0);
    EXPECT_EQ(GetFocus(), 0);
    const std::vector<UINT> told = MessagesOf(settings);
    EXPECT_NE(std::find(told.begin(), told.end(), WM_ACTIVATEAPP), told.end());
    EXPECT_FALSE(FocusLeft()) << "nothing was active";

    // A modal dialog over the settings, and a message box over the dialog: focus given to the
    // settings goes to the box, the one window that takes input.
    const HWND password = Popup({40, 40, 150, 120}, WS_VISIBLE, 0, settings);
    const HWND box = Popup({60, 60, 130, 100}, WS_VISIBLE, 0, password);
    // Both lower windows are disabled, so the search has to go from settings through password to
    // box; stopping at the first owned popup would give a window that takes no input.
    EnableWindow(settings, FALSE);
    EnableWindow(password, FALSE);
    // The box became active when it was created. Taking the focus away first makes the next checks
    // depend on what FocusArrived does.
    FocusLeft();
    EXPECT_EQ(FocusArrived(settings), box);
    EXPECT_EQ(GetActiveWindow(), box);
    EXPECT_EQ(FocusArrived(password), box);
    // Enabled before the box is destroyed, so that an enabled window is there to take over.
    // Settings stays disabled, and focus given to it now ends at password.
    EnableWindow(password, TRUE);
    DestroyWindow(box);
    FocusLeft();
    EXPECT_EQ(FocusArrived(settings), password);
}

}  // namespace
