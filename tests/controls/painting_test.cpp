/*
 * Checks the pixels that the controls and the classic drawing routines leave on the screen, and
 * that painting gives back the DCs and objects it takes. The tests force or pump paints and then
 * read single pixels, with window and screen coordinates agreeing because the parent sits at the
 * top left. The live counts are taken once the test's own windows or DC exist, so a later
 * difference comes from the drawing in between. One test works through a parent that supplies
 * brushes, one through a panel that supplies none, and one draws straight to the screen without
 * controls.
 */
#include "controls_fixture.h"
#include "win16/user/classic_painter.h"

namespace controls_test {
namespace {

namespace classic = win16::user::classic;

using PaintingTest = ControlsTest;

TEST_F(PaintingTest, EveryPaintGivesBackItsDCsAndObjects)
{
    // With these entries the parent answers WM_CTLCOLOR itself, so painting with a brush that
    // belongs to someone else is covered as well. Stock brushes need no deleting.
    Log().brushes[CTLCOLOR_SCROLLBAR] = static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH));
    Log().brushes[CTLCOLOR_BTN] = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    // The order matters: the icon, the first edit and the scroll bar are used below as indexes 5,
    // 6 and 8.
    const HWND controls[] = {
        Make("BUTTON", "OK", BS_DEFPUSHBUTTON, 10, 10, 60, 22, 1),
        Make("BUTTON", "&Hilfe", BS_PUSHBUTTON, 80, 10, 60, 22, 2),
        Make("BUTTON", "Kenn&wortschutz", BS_AUTOCHECKBOX, 10, 40, 120, 16, 3),
        Make("BUTTON", "Info", BS_GROUPBOX, 150, 40, 150, 60, 4),
        Make("STATIC", "&Kennwort:", SS_LEFT, 10, 60, 80, 16, 5),
        Make("STATIC", "", SS_ICON, 10, 80, 0, 0, 6),
        Make("EDIT", "sichtbar", WS_BORDER | ES_AUTOHSCROLL, 10, 120, 120, 22, 7),
        Make("EDIT", "geheim", WS_BORDER | ES_PASSWORD, 140, 120, 120, 22, 8),
        Make("SCROLLBAR", "", SBS_HORZ | WS_TABSTOP, 10, 150, 200, 16, 9),
    };
    SendMessage(controls[5], STM_SETICON, LoadIcon(0, IDI_HAND), 0);
    SetScrollRange(controls[8], SB_CTL, 1, 1000, TRUE);
    // The first paints must be over before the counts are taken, so that both counts are made in a
    // settled state.
    Pump();
    const size_t dcs = win16::gdi::LiveDCCount();
    const size_t objects = win16::gdi::LiveObjectCount();

    // UpdateWindow paints at once, without the message queue, so every call is a full round of
    // paints.
    auto repaint_all = [&] {
        for (HWND hwnd : controls) {
            InvalidateRect(hwnd, nullptr, TRUE);
            UpdateWindow(hwnd);
        }
    };
    repaint_all();
    // Each control has the focus for one round, so both its focused and its unfocused look are
    // drawn.
    for (HWND hwnd : controls) {
        SetFocus(hwnd);
        repaint_all();
    }
    SetFocus(controls[6]);
    // Characters 1 to 4 are selected while the edit has the focus, which adds the painting of a
    // selection.
    SendMessage(controls[6], EM_SETSEL, 0, MAKELONG(1, 4));
    repaint_all();
    // The first point lies on the OK button, the second on the scroll bar's left arrow. Press
    // pumps, so the pressed look is painted before Release.
    Press(40, 20);
    Release();
    Press(20, 155);
    Release();
    // The last round covers the disabled look.
    for (HWND hwnd : controls)
        EnableWindow(hwnd, FALSE);
    repaint_all();
    Pump();
    // The counts must match exactly; after so many rounds even one handle kept per paint would
    // show.
    EXPECT_EQ(win16::gdi::LiveDCCount(), dcs);
    EXPECT_EQ(win16::gdi::LiveObjectCount(), objects);
}

