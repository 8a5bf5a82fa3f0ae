/*
 * Checks a window's life through what a program can see of it: return values, handles, geometry,
 * z-order and the messages its procedure hears. The fixture registers the recording class "Rec"
 * before each test, and Popup and Child make windows of it by default. Tests of message order
 * clear the log after the set-up, make a call and compare what the log then holds. Where windows
 * should be gone, the counts from win16::user::testing show whether windows, timers or queued
 * messages were left behind.
 */
#include "user_fixture.h"
#include "win16/user/far_pointer.h"
#include "win16/user/user_testing.h"

namespace {

using WindowLifecycleTest = UserTest;
using Seq = std::vector<std::pair<HWND, UINT>>;

TEST_F(WindowLifecycleTest, HiddenPopupGetsCreationMessagesOnly)
{
    const HWND hwnd = Popup({10, 10, 50, 50}, 0);
    ASSERT_NE(hwnd, 0);
    EXPECT_EQ(MessagesOf(hwnd), (std::vector<UINT>{WM_NCCREATE, WM_CREATE}));
    EXPECT_FALSE(IsWindowVisible(hwnd));
    EXPECT_EQ(GetActiveWindow(), 0);
}

TEST_F(WindowLifecycleTest, VisiblePopupIsShownAndActivated)
{
    const HWND hwnd = Popup({10, 10, 50, 50});
    ASSERT_NE(hwnd, 0);
    EXPECT_EQ(MessagesOf(hwnd), (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SHOWWINDOW, WM_ACTIVATEAPP,
                                                   WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS}));
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_EQ(GetActiveWindow(), hwnd);
    EXPECT_EQ(GetFocus(), hwnd);
}

TEST_F(WindowLifecycleTest, CreateStructTravelsAsTokenForTheSend)
{
    int marker = 7;
    const CREATESTRUCT* seen = nullptr;
    LPCSTR seen_name = nullptr;
    // lParam carries a token for the CREATESTRUCT, which FarPointerTo turns back into a pointer.
    // The fields are read here, while the message is being sent; afterwards seen is only compared
    // with null.
    TheRecorder().reply = [&](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (msg == WM_CREATE) {
            seen = win16::user::FarPointerTo<const CREATESTRUCT>(lParam);
            if (seen != nullptr)
                seen_name = seen->lpszName;
            EXPECT_EQ(seen->lpCreateParams, &marker);
            EXPECT_EQ(seen->cx, 30);
        }
        return std::nullopt;
    };
    const HWND hwnd = CreateWindowEx(0, "rec", "Titel", WS_POPUP, 1, 2, 30, 40, 0, 0, kInstance, &marker);
    ASSERT_NE(hwnd, 0);
    ASSERT_NE(seen, nullptr);
    EXPECT_STREQ(seen_name, "Titel");
    char text[16];
    EXPECT_EQ(GetWindowText(hwnd, text, sizeof text), 5);
    EXPECT_STREQ(text, "Titel");
}

TEST_F(WindowLifecycleTest, CreateAnsweredWithMinusOneDestroysTheWindow)
{
    TheRecorder().reply = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_CREATE)
            return -1;
        return std::nullopt;
    };
    EXPECT_EQ(Popup({0, 0, 10, 10}), 0);
    ASSERT_EQ(TheRecorder().log.size(), 4u);
    // Popup returned 0, so the handle has to come from the log. The popup asked to be visible, yet
    // no WM_SHOWWINDOW appears: the answer -1 stops creation before that.
    const HWND hwnd = TheRecorder().log.front().hwnd;
    EXPECT_EQ(MessagesOf(hwnd), (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(win16::user::testing::LiveWindowCount(), 0u);
}

TEST_F(WindowLifecycleTest, CreationFailsForUnknownClassOrParent)
{
    // In turn: a class nobody registered, "Rec" looked up for another instance than the one that
    // registered it, a child without a parent, and a child whose parent is no window.
    EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, 0, 0, kInstance, nullptr), 0);
    EXPECT_EQ(CreateWindowEx(0, "Rec", "", WS_POPUP, 0, 0, 1, 1, 0, 0, 0x0777, nullptr), 0);
    EXPECT_EQ(CreateWindowEx(0, "Rec", "", WS_CHILD, 0, 0, 1, 1, 0, 0, kInstance, nullptr), 0);
    EXPECT_EQ(CreateWindowEx(0, "Rec", "", WS_CHILD, 0, 0, 1, 1, 0x4321, 0, kInstance, nullptr), 0);
    EXPECT_EQ(win16::user::testing::LiveWindowCount(), 0u);
}

