/*
 * Checks what a modal dialog does to the world around it: its owner, the screen beneath, message
 * hooks, the system menu, activation and moving. ModalTest adds a visible owner window to the
 * fixture, and tests pass it to Run and act through queued steps while the dialog's loop is
 * running. Window procedures and hooks are plain functions without a pointer to the test, so they
 * report through g_owner and g_hooks. These outlive a test and have to be reset before use: SetUp
 * does it for g_owner, and the hook tests do it for g_hooks.
 */
#include <algorithm>

#include "dialog_fixture.h"
#include "win16/host/wm_input.h"
#include "win16/gdi/screen.h"
#include "win16/user/save_bits.h"
#include "win16/user/user_testing.h"

namespace dialogs_test {
namespace {

using win16::user::testing::DialogControl;
using win16::user::testing::InnermostDialog;

// An owner window that counts its timer messages.
struct OwnerLog {
    int timer_messages = 0;
};
OwnerLog g_owner;

// Timer messages are counted and still passed on, so the owner behaves like a plain window.
LRESULT OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_TIMER)
        ++g_owner.timer_messages;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class ModalTest : public DialogTest {
protected:
    // The base SetUp has to come first, since the window class and the owner are both made with
    // instance_.
    void SetUp() override
    {
        DialogTest::SetUp();
        g_owner = OwnerLog{};
        WNDCLASS wc{};
        wc.lpfnWndProc = OwnerProc;
        wc.hInstance = instance_;
        // A system colour given as a class brush is its index plus one, so that index 0 is not
        // mistaken for no brush.
        wc.hbrBackground = static_cast<HBRUSH>(COLOR_BACKGROUND + 1);
        wc.lpszClassName = "Owner";
        ASSERT_NE(RegisterClass(&wc), 0);
        // The size matters to the tests: the owner has to reach well beyond the dialog, so that a
        // click at (600, 460) hits the owner alone.
        owner_ = CreateWindowEx(0, "Owner", "Besitzer", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, 0, 0, instance_, nullptr);
        ASSERT_NE(owner_, 0);
    }

    // The offsets lead from the window's corner into the box at the left end of the caption. A
    // dialog must be open, so use it as a step.
    static void ClickSystemMenuBox()
    {
        RECT r;
        GetWindowRect(InnermostDialog(), &r);
        Click(r.left + 10, r.top + 12);
    }

    HWND owner_ = 0;
};

TEST_F(ModalTest, TheOwnerIsDisabledWhileTheDialogRunsAndItsTimerKeepsArriving)
{
    // Steps are 100 ms apart, so a timer of 55 ms comes due at least once between the first step
    // and the second.
    ASSERT_EQ(SetTimer(owner_, 7, 55, nullptr), 7);
    bool enabled_during = true;
    int timers_before = 0;
    Then([&] { timers_before = g_owner.timer_messages; });
    Then([&] {
        enabled_during = IsWindowEnabled(owner_) != 0;
        Press(VK_ESCAPE, 0x1B);
    });
    EXPECT_EQ(Run(kTestDialog, owner_), IDCANCEL);
    EXPECT_FALSE(enabled_during);
    EXPECT_GT(g_owner.timer_messages, timers_before) << "timers of other windows go on behind the dialog";
    EXPECT_TRUE(IsWindowEnabled(owner_));
    EXPECT_EQ(GetActiveWindow(), owner_) << "the owner is active again";
}

TEST_F(ModalTest, ClicksOnTheDisabledOwnerDoNotReachIt)
{
    int owner_clicks = 0;
    // The owner's procedure is the plain one; count what its queue hands it through the dialog's loop.
    Log().answer = [&](HWND, UINT, WPARAM, LPARAM) { return FALSE; };
    Then([] { Click(600, 460); });
    Then([&] {
        // This is the number of messages still queued one step after the click; a click held back
        // for the disabled owner would show up here.
        owner_clicks = static_cast<int>(win16::user::testing::QueuedMessageCount());
        Press(VK_ESCAPE, 0x1B);
    });
    EXPECT_EQ(Run(kTestDialog, owner_), IDCANCEL);
    EXPECT_EQ(owner_clicks, 0);
}

TEST_F(ModalTest, NothingIsLeftBehindWhenADialogCloses)
{
    // A first run, so that anything made once for the platform's lifetime (stock objects, icons,
    // cached fonts) exists before counting.
    Then([] { Press(VK_ESCAPE, 0x1B); });
    ASSERT_EQ(Run(kTestDialog, owner_), IDCANCEL);
    // The baselines are taken with the owner alive, so the comparison after the second run covers
    // just what that dialog added.
    const size_t windows = win16::user::testing::LiveWindowCount();
    const size_t dcs = win16::gdi::LiveDCCount();
    const size_t objects = win16::gdi::LiveObjectCount();
    const size_t timers = win16::user::testing::LiveTimerCount();

    size_t saved_while_up = 0;
    Then([&] {
        saved_while_up = win16::user::SavedBitsCount();
        ClickControl(kCheck);
    });
    // Tab goes from the check box to the name edit, so the letters give that edit text to be freed
    // with it.
    Then([] {
        Press(VK_TAB, '\t');
        Type("abc");
    });
    // Asking for the system menu with FALSE makes a private copy for the dialog, which
    // LiveMenuCount must no longer show after the close.
    Then([] { EnableMenuItem(GetSystemMenu(InnermostDialog(), FALSE), SC_CLOSE, MF_GRAYED); });
    Then([] { Press(VK_RETURN, '\r'); });
    ASSERT_EQ(Run(kTestDialog, owner_), IDOK);
    EXPECT_EQ(win16::user::testing::LiveWindowCount(), windows);
    EXPECT_EQ(win16::gdi::LiveDCCount(), dcs);
    EXPECT_EQ(win16::gdi::LiveObjectCount(), objects);
    EXPECT_EQ(win16::user::testing::LiveTimerCount(), timers);
    EXPECT_EQ(win16::user::testing::LiveDialogCount(), 0u);
    EXPECT_EQ(win16::user::testing::LiveMenuCount(), 0u);
    // The screen kept under the dialog while it was up is given back with it.
    EXPECT_EQ(saved_while_up, 1u);
    EXPECT_EQ(win16::user::SavedBitsCount(), 0u);
}

TEST_F(ModalTest, TheScreenUnderTheDialogComesBackWhenItCloses)
{
    // The owner is painted before the screen is kept; a paint still pending would change the
    // pixels later and spoil the comparison.
    UpdateWindow(owner_);
    const win16::Surface before = win16::gdi::Screen();
    bool covered = false;
    Then([&] {
        // Without this check the test would also pass if the dialog had drawn nothing.
        covered = win16::gdi::Screen().pixels != before.pixels;
        Press(VK_ESCAPE, 0x1B);
    });
    EXPECT_EQ(Run(kTestDialog, owner_), IDCANCEL);
    EXPECT_TRUE(covered);
    // Comparing inside EXPECT_TRUE keeps a failure from printing both whole screens.
    EXPECT_TRUE(win16::gdi::Screen().pixels == before.pixels);
}

// Both edits are 80 by 12 units with a border, so their rectangles can be compared pixel by pixel.
// "geheim" has six letters, hence six asterisks in the other edit.
TEST_F(ModalTest, APasswordEditShowsMasksWhileItsTextIsTheTyped)
{
    // The second edit holds the masks as its plain text: both must look the same on the screen.
    std::vector<COLORREF> typed_pixels;
    std::vector<COLORREF> masked_pixels;
    auto pixels_of = [](HWND control) {
        RECT r;
        GetWindowRect(control, &r);
        std::vector<COLORREF> out;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                out.push_back(win16::gdi::Screen().At(x, y));
        return out;
    };
    char secret[32] = {};
    Then([] { ClickControl(kSecret); });
    Then([] { Type("geheim"); });
    Then([] {
        SetDlgItemText(InnermostDialog(), kName, "******");
        // The focus moves to OK so that neither edit shows a caret or a selection, which would
        // make them differ.
        SetFocus(GetDlgItem(InnermostDialog(), IDOK));
    });
    Then([&] {
        const HWND dialog = InnermostDialog();
        typed_pixels = pixels_of(GetDlgItem(dialog, kSecret));
        masked_pixels = pixels_of(GetDlgItem(dialog, kName));
        GetDlgItemText(dialog, kSecret, secret, sizeof secret);
        Press(VK_ESCAPE, 0x1B);
    });
    EXPECT_EQ(Run(kTestDialog, owner_), IDCANCEL);
    EXPECT_STREQ(secret, "geheim");
    // Two empty lists would compare equal, so an empty rectangle has to fail first.
    ASSERT_FALSE(typed_pixels.empty());
    EXPECT_TRUE(typed_pixels == masked_pixels) << "the password edit shows something else than six masks";
}

// The button paints before its dialog does, and the dialog's later background must leave the
// button's area alone. The face here is white, as the procedure names no brush, so a covered
// button would lose its grey.
TEST_F(ModalTest, AControlThatPaintedFirstIsNotCoveredByTheFace)
{
    size_t grey = 0;
    size_t total = 0;
    Then([] {
        const HWND dialog = InnermostDialog();
        InvalidateRect(dialog, nullptr, TRUE);
        UpdateWindow(GetDlgItem(dialog, IDCANCEL));
        UpdateWindow(dialog);
    });
    Then([&] {
        RECT r;
        GetWindowRect(GetDlgItem(InnermostDialog(), IDCANCEL), &r);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x, ++total)
                grey += win16::gdi::Screen().At(x, y) == GetSysColor(COLOR_BTNFACE) ? 1 : 0;
        Press(VK_ESCAPE, 0x1B);
    });
    EXPECT_EQ(Run(kTestDialog, owner_), IDCANCEL);
    // More than half of the pixels must be grey: of 1000 at least 501. The remainder allows for
    // the text and the edges.
    EXPECT_GT(grey * 2, total) << "the button's face is mostly gone";
}

