// Mapping modes, pens, lines, polygons and the rectangle fills.
#include "gdi_fixture.h"

using namespace gdi_test;

namespace {

class DrawingTest : public GdiTest {};

// The arrow control's grid: 15 x 15 logical units stretched over a 40 x 80 client area.
void MapGrid(HDC hdc)
{
    // The mode has to be set before the extents, which are ignored outside the scalable modes. One
    // unit is then 40 / 15 = 2.67 pixels across and 80 / 15 = 5.33 down.
    SetMapMode(hdc, MM_ANISOTROPIC);
    SetViewportOrg(hdc, 0, 0);
    SetViewportExt(hdc, 40, 80);
    SetWindowOrg(hdc, 0, 0);
    SetWindowExt(hdc, 15, 15);
}

TEST_F(DrawingTest, AnisotropicMappingConvertsBothWays)
{
    MemoryDC dc(1, 1);
    SetMapMode(dc.Get(), MM_ANISOTROPIC);
    // Each setter returns the previous pair, with x in the low word, so these lines also check the
    // defaults of a new DC.
    EXPECT_EQ(SetViewportOrg(dc.Get(), 10, 20), MAKELONG(0, 0));
    EXPECT_EQ(SetViewportExt(dc.Get(), 40, 80), MAKELONG(1, 1));
    EXPECT_EQ(SetWindowOrg(dc.Get(), -5, 5), MAKELONG(0, 0));
    EXPECT_EQ(SetWindowExt(dc.Get(), 15, -15), MAKELONG(1, 1));
    // Setting the same origin again is a way to read it back, here to see that a negative value
    // survives the packing.
    EXPECT_EQ(SetWindowOrg(dc.Get(), -5, 5), MAKELONG(-5, 5));

    // Device is (logical - window origin) * viewport extent / window extent + viewport origin,
    // rounded. For y = 0 this is -5 * 80 / -15 = 26.67, so 27 + 20 = 47. On the way back, 27 * -15
    // / 80 = -5.06 rounds to -5, and adding the window origin 5 gives 0 again.
    const struct {
        POINT logical, device;
    } cases[] = {
        {{-5, 5}, {10, 20}},    // the origins meet
        {{10, 5}, {50, 20}},    // 15 units across are 40 pixels
        {{-5, -10}, {10, 100}},  // y runs upwards: 15 units up are 80 pixels down
        {{1, 0}, {26, 47}},     // 6 * 40 / 15 = 16, 5 * 80 / 15 = 26.67
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.logical.x << "," << c.logical.y);
        POINT p = c.logical;
        ASSERT_TRUE(LPtoDP(dc.Get(), &p, 1));
        EXPECT_EQ(p.x, c.device.x);
        EXPECT_EQ(p.y, c.device.y);
        p = c.device;
        ASSERT_TRUE(DPtoLP(dc.Get(), &p, 1));
        EXPECT_EQ(p.x, c.logical.x);
        EXPECT_EQ(p.y, c.logical.y);
    }

    // Back to MM_TEXT: one unit per pixel again, the origins stay.
    SetMapMode(dc.Get(), MM_TEXT);
    // The origins still count: 0 + 5 + 10 = 15 across and 0 - 5 + 20 = 15 down.
    POINT p{0, 0};
    LPtoDP(dc.Get(), &p, 1);
    EXPECT_EQ(p.x, 15);
    EXPECT_EQ(p.y, 15);
    // Extents cannot change outside the scalable modes.
    SetViewportExt(dc.Get(), 7, 7);
    EXPECT_EQ(SetViewportExt(dc.Get(), 7, 7), MAKELONG(1, 1));
}

TEST_F(DrawingTest, IsotropicMappingKeepsUnitsSquare)
{
    MemoryDC dc(1, 1);
    SetMapMode(dc.Get(), MM_ISOTROPIC);
    // In this mode the window extent is set before the viewport extent, which is then fitted to
    // it. 100 / 10 and 50 / 10 pixels per unit are offered, and the smaller, 5, serves both axes,
    // so 10 units are 50 pixels.
    SetWindowExt(dc.Get(), 10, 10);
    SetViewportExt(dc.Get(), 100, 50);
    POINT p{10, 10};
    LPtoDP(dc.Get(), &p, 1);
    EXPECT_EQ(p.x, 50);
    EXPECT_EQ(p.y, 50);
}

