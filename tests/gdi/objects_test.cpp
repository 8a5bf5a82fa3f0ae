// DCs, stock objects, selection and deletion rules, bitmaps and the live counts.
#include "gdi_fixture.h"
#include "win16/gdi/gdi_reset.h"

using namespace gdi_test;
using win16::gdi::LiveDCCount;
using win16::gdi::LiveObjectCount;

namespace {

// Adds nothing to GdiTest; the subclass only gives these tests a suite name of their own.
class ObjectsTest : public GdiTest {};

TEST_F(ObjectsTest, FreshMemoryDCHasDefaultsAndAOneByOneMonochromeBitmap)
{
    const HDC hdc = CreateCompatibleDC(0);
    ASSERT_NE(hdc, 0);
    EXPECT_EQ(GetBkColor(hdc), kWhite);
    EXPECT_EQ(GetTextColor(hdc), kBlack);
    EXPECT_EQ(GetBkMode(hdc), OPAQUE);
    EXPECT_EQ(GetMapMode(hdc), MM_TEXT);

    // The DC's bitmap is reached by selecting another one in its place: SelectObject returns what
    // was there before, here the default bitmap that GetObject then measures.
    const HBITMAP mine = CreateBitmap(4, 4, 1, 1, nullptr);
    const HGDIOBJ original = SelectObject(hdc, mine);
    BITMAP info{};
    ASSERT_EQ(GetObject(original, sizeof info, &info), static_cast<INT>(sizeof info));
    EXPECT_EQ(info.bmWidth, 1);
    EXPECT_EQ(info.bmHeight, 1);
    EXPECT_EQ(info.bmPlanes, 1);
    EXPECT_EQ(info.bmBitsPixel, 1);

    // The default goes back before the delete, since DeleteObject refuses a bitmap that a DC still
    // holds.
    EXPECT_EQ(SelectObject(hdc, original), mine);
    EXPECT_TRUE(DeleteObject(mine));
    EXPECT_TRUE(DeleteDC(hdc));
}

TEST_F(ObjectsTest, SettersReturnTheOldValues)
{
    const HDC hdc = CreateCompatibleDC(0);
    // The first call returns the default white and the second the red set just before, which shows
    // that the first value was stored.
    EXPECT_EQ(SetBkColor(hdc, kRed), kWhite);
    EXPECT_EQ(SetBkColor(hdc, kBlue), kRed);
    EXPECT_EQ(SetTextColor(hdc, kGreen), kBlack);
    EXPECT_EQ(GetTextColor(hdc), kGreen);
    EXPECT_EQ(SetBkMode(hdc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(hdc, OPAQUE), TRANSPARENT);
    EXPECT_EQ(SetMapMode(hdc, MM_ANISOTROPIC), MM_TEXT);
    EXPECT_EQ(SetMapMode(hdc, MM_TEXT), MM_ANISOTROPIC);
    DeleteDC(hdc);
}

TEST_F(ObjectsTest, StaleAndWrongHandlesFail)
{
    const HDC hdc = CreateCompatibleDC(0);
    const HBRUSH brush = CreateSolidBrush(kRed);
    // The brush dies here but its handle value is kept. Nothing is created later in the test that
    // could take the same number over, so the handle stays stale.
    DeleteObject(brush);
    EXPECT_EQ(SelectObject(hdc, brush), 0);  // stale
    EXPECT_EQ(SelectObject(hdc, hdc), 0);    // a DC is no object
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(hdc));
    EXPECT_EQ(GetObject(brush, sizeof(BITMAP), nullptr), 0);
    // From here the DC is gone too, and calls given its handle must each fail in their own way: 0
    // for a handle or a mode, FALSE for DeleteDC and BitBlt, and 0xFFFFFFFF from GetPixel, which
    // cannot be mixed up with black (0).
    EXPECT_TRUE(DeleteDC(hdc));
    EXPECT_FALSE(DeleteDC(hdc));
    EXPECT_EQ(CreateCompatibleDC(hdc), 0);
    EXPECT_FALSE(BitBlt(hdc, 0, 0, 1, 1, 0, 0, 0, BLACKNESS));
    EXPECT_EQ(SetMapMode(hdc, MM_TEXT), 0);
    EXPECT_EQ(GetPixel(hdc, 0, 0), 0xFFFFFFFFu);
}

TEST_F(ObjectsTest, StockObjectsAreNeverDeleted)
{
    const struct {
        INT index;
        COLORREF colour;  // of the brushes
    } brushes[] = {
        {WHITE_BRUSH, 0xFFFFFF}, {LTGRAY_BRUSH, 0xC0C0C0}, {GRAY_BRUSH, 0x808080},
        {DKGRAY_BRUSH, 0x404040}, {BLACK_BRUSH, 0x000000},
    };
    MemoryDC dc(2, 1);
    for (const auto& b : brushes) {
        SCOPED_TRACE(b.index);
        const HGDIOBJ stock = GetStockObject(b.index);
        ASSERT_NE(stock, 0);
        // DeleteObject reports success for a stock object and leaves it alone. The fill below goes
        // through the same handle, so it would show a brush that had really been deleted.
        EXPECT_TRUE(DeleteObject(stock));
        const HGDIOBJ old = SelectObject(dc.Get(), stock);  // still alive and usable
        ASSERT_NE(old, 0);
        EXPECT_TRUE(PatBlt(dc.Get(), 0, 0, 2, 1, PATCOPY));
        EXPECT_EQ(GetPixel(dc.Get(), 1, 0), b.colour);
        SelectObject(dc.Get(), old);
    }
    // These are not tested by painting. It is enough that the index still gives the same handle
    // after the delete.
    for (INT index : {NULL_BRUSH, WHITE_PEN, BLACK_PEN, NULL_PEN, SYSTEM_FONT}) {
        SCOPED_TRACE(index);
        const HGDIOBJ stock = GetStockObject(index);
        ASSERT_NE(stock, 0);
        EXPECT_TRUE(DeleteObject(stock));
        EXPECT_EQ(GetStockObject(index), stock);
    }
    // In the Windows numbering 9 is the gap between NULL_PEN (8) and OEM_FIXED_FONT (10), so it
    // names no stock object.
    EXPECT_EQ(GetStockObject(9), 0);
    EXPECT_EQ(LiveObjectCount(), 1u);  // only the bitmap of dc
}

TEST_F(ObjectsTest, SelectedObjectsAreNotDeletedAndBitmapsGoIntoOneDCOnly)
{
    const HDC first = CreateCompatibleDC(0);
    const HDC second = CreateCompatibleDC(0);
    const HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, nullptr);
    const HBRUSH brush = CreateSolidBrush(kRed);
    // From here first holds the bitmap and second holds the brush. The returned defaults are kept
    // because selecting them again is how a DC lets go of an object.
    const HGDIOBJ first_default = SelectObject(first, bitmap);
    const HGDIOBJ default_brush = SelectObject(second, brush);
    ASSERT_NE(first_default, 0);