// The message-filter hook sees every message of the dialog and message box loops with their codes.
struct HookLog {
    std::vector<std::pair<INT, UINT>> calls;  // (code, message)
    // The hook that was installed before; DefHookProc needs its address to pass a call on.
    HOOKPROC next = nullptr;
};
HookLog g_hooks;

DWORD RecordingHook(INT code, WPARAM wParam, LPMSG msg)
{
    // A negative code is not for this hook to act on, so it is handed on without being recorded.
    if (code >= 0 && msg != nullptr)
        g_hooks.calls.emplace_back(code, msg->message);
    return DefHookProc(code, wParam, msg, &g_hooks.next);
}

bool Saw(INT code, UINT message)
{
    return std::find(g_hooks.calls.begin(), g_hooks.calls.end(), std::pair<INT, UINT>(code, message)) !=
           g_hooks.calls.end();
}

// F1 reaches the dialog's loop. Alt+P then sends the check box's command, whose handler opens the
// message box, so F2 and Enter are played inside that nested loop and are seen with the other
// code. Enter closes the box with IDOK, and Escape is left for the dialog.
TEST_F(ModalTest, TheHookSeesDialogMessagesWithCodeZeroAndMessageBoxMessagesWithItsCode)
{
    // Reset before installing, because the reset also clears next, which the following line fills.
    g_hooks = HookLog{};
    g_hooks.next = SetWindowsHook(WH_MSGFILTER, RecordingHook);
    INT box_result = 0;
    Log().answer = [&](HWND hDlg, UINT msg, WPARAM wParam, LPARAM) {
        if (msg == WM_COMMAND && wParam == kCheck) {
            box_result = MessageBox(hDlg, "Text", nullptr, MB_OK | MB_ICONHAND);
            return TRUE;
        }
        return FALSE;
    };
    Then([] { Press(VK_F1); });
    Then([] { PressWith(VK_MENU, 'P', 'p'); });  // the check box's mnemonic opens the message box
    Then([] { Press(VK_F2); });
    Then([] { Press(VK_RETURN, '\r'); });  // ends the message box
    Then([] { Press(VK_ESCAPE, 0x1B); });
    EXPECT_EQ(Run(kTestDialog, owner_), IDCANCEL);
    UnhookWindowsHook(WH_MSGFILTER, RecordingHook);
    EXPECT_EQ(box_result, IDOK);
    EXPECT_TRUE(Saw(MSGF_DIALOGBOX, WM_KEYDOWN));
    EXPECT_TRUE(Saw(MSGF_MESSAGEBOX, WM_KEYDOWN));
    for (const auto& [code, message] : g_hooks.calls)
        EXPECT_TRUE(code == MSGF_DIALOGBOX || code == MSGF_MESSAGEBOX) << code;
}

