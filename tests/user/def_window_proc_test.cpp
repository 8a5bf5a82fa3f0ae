/*
 * Sends messages to popup windows, or calls DefWindowProc directly, and compares what the default
 * handling does and answers with fixed expectations. The closing tests follow a command or key
 * through the message log until the window is gone. The later ones look at return values, at the
 * state left in a device context, and at the tables behind GetSysColor and GetSystemMetrics. The
 * control colour test also compares the number of live GDI objects before and after, so whatever
 * it takes inside must be given back.
 */
#include "user_fixture.h"
#include "win16/gdi/screen.h"
#include "win16/host/input.h"

namespace {

using DefWindowProcTest = UserTest;

TEST_F(DefWindowProcTest, CloseAndCloseCommandDestroyOtherCommandsDoNothing)
{
    const HWND closed = Popup({0, 0, 10, 10});
    SendMessage(closed, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(closed));

    const HWND commanded = Popup({0, 0, 10, 10});
    ClearLog();
    SendMessage(commanded, WM_SYSCOMMAND, SC_MOVE, 0);
    SendMessage(commanded, WM_SYSCOMMAND, SC_SCREENSAVE, 0);
    EXPECT_TRUE(IsWindow(commanded));
    // SC_CLOSE is 0xF060, so this arrives as 0xF063 and closes the window only if the low bits are
    // masked off before the command is compared.
    SendMessage(commanded, WM_SYSCOMMAND, SC_CLOSE | 0x3, 0);  // the low bits are the platform's own
    EXPECT_FALSE(IsWindow(commanded));
    const std::vector<UINT> got = MessagesOf(commanded);
    // The three WM_SYSCOMMAND messages fill entries 0 to 2, so WM_CLOSE at entry 3 proves that the
    // command goes through WM_CLOSE and leaves a window procedure the chance to refuse it.
    ASSERT_GE(got.size(), 4u);
    EXPECT_EQ(got[3], WM_CLOSE);
}

TEST_F(DefWindowProcTest, AltF4PostsTheCloseCommand)
{
    const HWND hwnd = Popup({0, 0, 10, 10});
    win16::host::InjectKey(VK_F4, true, 0);
    Pump();
    EXPECT_TRUE(IsWindow(hwnd));
    // VK_MENU is the Alt key. It is still down when F4 follows, and that alone makes the
    // difference from the F4 above, which left the window standing.
    win16::host::InjectKey(VK_MENU, true, 0);
    win16::host::InjectKey(VK_F4, true, 0);
    Pump();
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(DefWindowProcTest, AnswersOfTheDefaultHandling)
{
    const HWND hwnd = Popup({0, 0, 10, 10}, 0);
    EXPECT_EQ(DefWindowProc(hwnd, WM_NCACTIVATE, FALSE, 0), TRUE);
    // The point is in screen coordinates, and the right and bottom edges lie outside: with the
    // rectangle 0 to 10, (9, 9) is still the client area while x = 10 is nowhere.
    EXPECT_EQ(DefWindowProc(hwnd, WM_NCHITTEST, 0, MAKELONG(9, 9)), HTCLIENT);
    EXPECT_EQ(DefWindowProc(hwnd, WM_NCHITTEST, 0, MAKELONG(10, 5)), HTNOWHERE);
    EXPECT_EQ(DefWindowProc(hwnd, WM_SETCURSOR, hwnd, MAKELONG(HTCLIENT, WM_MOUSEMOVE)), FALSE);
    EXPECT_EQ(DefWindowProc(hwnd, WM_USER + 9, 1, 2), 0);
    EXPECT_EQ(DefWindowProc(hwnd, WM_ERASEBKGND, 0, 0), 0);  // the class has no brush

    const HDC hdc = GetDC(hwnd);
    ASSERT_NE(hdc, 0);
    EXPECT_EQ(ReleaseDC(hwnd, hdc), 1);
    // A DC can be given back once; the second release of the same handle must report 0.
    EXPECT_EQ(ReleaseDC(hwnd, hdc), 0);
}

struct ControlColourCase {
    WORD control_type;
    COLORREF brush;
    COLORREF text;
    COLORREF background;
};

TEST_F(DefWindowProcTest, ControlColoursAreBrushesOfTheSystemColoursThatStayForever)
{
    const HWND hwnd = Popup({0, 0, 40, 10});
    Pump();
    // Counted before the first colour is asked for, so an equal count at the end means that
    // neither the brushes nor the DCs of the loop left a new object behind.
    const size_t objects = win16::gdi::LiveObjectCount();
    const ControlColourCase cases[] = {
        {CTLCOLOR_MSGBOX, GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW)},
        {CTLCOLOR_EDIT, GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW)},
        {CTLCOLOR_BTN, GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW)},
        {CTLCOLOR_DLG, GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW)},
        {CTLCOLOR_STATIC, GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_WINDOW)},
        {CTLCOLOR_SCROLLBAR, GetSysColor(COLOR_SCROLLBAR), RGB(0, 0, 0), RGB(0xFF, 0xFF, 0xFF)},
    };
    for (const ControlColourCase& c : cases) {
        SCOPED_TRACE(c.control_type);
        const HDC hdc = GetDC(hwnd);
        // Odd colours are set first, so that the expected text and background can only come from
        // the handling of WM_CTLCOLOR.
        SetTextColor(hdc, RGB(1, 2, 3));
        SetBkColor(hdc, RGB(4, 5, 6));
        // The low word of lParam is the control's window and the high word its type. The popup
        // serves as its own control here.
        const auto brush = static_cast<HBRUSH>(DefWindowProc(hwnd, WM_CTLCOLOR, hdc, MAKELONG(hwnd, c.control_type)));
        EXPECT_EQ(GetTextColor(hdc), c.text);
        EXPECT_EQ(GetBkColor(hdc), c.background);
        // The same brush every time, one a DC takes and that deleting leaves in place.
        EXPECT_EQ(DefWindowProc(hwnd, WM_CTLCOLOR, hdc, MAKELONG(hwnd, c.control_type)), brush);
        EXPECT_TRUE(DeleteObject(brush));
        const HGDIOBJ previous = SelectObject(hdc, brush);
        ASSERT_NE(previous, 0);
        // PATCOPY fills the whole 40 by 10 client area with the selected brush, so the pixel in
        // its middle shows the brush's colour.
        EXPECT_TRUE(PatBlt(hdc, 0, 0, 40, 10, PATCOPY));
        EXPECT_EQ(GetPixel(hdc, 20, 5), c.brush);
        // The old brush goes back in before the release, so the DC does not leave the loop with
        // the control brush selected.
        SelectObject(hdc, previous);
        ReleaseDC(hwnd, hdc);
    }
    EXPECT_NE(DefWindowProc(hwnd, WM_CTLCOLOR, 0, MAKELONG(hwnd, CTLCOLOR_SCROLLBAR)),
              DefWindowProc(hwnd, WM_CTLCOLOR, 0, MAKELONG(hwnd, CTLCOLOR_STATIC)));
    EXPECT_EQ(win16::gdi::LiveObjectCount(), objects);
}

TEST_F(DefWindowProcTest, SystemColoursAndMetricsOfThePlatform)
{
    EXPECT_EQ(GetSysColor(COLOR_ACTIVECAPTION), RGB(0, 0, 0x80));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(0x80, 0x80, 0x80));
    EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), RGB(0xFF, 0xFF, 0xFF));
    // An index outside the table answers 0, which is also the value of black, so the result alone
    // does not tell an error from a colour.
    EXPECT_EQ(GetSysColor(99), 0u);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), kScreenWidth);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), kScreenHeight);
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 20);
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 17);
    EXPECT_EQ(GetSystemMetrics(SM_PENWINDOWS), 0);
    // SM_CMETRICS is the number of metrics; used as an index it is one past the last and must
    // answer 0.
    EXPECT_EQ(GetSystemMetrics(SM_CMETRICS), 0);
}

}  // namespace