// The pen's thickness across a vertical and a horizontal line in the grid.
TEST_F(DrawingTest, PenWidthScalesWithTheMappingAndWidthZeroIsOnePixel)
{
    // Width 2 gives 2 * 40 / 15 = 5.33, so 5 pixels, and 2 * 80 / 15 = 10.67, so 11. The width is
    // scaled first and then rounded; doubling the rounded values would give 6 and 10.
    const struct {
        INT width;
        int across_vertical, across_horizontal;
    } cases[] = {
        {0, 1, 1},
        {1, 3, 5},  // 40 / 15 and 80 / 15, rounded
        {2, 5, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        MemoryDC dc(40, 80);
        dc.Fill(kWhite);
        MapGrid(dc.Get());
        const HPEN pen = CreatePen(PS_SOLID, c.width, kBlack);
        const HGDIOBJ old = SelectObject(dc.Get(), pen);
        // The vertical line lies near column 19 and the horizontal one near row 53, between about
        // columns 3 and 13, so they do not meet.
        MoveTo(dc.Get(), 7, 1);
        LineTo(dc.Get(), 7, 14);
        MoveTo(dc.Get(), 1, 10);
        LineTo(dc.Get(), 5, 10);
        SelectObject(dc.Get(), old);
        DeleteObject(pen);
        // The counts below are in pixels, so GetPixel must no longer go through the grid.
        SetMapMode(dc.Get(), MM_TEXT);
        int across = 0, down = 0;
        // Row 30 crosses only the vertical line, and column 5 further down only the horizontal
        // one, so each count is the thickness of a single line.
        for (int x = 0; x < 40; ++x)
            across += GetPixel(dc.Get(), x, 30) == kBlack;
        for (int y = 0; y < 80; ++y)
            down += GetPixel(dc.Get(), 5, y) == kBlack;
        EXPECT_EQ(across, c.across_vertical);
        EXPECT_EQ(down, c.across_horizontal);
    }
}

TEST_F(DrawingTest, LineToLeavesOutTheLastPixelAndMoveToReturnsTheOldPosition)
{
    MemoryDC dc(8, 8);
    dc.Fill(kWhite);
    EXPECT_EQ(MoveTo(dc.Get(), 1, 1), MAKELONG(0, 0));
    ASSERT_TRUE(LineTo(dc.Get(), 5, 1));
    // The position moves to the end point (5, 1) although that pixel was not drawn, so connected
    // lines meet without a pixel being drawn twice.
    EXPECT_EQ(MoveTo(dc.Get(), 1, 2), MAKELONG(5, 1));
    LineTo(dc.Get(), 4, 5);  // a diagonal
    const struct {
        INT x, y;
        COLORREF expected;
    } pixels[] = {
        {1, 1, kBlack}, {4, 1, kBlack}, {5, 1, kWhite}, {0, 1, kWhite},
        {1, 2, kBlack}, {2, 3, kBlack}, {3, 4, kBlack}, {4, 5, kWhite},
    };
    for (const auto& p : pixels)
        EXPECT_EQ(GetPixel(dc.Get(), p.x, p.y), p.expected) << p.x << "," << p.y;
    // A null pen draws nothing, and the stock pen is put back afterwards.
    SelectObject(dc.Get(), GetStockObject(NULL_PEN));
    MoveTo(dc.Get(), 0, 7);
    LineTo(dc.Get(), 7, 7);
    EXPECT_EQ(GetPixel(dc.Get(), 3, 7), kWhite);
    SelectObject(dc.Get(), GetStockObject(BLACK_PEN));
}

TEST_F(DrawingTest, PolygonFillsATriangleByAlternateFillAndOutlinesItWithThePen)
{
    const POINT triangle[] = {{1, 1}, {9, 1}, {1, 9}};
    MemoryDC dc(12, 12);
    dc.Fill(kWhite);
    const HBRUSH red = CreateSolidBrush(kRed);
    const HGDIOBJ old_brush = SelectObject(dc.Get(), red);
    // Without an outline only the fill is visible, so its exact edge can be checked.
    const HGDIOBJ old_pen = SelectObject(dc.Get(), GetStockObject(NULL_PEN));
    ASSERT_TRUE(Polygon(dc.Get(), triangle, 3));
    // Vertices name pixels, as the outline does: inside is x >= 1, y >= 1 and x + y < 10, so the fill
    // meets the outline (x + y == 10 on the long edge) without a gap and never passes it.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool inside = x >= 1 && y >= 1 && x + y < 10;
            EXPECT_EQ(GetPixel(dc.Get(), x, y), inside ? kRed : kWhite) << x << "," << y;
        }

    // With the black pen the three edges are drawn over the fill, corners included.
    SelectObject(dc.Get(), GetStockObject(BLACK_PEN));
    // Three points are enough for three edges, because Polygon joins the last point to the first.
    Polygon(dc.Get(), triangle, 3);
    // (5, 5) adds up to 10 and lies on the long edge, (4, 4) is inside it and (6, 5) is just
    // beyond it.
    const struct {
        INT x, y;
        COLORREF expected;
    } pixels[] = {
        {1, 1, kBlack}, {9, 1, kBlack}, {1, 9, kBlack}, {5, 1, kBlack}, {1, 5, kBlack},
        {5, 5, kBlack}, {4, 4, kRed},   {2, 2, kRed},   {6, 5, kWhite}, {0, 0, kWhite},
    };
    for (const auto& p : pixels)
        EXPECT_EQ(GetPixel(dc.Get(), p.x, p.y), p.expected) << p.x << "," << p.y;
    SelectObject(dc.Get(), old_pen);
    SelectObject(dc.Get(), old_brush);
    DeleteObject(red);
}