TEST_F(WindowLifecycleTest, DestroySendsDestroyToWindowThenChildrenAndFreesEverything)
{
    const HWND parent = Popup({0, 0, 100, 100});
    const HWND child = Child(parent, 5, {0, 0, 10, 10});
    const HWND grandchild = Child(child, 6, {0, 0, 5, 5});
    // Gives the tree one of each thing that must go with it: a timer, a waiting message, the
    // capture and the focus, all held below the window that is destroyed.
    SetTimer(child, 1, 100, nullptr);
    PostMessage(child, WM_USER, 0, 0);
    SetCapture(grandchild);
    SetFocus(grandchild);
    ClearLog();

    EXPECT_TRUE(DestroyWindow(parent));
    // Activation and focus are taken away while the windows still exist. WM_DESTROY then runs from
    // the parent down, and WM_NCDESTROY from the innermost child up, so the parent hears it last,
    // when its children are gone.
    const Seq expected{{parent, WM_NCACTIVATE},    {parent, WM_ACTIVATE},     {parent, WM_ACTIVATEAPP},
                       {grandchild, WM_KILLFOCUS}, {parent, WM_DESTROY},      {child, WM_DESTROY},
                       {grandchild, WM_DESTROY},   {grandchild, WM_NCDESTROY}, {child, WM_NCDESTROY},
                       {parent, WM_NCDESTROY}};
    EXPECT_EQ(Sequence(), expected);
    for (HWND hwnd : {parent, child, grandchild})
        EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(win16::user::testing::LiveWindowCount(), 0u);
    EXPECT_EQ(win16::user::testing::LiveTimerCount(), 0u);
    EXPECT_EQ(win16::user::testing::QueuedMessageCount(), 0u);
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(GetFocus(), 0);
    EXPECT_EQ(GetActiveWindow(), 0);
    EXPECT_FALSE(DestroyWindow(parent));
}

TEST_F(WindowLifecycleTest, DestroyedOwnerTakesItsPopupsFirstAndActivationFallsBack)
{
    const HWND other = Popup({0, 0, 50, 50});
    const HWND owner = Popup({10, 10, 60, 60});
    const HWND owned = Popup({20, 20, 40, 40}, WS_VISIBLE, 0, owner);
    ASSERT_EQ(GetActiveWindow(), owned);
    ClearLog();

    DestroyWindow(owner);
    const std::vector<UINT> owned_messages = MessagesOf(owned);
    ASSERT_FALSE(owned_messages.empty());
    EXPECT_EQ(owned_messages.back(), WM_NCDESTROY);
    // Positions in the one log are compared: the owned popup must have had its last message before
    // the owner hears WM_DESTROY.
    const auto& log = TheRecorder().log;
    const auto first_owner_destroy = std::find_if(log.begin(), log.end(), [&](const Received& r) {
        return r.hwnd == owner && r.message == WM_DESTROY;
    });
    const auto owned_gone = std::find_if(log.begin(), log.end(), [&](const Received& r) {
        return r.hwnd == owned && r.message == WM_NCDESTROY;
    });
    EXPECT_LT(owned_gone - log.begin(), first_owner_destroy - log.begin());
    EXPECT_EQ(GetActiveWindow(), other);
    EXPECT_EQ(GetFocus(), other);
}

TEST_F(WindowLifecycleTest, ParentWordAndGetParentByKindOfWindow)
{
    const HWND top = Popup({0, 0, 100, 100});
    const HWND child = Child(top, 77, {0, 0, 10, 10});
    const HWND owned = Popup({0, 0, 10, 10}, WS_VISIBLE, 0, child);  // the owner is the top-level window

    // The parent word holds the parent of a child and the owner of a popup; a popup without an
    // owner has 0.
    EXPECT_EQ(GetWindowWord(top, GWW_HWNDPARENT), 0);
    EXPECT_EQ(GetWindowWord(child, GWW_HWNDPARENT), top);
    EXPECT_EQ(GetWindowWord(owned, GWW_HWNDPARENT), top);
    EXPECT_EQ(GetParent(child), top);
    EXPECT_EQ(GetParent(owned), top);
    EXPECT_EQ(GetWindowWord(child, GWW_ID), 77);
    EXPECT_EQ(GetWindowWord(child, GWW_HINSTANCE), kInstance);
    EXPECT_TRUE(HIWORD(GetWindowLong(child, GWL_STYLE)) & 0x4000);
    EXPECT_EQ(GetWindowWord(0x5555, GWW_ID), 0);
}

