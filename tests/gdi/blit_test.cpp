// BitBlt and PatBlt: the raster operations, the colour conversions, clipping and mapping.
#include <algorithm>
#include <functional>

#include "gdi_fixture.h"

using namespace gdi_test;

namespace {

// Checks blits by drawing a few pixels on memory DCs or on the small fixture screen, reading them
// back with GetPixel or ScreenAt and comparing them with colours worked out beforehand. The
// fixture starts the platform again before each test, and MemoryDC puts its bitmap back and
// deletes it at scope end, so a test cleans up only its own brushes and screen DCs. Geometry tests
// scan a whole surface for one colour and compare its bounding box. Screen tests pass a callback
// that supplies origin and visible rectangles, and also read the damage that drawing leaves.
class BlitTest : public GdiTest {};

// With P = 0xF0, S = 0xCC and D = 0xAA in every byte, each bit position meets one of the eight
// (p, s, d) combinations, so the result is the operation's formula over those bytes.
TEST_F(BlitTest, NamedRopsFollowTheirFormulas)
{
    using F = std::function<DWORD(DWORD, DWORD, DWORD)>;
    const struct {
        const char* name;
        DWORD rop;
        // Takes whole COLORREF values as (p, s, d); an operand the operation ignores is left
        // unnamed.
        F formula;
    } rops[] = {
        {"SRCCOPY", SRCCOPY, [](DWORD, DWORD s, DWORD) { return s; }},
        {"SRCPAINT", SRCPAINT, [](DWORD, DWORD s, DWORD d) { return s | d; }},
        {"SRCAND", SRCAND, [](DWORD, DWORD s, DWORD d) { return s & d; }},
        {"SRCINVERT", SRCINVERT, [](DWORD, DWORD s, DWORD d) { return s ^ d; }},
        {"SRCERASE", SRCERASE, [](DWORD, DWORD s, DWORD d) { return s & ~d; }},
        {"NOTSRCCOPY", NOTSRCCOPY, [](DWORD, DWORD s, DWORD) { return ~s; }},
        {"NOTSRCERASE", NOTSRCERASE, [](DWORD, DWORD s, DWORD d) { return ~(s | d); }},
        {"MERGECOPY", MERGECOPY, [](DWORD p, DWORD s, DWORD) { return p & s; }},
        {"MERGEPAINT", MERGEPAINT, [](DWORD, DWORD s, DWORD d) { return ~s | d; }},
        {"PATCOPY", PATCOPY, [](DWORD p, DWORD, DWORD) { return p; }},
        {"PATPAINT", PATPAINT, [](DWORD p, DWORD s, DWORD d) { return p | ~s | d; }},
        {"PATINVERT", PATINVERT, [](DWORD p, DWORD, DWORD d) { return p ^ d; }},
        {"DSTINVERT", DSTINVERT, [](DWORD, DWORD, DWORD d) { return ~d; }},
        {"BLACKNESS", BLACKNESS, [](DWORD, DWORD, DWORD) { return 0u; }},
        {"WHITENESS", WHITENESS, [](DWORD, DWORD, DWORD) { return ~0u; }},
        {"D (no operation)", 0x00AA0029, [](DWORD, DWORD, DWORD d) { return d; }},
    };
    // All three channels hold the same byte, so a result is one byte repeated and channel order
    // cannot matter.
    const COLORREF p = 0xF0F0F0, s = 0xCCCCCC, d = 0xAAAAAA;
    MemoryDC src(1, 1), dst(1, 1);
    SetPixel(src.Get(), 0, 0, s);
    const HBRUSH brush = CreateSolidBrush(p);
    const HGDIOBJ old_brush = SelectObject(dst.Get(), brush);
    for (const auto& r : rops) {
        SCOPED_TRACE(r.name);
        // Every operation needs the same starting D, and the previous one left its own result
        // here.
        SetPixel(dst.Get(), 0, 0, d);
        ASSERT_TRUE(BitBlt(dst.Get(), 0, 0, 1, 1, src.Get(), 0, 0, r.rop));
        const COLORREF got = GetPixel(dst.Get(), 0, 0);
        // The mask drops the top byte that ~ sets: NOTSRCCOPY gives ~0x00CCCCCC = 0xFF333333,
        // which is compared as 0x333333.
        EXPECT_EQ(got, r.formula(p, s, d) & 0xFFFFFF);
        // Bits 16 to 23 of a raster operation code are its result for these very bytes. SRCAND has
        // 0x88 there, which is 0xCC & 0xAA, so the pixel must be 0x888888.
        EXPECT_EQ(got, ((r.rop >> 16) & 0xFF) * 0x010101u);  // the truth table itself
    }
    // The brush has to leave the DC before it is deleted.
    SelectObject(dst.Get(), old_brush);
    DeleteObject(brush);
}

TEST_F(BlitTest, RopsOnMonochromeBitmapsWorkOnBits)
{
    MemoryDC src(2, 2, true), dst(2, 2, true);
    // Source: white on the diagonal; destination: white in the top row.
    SetPixel(src.Get(), 0, 0, kWhite);
    // The other two source pixels are never set; the expected values count on them being black.
    SetPixel(src.Get(), 1, 1, kWhite);
    const struct {
        DWORD rop;
        // With white as 1, the source reads 1,0,0,1 and the destination 1,1,0,0 in this order, so
        // SRCINVERT gives 0,1,0,1.
        COLORREF expected[4];  // (0,0), (1,0), (0,1), (1,1)
    } cases[] = {
        {SRCAND, {kWhite, kBlack, kBlack, kBlack}},
        {SRCPAINT, {kWhite, kWhite, kBlack, kWhite}},
        {SRCINVERT, {kBlack, kWhite, kBlack, kWhite}},
        {NOTSRCCOPY, {kBlack, kWhite, kWhite, kBlack}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rop);
        // Both rows are rebuilt for each case, because the last blit overwrote them.
        PatBlt(dst.Get(), 0, 0, 2, 2, BLACKNESS);
        PatBlt(dst.Get(), 0, 0, 2, 1, WHITENESS);
        BitBlt(dst.Get(), 0, 0, 2, 2, src.Get(), 0, 0, c.rop);
        EXPECT_EQ(GetPixel(dst.Get(), 0, 0), c.expected[0]);
        EXPECT_EQ(GetPixel(dst.Get(), 1, 0), c.expected[1]);
        EXPECT_EQ(GetPixel(dst.Get(), 0, 1), c.expected[2]);
        EXPECT_EQ(GetPixel(dst.Get(), 1, 1), c.expected[3]);
    }
}

TEST_F(BlitTest, ColourToMonochromeMakesTheSourceBackgroundWhite)
{
    MemoryDC colour(4, 1), mono(4, 1, true);
    const COLORREF row[4] = {kRed, kBlue, kWhite, kBlue};
    for (int x = 0; x < 4; ++x)
        SetPixel(colour.Get(), x, 0, row[x]);
    // Pixels equal to this colour become white and the others black, so even the white source
    // pixel at x = 2 ends up black.
    SetBkColor(colour.Get(), kBlue);
    // Were this red used instead, x = 0 would come out white and the test would fail.
    SetBkColor(mono.Get(), kRed);  // the destination's colours play no part here
    ASSERT_TRUE(BitBlt(mono.Get(), 0, 0, 4, 1, colour.Get(), 0, 0, SRCCOPY));
    const COLORREF expected[4] = {kBlack, kWhite, kBlack, kWhite};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(GetPixel(mono.Get(), x, 0), expected[x]) << x;
}

TEST_F(BlitTest, MonochromeToColourUsesTheDestinationBackgroundAndTextColours)
{
    MemoryDC mono(2, 1, true), colour(2, 1);
    SetPixel(mono.Get(), 0, 0, kWhite);
    SetBkColor(mono.Get(), kBlue);  // the source's colours play no part here
    // A fresh DC: white and black.
    BitBlt(colour.Get(), 0, 0, 2, 1, mono.Get(), 0, 0, SRCCOPY);
    // A white source bit takes the background colour and a black one the text colour.
    EXPECT_EQ(GetPixel(colour.Get(), 0, 0), kWhite);
    EXPECT_EQ(GetPixel(colour.Get(), 1, 0), kBlack);
    // Neither new colour is black or white, so a blit that ignored them would show.
    SetBkColor(colour.Get(), kGreen);
    SetTextColor(colour.Get(), kRed);
    BitBlt(colour.Get(), 0, 0, 2, 1, mono.Get(), 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(colour.Get(), 0, 0), kGreen);
    EXPECT_EQ(GetPixel(colour.Get(), 1, 0), kRed);
}

// Where a colour is in a DC's w x h area: its bounding box and how many pixels have it.
struct Found {
    // Right and bottom are exclusive, as in any RECT: a single pixel at (2, 1) gives {2, 1, 3, 2}.
    RECT box{0, 0, 0, 0};
    int count = 0;
};
Found FindColour(HDC hdc, int w, int h, COLORREF colour)
{
    Found f;
    // Starts inside out, so the first match sets all four edges through min and max.
    f.box = {INT(w), INT(h), 0, 0};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (GetPixel(hdc, x, y) == colour) {
                ++f.count;
                f.box = {std::min<INT>(f.box.left, x), std::min<INT>(f.box.top, y),
                         std::max<INT>(f.box.right, x + 1), std::max<INT>(f.box.bottom, y + 1)};
            }
    // Without a match the inverted start would remain; callers get an empty box instead.
    if (f.count == 0)
        f.box = {0, 0, 0, 0};
    return f;
}

void ExpectBox(const RECT& got, const RECT& want)
{
    // Compared edge by edge, so a failure tells which edge is off.
    EXPECT_EQ(got.left, want.left);
    EXPECT_EQ(got.top, want.top);
    EXPECT_EQ(got.right, want.right);
    EXPECT_EQ(got.bottom, want.bottom);
}

TEST_F(BlitTest, ClipsAtEveryEdgeOfSourceAndDestination)
{
    const struct {
        const char* what;
        INT x, y, sx, sy;
        // The part of the 4 x 4 block that lies within both surfaces. From source (-1, -2) the
        // first real pixel lands at (1, 2), leaving {1, 2, 4, 4}.
        RECT red;
    } cases[] = {
        {"inside", 2, 2, 0, 0, {2, 2, 6, 6}},
        {"past the destination's left and top", -2, -3, 0, 0, {0, 0, 2, 1}},
        {"past the destination's right", 6, 1, 0, 0, {6, 1, 8, 5}},
        {"past the destination's bottom", 1, 7, 0, 0, {1, 7, 5, 8}},
        {"before the source's left and top", 0, 0, -1, -2, {1, 2, 4, 4}},
        {"past the source's right and bottom", 3, 3, 2, 3, {3, 3, 5, 4}},
    };
    MemoryDC src(4, 4), dst(8, 8);
    src.Fill(kRed);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dst.Fill(kWhite);
        ASSERT_TRUE(BitBlt(dst.Get(), c.x, c.y, 4, 4, src.Get(), c.sx, c.sy, SRCCOPY));
        const Found red = FindColour(dst.Get(), 8, 8, kRed);
        ExpectBox(red.box, c.red);
        // A count equal to the box's area means the box is solid red, without holes.
        EXPECT_EQ(red.count, (c.red.right - c.red.left) * (c.red.bottom - c.red.top));
        // The remaining pixels must still be white: parts of the block that lie outside the source
        // write nothing, not even black.
        EXPECT_EQ(red.count + FindColour(dst.Get(), 8, 8, kWhite).count, 64);
    }
}

