/*
 * Judges the STATIC control by what it leaves on the emulated screen. The tests create controls
 * through the fixture, then count pixels of one exact colour in chosen rectangles, next to checks
 * of window sizes and message results. Child coordinates serve directly as screen coordinates
 * here, so a label made at (10, 10) is searched for from (10, 10). A change made after creation is
 * followed by Pump() before the screen is counted again.
 */
#include "controls_fixture.h"
#include "graphic.h"
#include "module_image.h"
#include "win16/kernel/module.h"

namespace controls_test {
namespace {

using StaticTest = ControlsTest;

// Counts exact matches in a half-open rectangle: right and bottom are excluded, so 10..130 covers
// 120 columns. An empty rectangle gives 0, and a shade that merely comes close to ink is not
// counted.
int CountInk(int left, int top, int right, int bottom, COLORREF ink)
{
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            n += win16::gdi::Screen().At(x, y) == ink;
    return n;
}

TEST_F(StaticTest, ALabelWrapsItsWordsOnTheParentsColours)
{
    const HBRUSH grey = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    // Brush and background colour are set before the label exists, so that its first painting can
    // already ask for them.
    Log().brushes[CTLCOLOR_STATIC] = grey;
    Log().bk_colours[CTLCOLOR_STATIC] = RGB(192, 192, 192);
    const HWND label = Make("STATIC", "Falsches Kennwort; versuchen Sie es nochmal.", SS_LEFT, 10, 10, 120, 60);
    const COLORREF black = RGB(0, 0, 0);
    TEXTMETRIC tm{};
    HDC hdc = GetDC(label);
    SelectObject(hdc, font_);
    // Measured with the fixture's font selected, so that tmHeight gives the height of one text
    // line on the label.
    GetTextMetrics(hdc, &tm);
    ReleaseDC(label, hdc);
    EXPECT_GT(CountInk(10, 10, 130, 10 + tm.tmHeight, black), 20);
    // Ink in the second band of tmHeight rows is the proof of wrapping; text kept on one line
    // would leave it empty.
    EXPECT_GT(CountInk(10, 10 + tm.tmHeight, 130, 10 + 2 * tm.tmHeight, black), 20);
    // The label ends at (130, 70), so this point lies just inside its lower right corner, away
    // from the text.
    EXPECT_EQ(Pixel(128, 68), RGB(192, 192, 192));
    EXPECT_EQ(SendMessage(label, WM_GETDLGCODE, 0, 0), DLGC_STATIC);

    EnableWindow(label, FALSE);
    Pump();
    // Greyed text must replace the black, not be drawn over it.
    EXPECT_EQ(CountInk(10, 10, 130, 70, black), 0);
    EXPECT_GT(CountInk(10, 10, 130, 70, GetSysColor(COLOR_GRAYTEXT)), 40);
}

TEST_F(StaticTest, AlignmentPutsTheTextLeftCentredOrRight)
{
    const COLORREF black = RGB(0, 0, 0);
    Make("STATIC", "Info", SS_LEFT, 10, 10, 300, 20, 1);
    Make("STATIC", "Info", SS_CENTER, 10, 40, 300, 20, 2);
    Make("STATIC", "Info", SS_RIGHT, 10, 70, 300, 20, 3);
    // Each strip is 60 pixels wide. The middle one, 130 to 190, lies around the control's centre
    // at 10 + 300 / 2 = 160.
    EXPECT_GT(CountInk(10, 10, 70, 30, black), 0);
    EXPECT_EQ(CountInk(250, 10, 310, 30, black), 0);
    EXPECT_EQ(CountInk(10, 40, 70, 60, black), 0);
    EXPECT_GT(CountInk(130, 40, 190, 60, black), 0);
    EXPECT_EQ(CountInk(250, 40, 310, 60, black), 0);
    EXPECT_EQ(CountInk(10, 70, 70, 90, black), 0);
    EXPECT_GT(CountInk(250, 70, 310, 90, black), 0);
}

TEST_F(StaticTest, AnIconStaticTakesItsIconsSize)
{
    // Made with no width or height, so the 32 by 32 measured below can come only from the icon.
    const HWND icon = Make("STATIC", "", SS_ICON, 20, 20, 0, 0, 108);
    const HICON exclamation = LoadIcon(0, IDI_EXCLAMATION);
    const HICON hand = LoadIcon(0, IDI_HAND);
    ASSERT_NE(exclamation, 0);
    // STM_SETICON answers with the icon it replaces: none the first time, the exclamation mark at
    // the second call.
    EXPECT_EQ(SendMessage(icon, STM_SETICON, exclamation, 0), 0);
    Pump();
    RECT r{};
    GetWindowRect(icon, &r);
    EXPECT_EQ(r.right - r.left, 32);
    EXPECT_EQ(r.bottom - r.top, 32);
    // Something of the icon is on the screen, different from the white around it.
    EXPECT_GT(32 * 32 - CountInk(20, 20, 52, 52, RGB(255, 255, 255)), 100);
    EXPECT_EQ(SendMessage(icon, STM_SETICON, hand, 0), exclamation);
    // A text static ignores the icon message.
    const HWND label = Make("STATIC", "Kategorie", SS_LEFT, 100, 100, 80, 20, 2);
    EXPECT_EQ(SendMessage(label, STM_SETICON, hand, 0), 0);
    RECT lr{};
    GetWindowRect(label, &lr);
    EXPECT_EQ(lr.right - lr.left, 80);
}

TEST_F(StaticTest, AnIconStaticLoadsTheIconItsTextNames)
{
    const win16::kernel::StartedInstance module = win16::kernel::StartInstance(kTobrModuleImage);
    ASSERT_NE(module.instance, 0);
    // The "#100" form names a resource by number, and it is looked up in the instance passed here.
    const HWND named = CreateWindow("STATIC", "#100", WS_CHILD | WS_VISIBLE | SS_ICON, 20, 20, 50, 50, parent_, 1,
                                    module.instance, nullptr);
    const HWND unknown = CreateWindow("STATIC", "#4711", WS_CHILD | WS_VISIBLE | SS_ICON, 120, 20, 50, 50, parent_, 2,
                                      module.instance, nullptr);
    Pump();
    RECT r{};
    GetWindowRect(named, &r);
    EXPECT_EQ(r.right - r.left, 32);
    EXPECT_GT(32 * 32 - CountInk(20, 20, 52, 52, RGB(255, 255, 255)), 100);
    // No such icon: the static keeps its size and shows nothing.
    GetWindowRect(unknown, &r);
    EXPECT_EQ(r.right - r.left, 50);
    // White in 50 * 50 = 2500 pixels means that not one was drawn on.
    EXPECT_EQ(CountInk(120, 20, 170, 70, RGB(255, 255, 255)), 50 * 50);
    win16::kernel::EndInstance(module.instance);
}

TEST_F(StaticTest, SettingTheTextRedrawsIt)
{
    const HWND label = Make("STATIC", "", SS_LEFT, 10, 10, 100, 20);
    // The empty label sets the baseline: ink found later must come from the new text.
    EXPECT_EQ(CountInk(10, 10, 110, 30, RGB(0, 0, 0)), 0);
    SetWindowText(label, "langsam");
    Pump();
    EXPECT_GT(CountInk(10, 10, 110, 30, RGB(0, 0, 0)), 20);
    EXPECT_EQ(TextOf(label), "langsam");
}

}  // namespace
}  // namespace controls_test