// A non-zero result from the hook tells the loop to drop the message. Had Enter come through, OK
// would have been pressed and the run would have ended with IDOK.
TEST_F(ModalTest, AConsumedMessageNeverReachesTheDialog)
{
    g_hooks = HookLog{};
    // The lambda captures nothing, since it has to convert to a plain function pointer; it reaches
    // next through the global.
    g_hooks.next = SetWindowsHook(WH_MSGFILTER, [](INT code, WPARAM wParam, LPMSG msg) -> DWORD {
        if (code == MSGF_DIALOGBOX && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN)
            return 1;
        return DefHookProc(code, wParam, msg, &g_hooks.next);
    });
    Then([] { Press(VK_RETURN, '\r'); });
    Then([] { Press(VK_ESCAPE, 0x1B); });
    EXPECT_EQ(Run(kTestDialog, owner_), IDCANCEL);
    EXPECT_EQ(Log().commands.size(), 1u) << "Enter was taken by the hook";
}

// Three ways of closing are tried in one run: the system command, Alt+F4 and a posted WM_CLOSE.
// Enabled, they give one IDCANCEL each, so 3; greyed, none gets through, so 0.
TEST_F(ModalTest, CloseFromTheSystemMenuCancelsUnlessItIsGreyed)
{
    struct Case {
        bool greyed;
        int cancels;
    };
    const Case cases[] = {{false, 3}, {true, 0}};
    ForEachRow(cases, [&](const Case& c) {
        int cancels = 0;
        Log().answer = [&](HWND hDlg, UINT msg, WPARAM wParam, LPARAM) {
            if (msg == WM_INITDIALOG && c.greyed)
                EnableMenuItem(GetSystemMenu(hDlg, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
            if (msg == WM_COMMAND && wParam == IDCANCEL) {
                ++cancels;
                // TRUE keeps TestDialogProc from ending the dialog at the first cancel, so the
                // other two ways can still be tried.
                return TRUE;
            }
            return FALSE;
        };
        Then([] { SendMessage(InnermostDialog(), WM_SYSCOMMAND, SC_CLOSE, 0); });
        Then([] { PressWith(VK_MENU, VK_F4); });
        Then([] { PostMessage(InnermostDialog(), WM_CLOSE, 0, 0); });
        // No button has the id 99, so this result shows that the dialog was ended here and not by
        // one of the closes.
        Then([] { EndDialog(InnermostDialog(), 99); });
        Then([] {});
        EXPECT_EQ(Run(kTestDialog, owner_), 99) << "greyed " << c.greyed;
        EXPECT_EQ(cancels, c.cancels) << "greyed " << c.greyed;
    });
}

// FALSE hands out a copy belonging to the window, and changes to it last until TRUE throws it away
// or the window is destroyed. A handle to a discarded copy then reports -1 from GetMenuState.
TEST_F(ModalTest, GetSystemMenuGivesTheWindowsCopyAndTrueRestoresTheStandardMenu)
{
    HMENU copy = GetSystemMenu(owner_, FALSE);
    ASSERT_NE(copy, 0);
    EXPECT_EQ(GetSystemMenu(owner_, FALSE), copy) << "the same copy while it lives";
    EXPECT_EQ(GetMenuState(copy, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(MF_ENABLED));
    // The result is the item's state before the change, so a first greying gives MF_ENABLED.
    EXPECT_EQ(EnableMenuItem(copy, SC_CLOSE, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(GetMenuState(copy, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(MF_DISABLED | MF_GRAYED));
    EXPECT_EQ(EnableMenuItem(copy, 0x1234, MF_BYCOMMAND | MF_GRAYED), -1) << "no such item";

    EXPECT_EQ(GetSystemMenu(owner_, TRUE), 0);
    // The old handle is checked before a new copy is made, as the new menu could be given the same
    // handle value.
    EXPECT_EQ(GetMenuState(copy, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(-1)) << "the copy is gone";
    const HMENU fresh = GetSystemMenu(owner_, FALSE);
    EXPECT_EQ(GetMenuState(fresh, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(MF_ENABLED));
    EXPECT_EQ(GetSystemMenu(0x7777, FALSE), 0);
    DestroyWindow(owner_);
    EXPECT_EQ(GetMenuState(fresh, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(-1)) << "gone with its window";
}

TEST_F(ModalTest, TheSystemMenuDropsDownFromItsBoxAndAGreyedCloseDoesNothing)
{
    Log().answer = [&](HWND hDlg, UINT msg, WPARAM, LPARAM) {
        if (msg == WM_INITDIALOG)
            EnableMenuItem(GetSystemMenu(hDlg, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        return FALSE;
    };
    HWND drop_down = 0;
    bool still_up = false;
    auto click_close_item = [] {
        // The item has a rectangle only while the menu is down, so an empty one means that the
        // menu did not open.
        const RECT r = win16::user::testing::SystemMenuItem(SC_CLOSE);
        ASSERT_FALSE(IsRectEmpty(&r));
        Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    };
    Then(ClickSystemMenuBox);
    Then([&] {
        drop_down = win16::user::testing::SystemMenuDropDown();
        click_close_item();
    });
    Then([&] {
        still_up = win16::user::testing::SystemMenuDropDown() != 0;
        Press(VK_ESCAPE, 0x1B);  // closes the menu
    });
    // The first Escape was used up by the menu, so the dialog needs its own. The single logged
    // command is this cancel; the click on the greyed item added none.
    Then([] { Press(VK_ESCAPE, 0x1B); });  // cancels the dialog
    EXPECT_EQ(Run(kTestDialog, owner_), IDCANCEL);
    EXPECT_NE(drop_down, 0);
    EXPECT_TRUE(still_up) << "a greyed item is not chosen";
    EXPECT_EQ(Log().commands.size(), 1u);
}

// No Escape is queued, so the run can end only through the menu's close item; if that failed, Run
// would give -2.
TEST_F(ModalTest, AltSpaceOpensTheSystemMenuAndItsCloseCancels)
{
    HWND drop_down = 0;
    Then([] { PressWith(VK_MENU, VK_SPACE, ' '); });
    Then([&] {
        drop_down = win16::user::testing::SystemMenuDropDown();
        Press('S', 's');  // "&Schließen"
    });
    EXPECT_EQ(Run(kTestDialog, owner_), IDCANCEL);
    EXPECT_NE(drop_down, 0);
    EXPECT_EQ(win16::user::testing::SystemMenuDropDown(), 0);
}

TEST_F(ModalTest, TheSystemMenuEndsWhenTheDesktopTakesItsPopupDown)
{
    HWND drop_down = 0;
    bool dismissed = false;
    bool dialog_refused = true;
    Then(ClickSystemMenuBox);
    Then([&] {
        drop_down = win16::user::testing::SystemMenuDropDown();
        // The dialog is tried first, while the menu is still down, because the call on the
        // drop-down ends it.
        dialog_refused = !win16::host::PopupDismissed(InnermostDialog());
        dismissed = win16::host::PopupDismissed(drop_down);
    });
    // Were the menu still open, this Escape would close just the menu and the run would end with
    // -2.
    Then([] { Press(VK_ESCAPE, 0x1B); });  // reaches the dialog, as the menu is gone
    EXPECT_EQ(Run(kTestDialog, owner_), IDCANCEL);
    EXPECT_NE(drop_down, 0);
    EXPECT_TRUE(dialog_refused) << "a window that holds no pointer has no popup to end";
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(win16::user::testing::SystemMenuDropDown(), 0);
}

// For WM_CTLCOLOR the high word of lParam tells what is about to be painted, and the procedure
// answers with a brush. The row without a brush stands between two with one, so a brush kept from
// the row before would show up as the wrong colour.
TEST_F(ModalTest, TheFaceIsPaintedWithTheProceduresBrushOrTheWindowColour)
{
    struct Case {
        int stock_brush;  // -1: the procedure leaves the colour to the platform
        COLORREF face;
    };
    const Case cases[] = {{DKGRAY_BRUSH, RGB(64, 64, 64)}, {-1, RGB(255, 255, 255)}, {LTGRAY_BRUSH, RGB(192, 192, 192)}};
    ForEachRow(cases, [&](const Case& c) {
        Log().answer = [&](HWND, UINT msg, WPARAM, LPARAM lParam) -> BOOL {
            if (msg == WM_CTLCOLOR && HIWORD(lParam) == CTLCOLOR_DLG && c.stock_brush >= 0)
                return static_cast<BOOL>(GetStockObject(c.stock_brush));
            return FALSE;
        };
        // A start value that matches no row, so the test fails if the step never reads the pixel.
        COLORREF face = 0x01020304;
        Then([&] {
            // Two pixels into the client area is clear of the controls, which begin 8 units in.
            POINT pt{2, 2};
            ClientToScreen(InnermostDialog(), &pt);
            face = win16::gdi::Screen().At(pt.x, pt.y);
            Press(VK_ESCAPE, 0x1B);
        });
        EXPECT_EQ(Run(kTestDialog, owner_), IDCANCEL);
        EXPECT_EQ(face, c.face) << "brush " << c.stock_brush;
    });
}

// Answering WM_NCACTIVATE with TRUE when wParam is 0 claims the message, and the dialog then
// refuses to give up the activation. With holds FALSE the other window becomes active as usual.
TEST_F(ModalTest, ADialogThatHoldsOnToTheActivationStaysActive)
{
    const BOOL holding[] = {TRUE, FALSE};
    ForEachRow(holding, [&](const BOOL holds) {
        Log().answer = [&](HWND, UINT msg, WPARAM wParam, LPARAM) -> BOOL {
            return msg == WM_NCACTIVATE && wParam == 0 && holds;
        };
        HWND active = 0;
        HWND other = 0;
        Then([&] {
            other = CreateWindowEx(0, "Owner", "Andere", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, 0, 0, instance_, nullptr);
            SetActiveWindow(other);
            active = GetActiveWindow();
            // In the row where the activation was lost, the dialog needs it back for Escape to
            // reach it.
            SetActiveWindow(InnermostDialog());
            Press(VK_ESCAPE, 0x1B);
        });
        EXPECT_EQ(Run(kTestDialog, owner_), IDCANCEL);
        EXPECT_EQ(active == other, !holds) << "holds " << holds;
    });
}

// From the name edit the stops are secret, bar, OK, Cancel, check box and name again. Typing left
// the caret behind the text, so a selection from 0 to 3 must come from Tab.
TEST_F(ModalTest, TabSelectsAllTextOfTheEditItComesTo)
{
    LRESULT selection = 0;
    Then([] { ClickControl(kName); });
    Then([] { Type("abc"); });
    for (int i = 0; i < 6; ++i)
        Then([] { Press(VK_TAB, '\t'); });  // round the six tab stops, back to the edit
    Then([&] {
        selection = SendMessage(GetDlgItem(InnermostDialog(), kName), EM_GETSEL, 0, 0);
        Press(VK_ESCAPE, 0x1B);
    });
    EXPECT_EQ(Run(kTestDialog, owner_), IDCANCEL);
    EXPECT_EQ(selection, MAKELONG(0, 3));
}

// Two presses of Right and one of Down make 16 and 8, so an arrow moves the dialog by 8 pixels.
// Enter keeps the new place and Escape puts the old one back.
TEST_F(ModalTest, MoveFromTheSystemMenuTakesArrowsUntilEnterOrEscape)
{
    struct Case {
        WORD last_key;
        int dx;
        int dy;
    };
    const Case cases[] = {{VK_RETURN, 16, 8}, {VK_ESCAPE, 0, 0}};
    ForEachRow(cases, [&](const Case& c) {
        RECT before{};
        RECT after{};
        Then([&] {
            GetWindowRect(InnermostDialog(), &before);
            PressWith(VK_MENU, VK_SPACE, ' ');
        });
        Then([] { Press('V', 'v'); });  // "&Verschieben"
        Then([] {
            Press(VK_RIGHT);
            Press(VK_RIGHT);
            Press(VK_DOWN);
        });
        // In the Escape row this key ends just the move; the dialog stays open for the step that
        // measures it and then cancels.
        Then([&] { Press(c.last_key); });
        Then([&] {
            GetWindowRect(InnermostDialog(), &after);
            Press(VK_ESCAPE, 0x1B);
        });
        EXPECT_EQ(Run(kTestDialog, owner_), IDCANCEL);
        EXPECT_EQ(after.left - before.left, c.dx) << "last key " << c.last_key;
        EXPECT_EQ(after.top - before.top, c.dy) << "last key " << c.last_key;
    });
}

TEST_F(ModalTest, DraggingTheCaptionMovesTheDialog)
{
    RECT before{};
    RECT after{};
    Then([&] {
        GetWindowRect(InnermostDialog(), &before);
        // The middle of the caption is well away from the system menu box at its left end, where a
        // press would open the menu instead of starting a drag.
        win16::host::InjectMouseMove((before.left + before.right) / 2, before.top + 12);
        win16::host::InjectMouseButton(win16::host::MouseButton::Left, true);
    });
    Then([&] { win16::host::InjectMouseMove((before.left + before.right) / 2 + 30, before.top + 12 + 20); });
    Then([&] {
        win16::host::InjectMouseButton(win16::host::MouseButton::Left, false);
        GetWindowRect(InnermostDialog(), &after);
        Press(VK_ESCAPE, 0x1B);
    });
    EXPECT_EQ(Run(kTestDialog, owner_), IDCANCEL);
    // The two distances differ, so a mix-up of the axes would be noticed.
    EXPECT_EQ(after.left - before.left, 30);
    EXPECT_EQ(after.top - before.top, 20);
}

}  // namespace
}  // namespace dialogs_test