TEST_F(BlitTest, ScreenDCDrawsOnlyInItsVisibleRectsFromItsOrigin)
{
    // A window at (10, 8) whose middle is covered: two visible strips, asked for at every call.
    std::vector<RECT> visible = {{10, 8, 20, 20}, {30, 8, 40, 20}};
    // The lambda holds a reference to visible, so changing the vector later changes what the DC
    // may draw on.
    const HDC hdc = ScreenDCOf([&visible] { return win16::gdi::ScreenArea{{10, 8}, visible}; });
    // Discards earlier damage, so the box read below comes from this PatBlt alone.
    win16::gdi::TakeScreenDamage();
    ASSERT_TRUE(PatBlt(hdc, 0, 0, 40, 20, WHITENESS));

    const struct {
        int x, y;
        COLORREF expected;
    } screen[] = {
        {10, 8, kWhite},  {19, 19, kWhite}, {20, 8, kBlack}, {29, 19, kBlack}, {30, 8, kWhite},
        {39, 19, kWhite}, {40, 8, kBlack},  {9, 8, kBlack},  {10, 7, kBlack},  {10, 20, kBlack},
    };
    for (const auto& p : screen)
        EXPECT_EQ(ScreenAt(p.x, p.y), p.expected) << p.x << "," << p.y;
    // Damage is one bounding box, so it spans the covered gap from 20 to 30 as well. Taking it
    // also clears it, as the next line checks.
    ExpectBox(win16::gdi::TakeScreenDamage(), {10, 8, 40, 20});
    ExpectBox(win16::gdi::TakeScreenDamage(), {0, 0, 0, 0});

    // A window opened above since: the DC follows it without being made again.
    visible = {{10, 8, 12, 10}};
    // Same rectangle as before, but now only the 2 x 2 corner may turn black; the earlier white
    // stays elsewhere.
    PatBlt(hdc, 0, 0, 40, 20, BLACKNESS);
    EXPECT_EQ(ScreenAt(11, 9), kBlack);
    EXPECT_EQ(ScreenAt(12, 9), kWhite);
    EXPECT_EQ(ScreenAt(30, 8), kWhite);
    ExpectBox(win16::gdi::TakeScreenDamage(), {10, 8, 12, 10});

    // Reading back: pixels outside the visible area are not the DC's.
    EXPECT_EQ(GetPixel(hdc, 0, 0), kBlack);
    // (5, 5) is screen (15, 13), outside the visible corner, so GetPixel returns CLR_INVALID.
    EXPECT_EQ(GetPixel(hdc, 5, 5), 0xFFFFFFFFu);
    win16::gdi::DeleteScreenDC(hdc);
}