TEST_F(PaintingTest, UnderAParentThatGivesNoColoursTheSystemColoursShow)
{
    // A black panel of the plain default procedure holds the controls, so every colour they show is their own.
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = "ControlsTestPanel";
    ASSERT_NE(RegisterClass(&wc), 0);
    const HWND panel = CreateWindow("ControlsTestPanel", "", WS_CHILD | WS_VISIBLE, 0, 0, 320, 240, parent_, 9, 0, nullptr);
    ASSERT_NE(panel, 0);
    // Make would put the controls under parent_, so this helper creates them in the panel. It
    // doesn't pump, which leaves their painting until after the object count.
    auto make = [&](LPCSTR cls, LPCSTR text, DWORD style, int x, int y, int w, int h) {
        const HWND hwnd = CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, static_cast<INT>(x), static_cast<INT>(y),
                                       static_cast<INT>(w), static_cast<INT>(h), panel, 1, 0, nullptr);
        SendMessage(hwnd, WM_SETFONT, font_, 0);
        return hwnd;
    };
    const HWND bar = make("SCROLLBAR", "", SBS_HORZ, 10, 10, 160, 16);
    SetScrollRange(bar, SB_CTL, 1, 1000, FALSE);
    // At the start of the range the thumb lies at the left, which leaves x = 100 on bare track.
    SetScrollPos(bar, SB_CTL, 1, FALSE);
    make("BUTTON", "Box", BS_AUTOCHECKBOX, 10, 40, 100, 20);
    make("STATIC", "Text", SS_LEFT, 10, 70, 100, 20);
    const size_t objects = win16::gdi::LiveObjectCount();
    UpdateWindow(panel);
    Pump();

    // The track right of the thumb, the check box right of its text, the label right of its text.
    EXPECT_EQ(Pixel(100, 18), GetSysColor(COLOR_SCROLLBAR));
    EXPECT_EQ(Pixel(100, 50), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(Pixel(100, 80), GetSysColor(COLOR_WINDOW));
    // This point is on no control, so it shows the panel's own black and proves that the other
    // colours don't come from it.
    EXPECT_EQ(Pixel(0, 100), RGB(0, 0, 0));
    // The label's text is in the window text colour.
    int text_pixels = 0;
    // Counts matching pixels in the 30 by 20 area at the label's left, where its text begins.
    for (int y = 70; y < 90; ++y)
        for (int x = 10; x < 40; ++x)
            text_pixels += Pixel(x, y) == GetSysColor(COLOR_WINDOWTEXT);
    // A lower bound is enough, since the exact number depends on the glyph shapes.
    EXPECT_GT(text_pixels, 10);
    EXPECT_EQ(win16::gdi::LiveObjectCount(), objects);
}

TEST_F(PaintingTest, TheClassicPartsInPixels)
{
    // The DC of the whole screen, so the parts are drawn at screen coordinates and Pixel can read
    // them back directly.
    const HDC hdc = GetDC(0);
    const size_t objects = win16::gdi::LiveObjectCount();

    // On the blue ground, a pixel that a part leaves alone can be told from one it draws.
    classic::FillSolid(hdc, RECT{0, 0, 200, 60}, RGB(0, 0, 255));
    // A raised bevel two pixels wide: highlight on top and left, shadow at the bottom and right.
    const RECT bevel{10, 10, 30, 30};
    classic::DrawRaised(hdc, bevel, 2);
    // Right and bottom are exclusive, so the bevel covers 10 to 29. Coordinates 11 and 28 test its
    // inner ring and 29 its outer one; the blue centre shows that only the edges are drawn.
    EXPECT_EQ(Pixel(11, 20), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(Pixel(20, 11), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(Pixel(28, 20), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(Pixel(20, 29), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(Pixel(20, 20), RGB(0, 0, 255));

    // A push button's outline leaves its corners; the default one has a second black ring.
    const RECT button{40, 10, 100, 34};
    classic::DrawPushButton(hdc, button, false, true);
    // From the left, x = 40 is the outline, 41 the second ring and 42 the start of the bevel. In
    // the top row the outline begins only at 41, since the corner pixel is left out.
    EXPECT_EQ(Pixel(40, 10), RGB(0, 0, 255));
    EXPECT_EQ(Pixel(41, 10), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(41, 20), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(42, 20), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(Pixel(70, 22), GetSysColor(COLOR_BTNFACE));

    // A checked box has its X from corner to corner.
    const RECT square{110, 10, 110 + classic::kCheckBoxSize, 10 + classic::kCheckBoxSize};
    classic::DrawCheckBox(hdc, square, true, false);
    // The corner belongs to the outline. (111, 11) and (116, 16) lie on one diagonal; (121, 11)
    // lies on the other, where x + y is 132 as it is at the centre. (113, 11) falls between the
    // arms and stays white.
    EXPECT_EQ(Pixel(110, 10), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(111, 11), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(121, 11), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(116, 16), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(113, 11), RGB(255, 255, 255));
    // Drawn over the checked box, so the unchecked one has to clear the old X itself.
    classic::DrawCheckBox(hdc, square, false, false);
    EXPECT_EQ(Pixel(116, 16), RGB(255, 255, 255));

    // The focus rectangle is dotted, and drawing it again takes it away.
    classic::FillSolid(hdc, RECT{130, 10, 160, 30}, RGB(192, 192, 192));
    const RECT focus{130, 10, 160, 30};
    classic::DrawFocusRect(hdc, focus);
    // Inverting turns 192 into 255 - 192 = 63. Along the top edge this happens at 130 and 132 but
    // not at 131, and the inside is left alone.
    EXPECT_EQ(Pixel(130, 10), RGB(63, 63, 63));
    EXPECT_EQ(Pixel(131, 10), RGB(192, 192, 192));
    EXPECT_EQ(Pixel(132, 10), RGB(63, 63, 63));
    EXPECT_EQ(Pixel(145, 20), RGB(192, 192, 192));
    // Inverting the same dots again turns 63 back into 192, so the rectangle must be drawn at
    // exactly the same place to remove it.
    classic::DrawFocusRect(hdc, focus);
    for (int x = 130; x < 160; ++x)
        EXPECT_EQ(Pixel(x, 10), RGB(192, 192, 192)) << x;

    // Compared while the DC is still held, as it was at the first count.
    EXPECT_EQ(win16::gdi::LiveObjectCount(), objects);
    ReleaseDC(0, hdc);
}

}  // namespace
}  // namespace controls_test