    // A refused selection must leave second as it was: its default bitmap is still what the later
    // SelectObject(second, other) returns.
    EXPECT_EQ(SelectObject(second, bitmap), 0);
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_EQ(SelectObject(first, bitmap), bitmap);  // into its own DC again: fine

    // The default bitmap itself may sit in many DCs at once.
    const HBITMAP other = CreateBitmap(2, 2, 1, 1, nullptr);
    // The handle that came out of first is also what second gives back as its own default, so one
    // shared bitmap serves both DCs. That is why it is exempt from the rule of one DC per bitmap.
    const HGDIOBJ second_default = SelectObject(second, other);
    EXPECT_EQ(SelectObject(second, first_default), other);
    EXPECT_EQ(second_default, first_default);

    // Deleting a DC lets go of what it held.
    EXPECT_TRUE(DeleteDC(first));
    // The same call failed above. It works now although the bitmap was never selected out of
    // first; deleting that DC was enough.
    EXPECT_NE(SelectObject(second, bitmap), 0);
    // Both defaults go back into second before the deletes, because second now holds bitmap and
    // brush, and held objects are refused.
    SelectObject(second, first_default);
    SelectObject(second, default_brush);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(other));
    EXPECT_TRUE(DeleteDC(second));
    EXPECT_EQ(LiveObjectCount(), 0u);
    EXPECT_EQ(LiveDCCount(), 0u);
}