TEST_F(BlitTest, ScreenDCIsAskedForItsAreaOncePerCall)
{
    int asked = 0;
    const HDC hdc = ScreenDCOf([&asked] {
        // Counts each request for the area. A single request means that one call works from one
        // area throughout, even with the screen as both source and destination.
        ++asked;
        return win16::gdi::ScreenArea{{2, 2}, {{2, 2, 20, 12}, {30, 2, 40, 12}}};
    });
    MemoryDC colour(16, 8), mono(16, 8, true);
    const struct {
        const char* what;
        std::function<BOOL()> draw;
    } calls[] = {
        {"onto the screen", [&] { return BitBlt(hdc, 0, 0, 16, 8, colour.Get(), 0, 0, SRCCOPY); }},
        {"from the screen", [&] { return BitBlt(colour.Get(), 0, 0, 16, 8, hdc, 0, 0, SRCINVERT); }},
        {"from the screen to monochrome", [&] { return BitBlt(mono.Get(), 0, 0, 16, 8, hdc, 0, 0, SRCCOPY); }},
        {"within the screen", [&] { return BitBlt(hdc, 1, 1, 30, 8, hdc, 0, 0, SRCCOPY); }},
        {"all three operands", [&] { return BitBlt(hdc, 0, 0, 16, 8, mono.Get(), 0, 0, 0x00E20746); }},
        {"pattern only", [&] { return PatBlt(hdc, 0, 0, 40, 10, PATINVERT); }},
    };
    for (const auto& c : calls) {
        // Reset per case, so requests made while creating the DC or by earlier cases do not count.
        asked = 0;
        EXPECT_TRUE(c.draw()) << c.what;
        EXPECT_EQ(asked, 1) << c.what;
    }
    win16::gdi::DeleteScreenDC(hdc);
}