TEST_F(WindowLifecycleTest, WindowExtraBytesAndProcedureTokens)
{
    // Six extra bytes leave room for a long at offsets 0 to 2 and a word at offsets 0 to 4.
    ASSERT_NE(RegisterRecorderClass("Extra", 0, 0, 0, 6), 0);
    const HWND hwnd = Popup({0, 0, 10, 10}, 0, 0, 0, "Extra");
    EXPECT_EQ(GetWindowLong(hwnd, 0), 0);
    EXPECT_EQ(SetWindowLong(hwnd, 0, 0x12345678), 0);
    // The low word lies first: 0x12345678 is 0x5678 at offset 0 and 0x1234 at offset 2.
    EXPECT_EQ(GetWindowWord(hwnd, 0), 0x5678);
    EXPECT_EQ(GetWindowWord(hwnd, 2), 0x1234);
    EXPECT_EQ(SetWindowWord(hwnd, 4, 0xBEEF), 0);
    EXPECT_EQ(GetWindowWord(hwnd, 4), 0xBEEF);
    EXPECT_EQ(GetWindowLong(hwnd, 4), 0);  // would reach past the six bytes
    EXPECT_EQ(SetWindowWord(hwnd, 5, 1), 0);

    const LONG proc = GetWindowLong(hwnd, GWL_WNDPROC);
    EXPECT_NE(proc, 0);
    EXPECT_EQ(SetWindowLong(hwnd, GWL_WNDPROC, 0x1234), 0);  // not a procedure's token
    // Returns proc as the previous value, which shows that the refused call left the procedure in
    // place.
    EXPECT_EQ(SetWindowLong(hwnd, GWL_WNDPROC, proc), proc);
}

// A subclass: the replacing procedure keeps what SetWindowLong returned and hands the messages it
// does not want on with CallWindowProc, as a Win16 program writes it.
LONG g_lPreviousProc = 0;

LRESULT SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_USER + 1)
        return 7;
    if (g_lPreviousProc == 0)  // a window of the subclass's own class
        return DefWindowProc(hwnd, msg, wParam, lParam);
    // The long is the token GetWindowLong and SetWindowLong deal in, not an address; the cast only
    // gives it the parameter's type, and CallWindowProc finds the procedure from the token.
    return CallWindowProc((WNDPROC)(uintptr_t)g_lPreviousProc, hwnd, msg, wParam, lParam);
}

TEST_F(WindowLifecycleTest, ASubclassHandsOnToTheProcedureItReplacedThroughCallWindowProc)
{
    // Must be 0 while the "Sub" window below is created, so that its messages go to DefWindowProc.
    g_lPreviousProc = 0;
    WNDCLASS wc{};
    wc.lpfnWndProc = SubclassProc;
    wc.hInstance = kInstance;
    wc.lpszClassName = "Sub";
    ASSERT_NE(RegisterClass(&wc), 0);
    // The subclass procedure's token, as a window of its class reports it.
    const LONG lSubclass = GetWindowLong(Popup({0, 0, 10, 10}, 0, 0, 0, "Sub"), GWL_WNDPROC);
    const HWND hwnd = Popup({0, 0, 10, 10}, 0);
    g_lPreviousProc = SetWindowLong(hwnd, GWL_WNDPROC, lSubclass);
    ASSERT_NE(g_lPreviousProc, 0);
    ClearLog();
    EXPECT_EQ(SendMessage(hwnd, WM_USER + 1, 0, 0), 7);
    SetWindowText(hwnd, "abc");
    EXPECT_EQ(MessagesOf(hwnd), (std::vector<UINT>{WM_SETTEXT}));  // only what the subclass passed on
    char szText[8];
    EXPECT_EQ(GetWindowText(hwnd, szText, sizeof szText), 3);
    EXPECT_STREQ(szText, "abc");
    // A procedure handed over as it is works as well; none at all answers 0.
    EXPECT_EQ(CallWindowProc(SubclassProc, hwnd, WM_USER + 1, 0, 0), 7);
    EXPECT_EQ(CallWindowProc(nullptr, hwnd, WM_USER + 1, 0, 0), 0);
}