TEST_F(ObjectsTest, LiveCountsFollowCreationAndDeletion)
{
    // Starting from zero makes the absolute counts below belong to this test alone.
    ASSERT_EQ(LiveObjectCount(), 0u);
    ASSERT_EQ(LiveDCCount(), 0u);
    const HDC memory = CreateCompatibleDC(0);
    // An empty ScreenArea will do, as nothing is drawn here; only the kind of DC matters.
    const HDC screen = ScreenDCOf([] { return win16::gdi::ScreenArea{}; });
    const HGDIOBJ objects[] = {
        CreateBitmap(3, 3, 1, 1, nullptr), CreateCompatibleBitmap(screen, 3, 3), CreateSolidBrush(kRed),
        CreatePen(PS_SOLID, 2, kBlue),
    };
    // One memory DC and one screen DC, then one object for each entry of the array. The default
    // bitmap inside the memory DC is not counted.
    EXPECT_EQ(LiveDCCount(), 2u);
    EXPECT_EQ(LiveObjectCount(), 4u);
    for (HGDIOBJ object : objects)
        EXPECT_TRUE(DeleteObject(object));
    EXPECT_FALSE(DeleteDC(screen));  // a screen DC goes back through its own call
    EXPECT_TRUE(win16::gdi::DeleteScreenDC(screen));
    // The refusal holds the other way round too, and a refused delete leaves the DC alive:
    // DeleteDC still succeeds on the same handle next.
    EXPECT_FALSE(win16::gdi::DeleteScreenDC(memory));
    EXPECT_TRUE(DeleteDC(memory));
    EXPECT_EQ(LiveObjectCount(), 0u);
    EXPECT_EQ(LiveDCCount(), 0u);
}