TEST_F(BlitTest, ScreenToBitmapAndBackCopiesThroughTheOrigin)
{
    const HDC hdc = ScreenDCOf([] { return win16::gdi::ScreenArea{{5, 5}, {{0, 0, 64, 48}}}; });
    MemoryDC work(3, 3);
    work.Fill(kGreen);
    // Origin (5, 5) puts logical (1, 1) at screen (6, 6), so the green square covers 6 to 8 on
    // both axes.
    BitBlt(hdc, 1, 1, 3, 3, work.Get(), 0, 0, SRCCOPY);
    EXPECT_EQ(ScreenAt(6, 6), kGreen);
    EXPECT_EQ(ScreenAt(8, 8), kGreen);
    EXPECT_EQ(ScreenAt(9, 9), kBlack);
    // Red is expected nowhere afterwards, so a pixel the copy back missed would show.
    work.Fill(kRed);
    // Reads from screen (7, 7): two green pixels along the diagonal, then the black one at (9, 9).
    BitBlt(work.Get(), 0, 0, 3, 3, hdc, 2, 2, SRCCOPY);
    EXPECT_EQ(GetPixel(work.Get(), 0, 0), kGreen);
    EXPECT_EQ(GetPixel(work.Get(), 2, 2), kBlack);
    win16::gdi::DeleteScreenDC(hdc);
}