TEST_F(DrawingTest, RectangleFillsInsideTheFrameAndEllipseStaysInItsBox)
{
    MemoryDC dc(10, 10);
    dc.Fill(kWhite);
    const HBRUSH blue = CreateSolidBrush(kBlue);
    const HGDIOBJ old = SelectObject(dc.Get(), blue);
    // Right and bottom are exclusive: the frame, drawn with the default black pen, runs from (1,
    // 1) to (4, 3), leaving only (2, 2) and (3, 2) for the brush.
    Rectangle(dc.Get(), 1, 1, 5, 4);
    EXPECT_EQ(GetPixel(dc.Get(), 1, 1), kBlack);
    EXPECT_EQ(GetPixel(dc.Get(), 4, 3), kBlack);
    EXPECT_EQ(GetPixel(dc.Get(), 2, 2), kBlue);
    EXPECT_EQ(GetPixel(dc.Get(), 5, 3), kWhite);
    EXPECT_EQ(GetPixel(dc.Get(), 4, 4), kWhite);

    dc.Fill(kWhite);
    Ellipse(dc.Get(), 0, 0, 10, 10);
    // The centre is filled and the corners of the box stay white, while the outline touches the
    // first column and the last row inside the box.
    EXPECT_EQ(GetPixel(dc.Get(), 5, 5), kBlue);
    EXPECT_EQ(GetPixel(dc.Get(), 0, 0), kWhite);
    EXPECT_EQ(GetPixel(dc.Get(), 9, 9), kWhite);
    EXPECT_EQ(GetPixel(dc.Get(), 0, 5), kBlack);
    EXPECT_EQ(GetPixel(dc.Get(), 5, 9), kBlack);
    SelectObject(dc.Get(), old);
    DeleteObject(blue);
}

TEST_F(DrawingTest, FillRectExcludesRightAndBottomAndTakesSystemColourBrushes)
{
    MemoryDC dc(6, 6);
    const HBRUSH red = CreateSolidBrush(kRed);
    const RECT all{0, 0, 6, 6};
    const struct {
        const char* what;
        // A system colour index plus one may stand in for a handle. The added one keeps colour 0
        // apart from a null handle.
        HBRUSH brush;
        COLORREF colour;
    } cases[] = {
        {"brush handle", red, kRed},
        {"stock brush", static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)), 0x808080},
        {"COLOR_WINDOW + 1", static_cast<HBRUSH>(COLOR_WINDOW + 1), 0xFFFFFF},
        {"COLOR_BTNFACE + 1", static_cast<HBRUSH>(COLOR_BTNFACE + 1), 0xC0C0C0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Painting everything black first removes the previous case's colour, which could
        // otherwise hide a fill that did nothing.
        FillRect(dc.Get(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        // Columns 1 to 3 and rows 2 to 4 are filled. The checks take two opposite corners and one
        // pixel beyond each of the four sides.
        const RECT r{1, 2, 4, 5};
        EXPECT_TRUE(FillRect(dc.Get(), &r, c.brush));
        EXPECT_EQ(GetPixel(dc.Get(), 1, 2), c.colour);
        EXPECT_EQ(GetPixel(dc.Get(), 3, 4), c.colour);
        EXPECT_EQ(GetPixel(dc.Get(), 4, 4), kBlack);
        EXPECT_EQ(GetPixel(dc.Get(), 3, 5), kBlack);
        EXPECT_EQ(GetPixel(dc.Get(), 0, 2), kBlack);
        EXPECT_EQ(GetPixel(dc.Get(), 1, 1), kBlack);
    }
    DeleteObject(red);
    EXPECT_FALSE(FillRect(dc.Get(), &all, red));  // stale brush
}

TEST_F(DrawingTest, InvertRectAndFrameRect)
{
    MemoryDC dc(6, 6);
    dc.Fill(kWhite);
    const RECT r{1, 1, 5, 5};
    InvertRect(dc.Get(), &r);
    EXPECT_EQ(GetPixel(dc.Get(), 1, 1), kBlack);
    EXPECT_EQ(GetPixel(dc.Get(), 4, 4), kBlack);
    EXPECT_EQ(GetPixel(dc.Get(), 5, 5), kWhite);
    // Inverting twice restores the old pixels, which also leaves a white surface for the frame
    // below.
    InvertRect(dc.Get(), &r);
    EXPECT_EQ(GetPixel(dc.Get(), 2, 2), kWhite);

    const HBRUSH green = CreateSolidBrush(kGreen);
    // The frame is one pixel wide and lies inside the rectangle, on columns 1 and 4 and rows 1 and
    // 4. It is painted with the brush given, not with the DC's pen.
    EXPECT_TRUE(FrameRect(dc.Get(), &r, green));
    EXPECT_EQ(GetPixel(dc.Get(), 1, 1), kGreen);
    EXPECT_EQ(GetPixel(dc.Get(), 4, 2), kGreen);
    EXPECT_EQ(GetPixel(dc.Get(), 2, 4), kGreen);
    EXPECT_EQ(GetPixel(dc.Get(), 2, 2), kWhite);
    EXPECT_EQ(GetPixel(dc.Get(), 5, 2), kWhite);
    DeleteObject(green);
}

}  // namespace