TEST_F(ObjectsTest, CompatibleBitmapsFollowTheDC)
{
    const HDC screen = ScreenDCOf([] { return win16::gdi::ScreenArea{}; });
    // Although made from a 32-bit screen DC, it starts with the monochrome default bitmap, so the
    // table expects 1 bit from it.
    const HDC memory = CreateCompatibleDC(screen);
    const struct {
        const char* what;
        HDC hdc;
        BYTE bits;
    } cases[] = {
        {"screen DC", screen, 32},
        {"fresh memory DC (default mono bitmap)", memory, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const HBITMAP bitmap = CreateCompatibleBitmap(c.hdc, 5, 3);
        BITMAP info{};
        ASSERT_EQ(GetObject(bitmap, sizeof info, &info), static_cast<INT>(sizeof info));
        EXPECT_EQ(info.bmWidth, 5);
        EXPECT_EQ(info.bmHeight, 3);
        EXPECT_EQ(info.bmPlanes, 1);
        EXPECT_EQ(info.bmBitsPixel, c.bits);
        DeleteObject(bitmap);
    }
    // With a colour bitmap selected, the memory DC makes colour bitmaps.
    const HBITMAP colour = CreateCompatibleBitmap(screen, 2, 2);
    const HGDIOBJ old = SelectObject(memory, colour);
    // The same DC gave 1 bit in the table above. The depth follows the bitmap selected at the time
    // of the call, not the DC that memory was made from.
    const HBITMAP made = CreateCompatibleBitmap(memory, 2, 2);
    BITMAP info{};
    GetObject(made, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 32);
    DeleteObject(made);
    SelectObject(memory, old);
    DeleteObject(colour);
    DeleteDC(memory);
    win16::gdi::DeleteScreenDC(screen);
}

TEST_F(ObjectsTest, CreateBitmapReadsWordPaddedRows)
{
    // 10 x 2 monochrome: rows of 2 bytes of pixels, padded to a WORD (already even).
    // Row 0: 1010000011 -> 0xA0 0xC0; row 1: 0100000001 -> 0x40 0x40.
    const BYTE mono[] = {0xA0, 0xC0, 0x40, 0x40};
    // A set bit reads as white and a clear bit as black, with the highest bit leftmost. Pixel 8 is
    // the top bit of the second byte: set in 0xC0 (row 0, white), clear in 0x40 (row 1, black).
    const HBITMAP bitmap = CreateBitmap(10, 2, 1, 1, mono);
    // 3 x 1 at 4 bits: one row of 2 bytes, padded to 2; indices 9 (red), 12 (blue), 15 (white).
    const BYTE nibbles[] = {0x9C, 0xF0};
    // The high nibble is the left pixel: 0x9C gives 9 and then 12, 0xF0 gives 15 and an unused
    // nibble.
    const HBITMAP colour = CreateBitmap(3, 1, 1, 4, nibbles);
    // 1 x 2 at 24 bits: rows of 3 bytes padded to 4 (B, G, R).
    const BYTE triples[] = {0x00, 0x00, 0xFF, 0, 0x00, 0xFF, 0x00, 0};
    // The top row comes first in memory. If the padding byte were not skipped, row 1 would start
    // one byte early, read 0, 0, 0xFF and come out red instead of green.
    const HBITMAP rgb = CreateBitmap(1, 2, 1, 24, triples);

    MemoryDC dc(1, 1);
    const struct {
        HBITMAP bitmap;
        INT x, y;
        COLORREF expected;
    } pixels[] = {
        {bitmap, 0, 0, kWhite}, {bitmap, 1, 0, kBlack}, {bitmap, 2, 0, kWhite}, {bitmap, 8, 0, kWhite},
        {bitmap, 9, 0, kWhite}, {bitmap, 0, 1, kBlack}, {bitmap, 1, 1, kWhite}, {bitmap, 9, 1, kWhite},
        {bitmap, 8, 1, kBlack}, {colour, 0, 0, kRed},   {colour, 1, 0, kBlue},  {colour, 2, 0, kWhite},
        {rgb, 0, 0, kRed},      {rgb, 0, 1, kGreen},
    };
    for (size_t i = 0; i < std::size(pixels); ++i) {
        SCOPED_TRACE(i);
        // Each bitmap is selected for a single read and taken out again, so that it is free for
        // later rounds and for the deletes at the end.
        const HGDIOBJ old = SelectObject(dc.Get(), pixels[i].bitmap);
        EXPECT_EQ(GetPixel(dc.Get(), pixels[i].x, pixels[i].y), pixels[i].expected);
        SelectObject(dc.Get(), old);
    }
    // Two planes, 3 bits per pixel and a negative width: each call has one bad argument, so each
    // tests one refusal.
    EXPECT_EQ(CreateBitmap(4, 4, 2, 1, nullptr), 0);
    EXPECT_EQ(CreateBitmap(4, 4, 1, 3, nullptr), 0);
    EXPECT_EQ(CreateBitmap(-1, 4, 1, 1, nullptr), 0);
    DeleteObject(bitmap);
    DeleteObject(colour);
    DeleteObject(rgb);
}

// A bitmap made right after one of its size was deleted may reuse that storage (left white here);
// whatever its first use, it starts black.
TEST_F(ObjectsTest, ABitmapOnReusedStorageStartsBlack)
{
    // The source is white in the monochrome pass and red in the colour pass, so the table holds
    // this marker and the loop puts the real colour in.
    constexpr COLORREF kSource = 1;  // stands for the source's own colour
    const struct {
        const char* what;
        // Acts on the new bitmap (selected in hdc, 8 x 6); returns a pixel afterwards.
        COLORREF (*use)(HDC hdc, HDC source);
        COLORREF expected;
    } cases[] = {
        {"read at once", [](HDC hdc, HDC) { return GetPixel(hdc, 7, 5); }, kBlack},
        {"combined with its pixels", [](HDC hdc, HDC source) {
             // Leftover white would show here, since white AND red is red, while black AND red
             // stays black.
             BitBlt(hdc, 0, 0, 8, 6, source, 0, 0, SRCAND);
             return GetPixel(hdc, 3, 3);
         }, kBlack},
        {"partly overwritten", [](HDC hdc, HDC source) {
             // Writes columns 0 to 3 only; the pixel read at x = 6 was never touched and must
             // still be black.
             BitBlt(hdc, 0, 0, 4, 6, source, 0, 0, SRCCOPY);
             return GetPixel(hdc, 6, 2);
         }, kBlack},
        {"overwritten only outside", [](HDC hdc, HDC source) {
             // The target starts at (8, 6), just past the last pixel (7, 5), so clipping leaves
             // nothing to write and the bitmap must still count as fresh.
             BitBlt(hdc, 8, 6, 4, 4, source, 0, 0, SRCCOPY);
             return GetPixel(hdc, 0, 0);
         }, kBlack},
        {"overwritten whole", [](HDC hdc, HDC source) {
             BitBlt(hdc, 0, 0, 8, 6, source, 0, 0, SRCCOPY);
             return GetPixel(hdc, 7, 5);
         }, kSource},
        {"a source first", [](HDC hdc, HDC source) {
             // The new bitmap is only read from; its black must replace the white or red of the
             // source.
             BitBlt(source, 0, 0, 8, 6, hdc, 0, 0, SRCCOPY);
             return GetPixel(source, 1, 1);
         }, kBlack},
    };
    for (const auto& c : cases) {
        for (const bool mono : {true, false}) {
            // What a monochrome bitmap takes from a white source is white.
            const COLORREF source_colour = mono ? kWhite : kRed;
            MemoryDC source(8, 6);
            source.Fill(source_colour);
            {
                // The inner block destroys this bitmap before fresh is made, so storage of the
                // same size is free to be used again. Painting it white makes leftovers visible
                // against the expected black.
                MemoryDC used(8, 6, mono);
                BitBlt(used.Get(), 0, 0, 8, 6, 0, 0, 0, WHITENESS);
            }
            MemoryDC fresh(8, 6, mono);
            const COLORREF expected = c.expected == kSource ? source_colour : c.expected;
            EXPECT_EQ(c.use(fresh.Get(), source.Get()), expected) << c.what << (mono ? ", monochrome" : ", colour");
        }
    }
}

TEST_F(ObjectsTest, ResetGdiForgetsEveryObjectAndBlanksTheScreen)
{
    // Neither handle is kept or deleted; the reset has to clear both away.
    CreateCompatibleDC(0);
    CreateSolidBrush(kRed);
    win16::Surface picture{2, 1, {kRed, kGreen}};
    win16::gdi::PaintScreen(picture);
    EXPECT_EQ(ScreenAt(1, 0), kGreen);
    // The arguments are the new screen size. Pixel (1, 0) was green a moment ago, so black there
    // shows that the old picture did not survive.
    win16::gdi::ResetGdi(20, 10);
    EXPECT_EQ(LiveDCCount(), 0u);
    EXPECT_EQ(LiveObjectCount(), 0u);
    EXPECT_EQ(win16::gdi::Screen().width, 20);
    EXPECT_EQ(ScreenAt(1, 0), kBlack);
}

}  // namespace