TEST_F(WindowLifecycleTest, TextGoesThroughTheWindowProcedure)
{
    const HWND hwnd = Popup({0, 0, 10, 10}, 0);
    ClearLog();
    // Five one-byte characters; the literal is split because the e would be read as part of the
    // \xDF escape.
    SetWindowText(hwnd, "Gr\xFC\xDF" "e");
    // Room for three characters and the terminator. The text is cut to fit, while
    // GetWindowTextLength still reports the full 5.
    char buffer[4];
    EXPECT_EQ(GetWindowText(hwnd, buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "Gr\xFC");
    EXPECT_EQ(GetWindowTextLength(hwnd), 5);
    EXPECT_EQ(MessagesOf(hwnd), (std::vector<UINT>{WM_SETTEXT, WM_GETTEXT, WM_GETTEXTLENGTH}));

    // A procedure that keeps the text to itself.
    TheRecorder().reply = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_SETTEXT)
            return TRUE;
        return std::nullopt;
    };
    // The reply answers WM_SETTEXT itself, so DefWindowProc does not store the six letters and the
    // length stays 5.
    SetWindowText(hwnd, "anders");
    EXPECT_EQ(GetWindowTextLength(hwnd), 5);
}

TEST_F(WindowLifecycleTest, ClassesRegisterOncePerInstanceAndMatchWithoutCase)
{
    EXPECT_EQ(RegisterRecorderClass("REC"), 0);
    // Zeroed, so it has no procedure yet. The second try has one but an empty name; either lack is
    // enough to be refused.
    WNDCLASS bad{};
    bad.lpszClassName = "NoProc";
    bad.hInstance = kInstance;
    EXPECT_EQ(RegisterClass(&bad), 0);
    bad.lpfnWndProc = RecordingProc;
    bad.lpszClassName = "";
    EXPECT_EQ(RegisterClass(&bad), 0);

    const HWND hwnd = CreateWindowEx(0, "rEc", "", WS_POPUP, 0, 0, 1, 1, 0, 0, kInstance, nullptr);
    ASSERT_NE(hwnd, 0);
    EXPECT_FALSE(UnregisterClass("Rec", kInstance));  // a window of it exists
    DestroyWindow(hwnd);
    EXPECT_TRUE(UnregisterClass("rec", kInstance));
    EXPECT_FALSE(UnregisterClass("rec", kInstance));
    EXPECT_NE(RegisterRecorderClass("Rec"), 0);
}

struct FrameCase {
    DWORD style;
    DWORD ex_style;
    RECT client;  // for a 100 x 80 window
};