TEST_F(BlitTest, OverlappingCopyOnOneSurfaceReadsBeforeWriting)
{
    MemoryDC dc(4, 1);
    const COLORREF row[4] = {kRed, kGreen, kBlue, kWhite};
    for (int x = 0; x < 4; ++x)
        SetPixel(dc.Get(), x, 0, row[x]);
    // Copying in place from left to right would spread the red of x = 0 over the whole row.
    BitBlt(dc.Get(), 1, 0, 3, 1, dc.Get(), 0, 0, SRCCOPY);
    const COLORREF expected[4] = {kRed, kRed, kGreen, kBlue};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(GetPixel(dc.Get(), x, 0), expected[x]) << x;
}

TEST_F(BlitTest, CoordinatesAndExtentsGoThroughTheMapping)
{
    MemoryDC dst(8, 8), src(2, 2);
    src.Fill(kRed);
    dst.Fill(kWhite);
    // The extents set below take effect only in a mode that lets them be changed.
    SetMapMode(dst.Get(), MM_ANISOTROPIC);
    SetWindowExt(dst.Get(), 1, 1);
    SetViewportExt(dst.Get(), 2, 2);
    SetViewportOrg(dst.Get(), 1, 1);
    // Logical (1, 1) size 2 x 2 is device (3, 3) size 4 x 4; the source is only 2 x 2 device pixels.
    BitBlt(dst.Get(), 1, 1, 2, 2, src.Get(), 0, 0, SRCCOPY);
    // FindColour reads through the DC's mapping too, so it is reset to make logical and device
    // pixels the same.
    SetMapMode(dst.Get(), MM_TEXT);
    SetViewportOrg(dst.Get(), 0, 0);
    const Found red = FindColour(dst.Get(), 8, 8, kRed);
    ExpectBox(red.box, {3, 3, 5, 5});
    PatBlt(dst.Get(), 0, 0, 8, 8, WHITENESS);
    SetMapMode(dst.Get(), MM_ANISOTROPIC);
    SetViewportExt(dst.Get(), 2, 2);
    // The origin is back at 0 here, so logical (1, 1) is device (2, 2), and the 2 x 2 size doubles
    // to 4 x 4.
    PatBlt(dst.Get(), 1, 1, 2, 2, BLACKNESS);
    SetMapMode(dst.Get(), MM_TEXT);
    ExpectBox(FindColour(dst.Get(), 8, 8, kBlack).box, {2, 2, 6, 6});
}

TEST_F(BlitTest, PatBltPaintsTheSelectedBrushAndRefusesSourceOperations)
{
    MemoryDC dc(2, 2);
    dc.Fill(kBlack);
    const HBRUSH brush = CreateSolidBrush(kBlue);
    const HGDIOBJ old = SelectObject(dc.Get(), brush);
    EXPECT_TRUE(PatBlt(dc.Get(), 0, 0, 1, 2, PATCOPY));
    // The refused call must also draw nothing: (1, 1), which PATCOPY did not cover, is still black
    // below.
    EXPECT_FALSE(PatBlt(dc.Get(), 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(GetPixel(dc.Get(), 0, 1), kBlue);
    EXPECT_EQ(GetPixel(dc.Get(), 1, 1), kBlack);
    SelectObject(dc.Get(), GetStockObject(NULL_BRUSH));
    EXPECT_TRUE(PatBlt(dc.Get(), 0, 0, 2, 2, PATCOPY));  // a hollow brush paints nothing
    EXPECT_EQ(GetPixel(dc.Get(), 1, 1), kBlack);
    // The blue brush left the DC when NULL_BRUSH was selected; this restores the DC's first brush
    // before the blue one is deleted.
    SelectObject(dc.Get(), old);
    DeleteObject(brush);
}

}  // namespace
