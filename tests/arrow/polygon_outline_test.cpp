// What the arrows need from Polygon: with a one-pixel pen, the interior fills exactly the pixels
// between the outline's pixels on each row, never beyond them and never short of them.
#include "arrow_fixture.h"

namespace arrow_test {
namespace {

using PolygonOutlineTest = ArrowTest;

TEST_F(PolygonOutlineTest, InteriorStaysBetweenTheOutlinePixelsOfEachRow)
{
    const COLORREF paper = RGB(255, 255, 255);
    const COLORREF outline = RGB(0, 0, 0);
    const COLORREF interior = RGB(128, 128, 128);
    ShowWindow(a_, SW_HIDE);
    ShowWindow(b_, SW_HIDE);
    Settle();

    const HDC hdc = GetDC(parent_);
    const HBRUSH hbrInterior = CreateSolidBrush(interior);
    const HPEN hpenOutline = CreatePen(PS_SOLID, 1, outline);
    const HGDIOBJ hbrOld = SelectObject(hdc, hbrInterior);
    const HGDIOBJ hpenOld = SelectObject(hdc, hpenOutline);
    const POINT up[3] = {{7, 1}, {3, 5}, {11, 5}};
    const POINT down[3] = {{7, 13}, {3, 9}, {11, 9}};
    Polygon(hdc, up, 3);
    Polygon(hdc, down, 3);
    SelectObject(hdc, hpenOld);
    SelectObject(hdc, hbrOld);
    DeleteObject(hpenOutline);
    DeleteObject(hbrInterior);
    ReleaseDC(parent_, hdc);

    // The parent's client area starts at (20, 20) on the screen.
    auto at = [](int x, int y) { return win16::gdi::Screen().At(20 + x, 20 + y); };
    for (int y = 0; y < 15; ++y) {
        int first = -1;
        int last = -1;
        for (int x = 0; x < 15; ++x)
            if (at(x, y) == outline) {
                if (first < 0)
                    first = x;
                last = x;
            }
        for (int x = 0; x < 15; ++x) {
            const bool between = first >= 0 && x > first && x < last;
            if (at(x, y) == outline)
                continue;
            EXPECT_EQ(at(x, y), between ? interior : paper) << "pixel (" << x << ", " << y << ")";
        }
    }
    // The outline itself is where the edges' lines are: the tips and the ends of the bases.
    EXPECT_EQ(at(7, 1), outline);
    EXPECT_EQ(at(7, 13), outline);
    EXPECT_EQ(at(3, 5), outline);
    EXPECT_EQ(at(11, 9), outline);
}

}  // namespace
}  // namespace arrow_test