TEST_F(WindowLifecycleTest, ClientAreaIsWindowLessDefaultFrame)
{
    // The border takes 1 from each side (98 x 78), the dialog frame 4 (92 x 72), and a caption 20
    // more from the height: 78 - 20 = 58, and 72 - 20 = 52 in the last row.
    const FrameCase cases[] = {
        {0, 0, {0, 0, 100, 80}},
        {WS_BORDER, 0, {0, 0, 98, 78}},
        {WS_CAPTION, 0, {0, 0, 98, 58}},
        {WS_DLGFRAME, 0, {0, 0, 92, 72}},
        {WS_CAPTION, WS_EX_DLGMODALFRAME, {0, 0, 92, 52}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const FrameCase& c = cases[i];
        const HWND hwnd = Popup({20, 10, 120, 90}, c.style, c.ex_style);
        RECT client;
        GetClientRect(hwnd, &client);
        EXPECT_TRUE(EqualRect(&client, &c.client));
        RECT window;
        GetWindowRect(hwnd, &window);
        const RECT expected_window{20, 10, 120, 90};
        EXPECT_TRUE(EqualRect(&window, &expected_window));
        POINT pt{0, 0};
        ClientToScreen(hwnd, &pt);
        // Half the lost width is the frame on one side. The bottom loses as much, so the rest of
        // the lost height lies above the client area. With WS_CAPTION alone: frame 1, lost height
        // 22, client top at 10 + 22 - 1 = 31.
        const INT frame_x = static_cast<INT>((100 - client.right) / 2);
        EXPECT_EQ(pt.x, 20 + frame_x);
        EXPECT_EQ(pt.y, 10 + (80 - client.bottom) - frame_x);
        ScreenToClient(hwnd, &pt);
        EXPECT_EQ(pt.x, 0);
        EXPECT_EQ(pt.y, 0);
        DestroyWindow(hwnd);
    }
}

TEST_F(WindowLifecycleTest, ChildGeometryIsRelativeToParentClient)
{
    const HWND parent = Popup({50, 40, 150, 140}, WS_VISIBLE | WS_BORDER);
    const HWND child = Child(parent, 1, {10, 20, 40, 30});
    RECT r;
    GetWindowRect(child, &r);
    // The parent's border of 1 puts its client origin at 51, 41; adding 10, 20 gives 61, 61, and
    // the child is 30 x 10.
    const RECT expected{61, 61, 91, 71};
    EXPECT_TRUE(EqualRect(&r, &expected));
    ClearLog();
    MoveWindow(child, 0, 0, 20, 20, TRUE);
    EXPECT_EQ(MessagesOf(child), (std::vector<UINT>{WM_MOVE, WM_SIZE}));
    // The index is into the whole log, so it also relies on the parent having received nothing
    // before. WM_SIZE carries the new client size.
    EXPECT_EQ(TheRecorder().log[1].lParam, MAKELONG(20, 20));
    ClearLog();
    // Same size, new place: WM_SIZE is left out, and WM_MOVE carries the place in the parent's
    // client area.
    MoveWindow(child, 5, 0, 20, 20, FALSE);
    EXPECT_EQ(MessagesOf(child), (std::vector<UINT>{WM_MOVE}));
    EXPECT_EQ(TheRecorder().log[0].lParam, MAKELONG(5, 0));
}

TEST_F(WindowLifecycleTest, ZOrderKeepsTopmostWindowsAboveAndOwnedAboveOwner)
{
    const HWND topmost = Popup({0, 0, 10, 10}, WS_VISIBLE, WS_EX_TOPMOST);
    const HWND first = Popup({0, 0, 10, 10});
    const HWND second = Popup({0, 0, 10, 10});
    using win16::user::testing::WindowList;
    // The list runs from the top down. The window made last lies over first, yet under the topmost
    // one made before both.
    EXPECT_EQ(WindowList(), (std::vector<HWND>{topmost, second, first}));

    SetActiveWindow(first);
    EXPECT_EQ(WindowList(), (std::vector<HWND>{topmost, first, second}));

    // A popup owned by a topmost window is topmost itself, so it shows above its owner.
    const HWND prompt = Popup({0, 0, 5, 5}, WS_VISIBLE, 0, topmost);
    EXPECT_EQ(WindowList(), (std::vector<HWND>{prompt, topmost, first, second}));
    EXPECT_TRUE(GetWindowLong(prompt, GWL_EXSTYLE) & WS_EX_TOPMOST);

    SetActiveWindow(topmost);
    EXPECT_EQ(WindowList().front(), prompt);

    // SWP_NOACTIVATE matters in these calls, as activation raises a window by itself and would
    // hide what the position argument did. Going topmost puts second over the others of that kind,
    // giving it up puts it at the head of the ordinary windows, and naming first puts it right
    // below that one.
    SetWindowPos(second, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(WindowList(), (std::vector<HWND>{second, prompt, topmost, first}));
    SetWindowPos(second, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(WindowList(), (std::vector<HWND>{prompt, topmost, second, first}));
    SetWindowPos(second, first, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(WindowList(), (std::vector<HWND>{prompt, topmost, first, second}));
}

TEST_F(WindowLifecycleTest, ChildrenStackInCreationOrder)
{
    const HWND parent = Popup({0, 0, 100, 100});
    const HWND a = Child(parent, 1, {0, 0, 10, 10});
    const HWND b = Child(parent, 2, {0, 0, 10, 10});
    using win16::user::testing::WindowList;
    // Children follow their parent in the list, the first made on top, the reverse of the popups.
    EXPECT_EQ(WindowList(), (std::vector<HWND>{parent, a, b}));
    SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(WindowList(), (std::vector<HWND>{parent, b, a}));
}

TEST_F(WindowLifecycleTest, EnableWindowReportsPreviousStateAndDropsFocus)
{
    const HWND hwnd = Popup({0, 0, 10, 10});
    ASSERT_EQ(GetFocus(), hwnd);
    ClearLog();
    // EnableWindow answers whether the window was disabled before: no at the first call, yes at
    // the next two, although the last one enables it.
    EXPECT_FALSE(EnableWindow(hwnd, FALSE));
    EXPECT_EQ(MessagesOf(hwnd), (std::vector<UINT>{WM_KILLFOCUS, WM_ENABLE}));
    EXPECT_EQ(GetFocus(), 0);
    EXPECT_FALSE(IsWindowEnabled(hwnd));
    EXPECT_TRUE(EnableWindow(hwnd, FALSE));
    EXPECT_TRUE(EnableWindow(hwnd, TRUE));
    EXPECT_TRUE(IsWindowEnabled(hwnd));
}

}  // namespace
