// The specialised blit loops against the general ternary evaluator: row by row for every raster
// operation and conversion, and whole blits on random small surfaces, clipped and unclipped.
#include <random>
#include <string>
#include <vector>

#include "gdi_fixture.h"
#include "win16/gdi/blit_rows.h"
#include "win16/gdi/colour.h"
#include "win16/gdi/device_context.h"
#include "win16/gdi/gdi_objects.h"
#include "win16/gdi/raster_op.h"

using namespace gdi_test;
using win16::gdi::ApplyRop;
using win16::gdi::RowCombiner;
using win16::gdi::SourceConversion;

namespace {

using Kind = SourceConversion::Kind;

// Colours that include the background of the colour -> mono cases, so both outcomes occur.
constexpr COLORREF kBackground = RGB(10, 200, 30);
constexpr COLORREF kBrush = RGB(200, 120, 40);

// About a third of the draws are the background itself, which 24 random bits would hardly ever
// hit; without them nearly every colour -> mono pixel would come out black.
COLORREF RandomColour(std::mt19937& random)
{
    if (random() % 3 == 0)
        return kBackground;
    return random() & 0xFFFFFF;
}

COLORREF RandomMono(std::mt19937& random) { return random() % 2 == 0 ? kBlack : kWhite; }

// The kind has to agree with the two flags: None when both sides have the same depth, otherwise
// the conversion from the source's depth to the destination's.
struct RowCase {
    const char* what;
    Kind kind;
    bool source_mono;
    bool dest_mono;
};

constexpr RowCase kRowCases[] = {
    {"colour -> colour", Kind::None, false, false},
    {"mono -> mono", Kind::None, true, true},
    {"mono -> colour", Kind::MonoToColour, true, false},
    {"colour -> mono", Kind::ColourToMono, false, true},
};

// The operations that must never fall back to the general loop.
constexpr DWORD kNamedFastRops[] = {SRCCOPY, SRCPAINT,  SRCAND,    SRCINVERT, SRCERASE,  NOTSRCCOPY, NOTSRCERASE,
                                    MERGEPAINT, PATCOPY, PATINVERT, DSTINVERT, BLACKNESS, WHITENESS};

// Only the choice of loop is checked here, and no row is combined; the next test compares the
// results.
TEST(BlitRowsTest, NamedOperationsTakeASpecialisedLoopForEveryConversion)
{
    for (const RowCase& c : kRowCases)
        for (DWORD rop : kNamedFastRops) {
            SourceConversion convert;
            convert.kind = c.kind;
            EXPECT_TRUE(RowCombiner::For(win16::gdi::RopIndex(rop), 0, convert).Specialised())
                << c.what << " rop " << std::hex << rop;
        }
}

TEST(BlitRowsTest, EverySpecialisedRowMatchesTheGeneralEvaluator)
{
    // The fixed seed makes a failure come back with the same pixels on the next run.
    std::mt19937 random(1234);
    int specialised = 0;
    for (const RowCase& c : kRowCases)
        for (int rop = 0; rop < 256; ++rop) {
            SourceConversion convert;
            convert.kind = c.kind;
            convert.one = RandomColour(random);
            convert.zero = RandomColour(random);
            convert.background = kBackground;
            // A mono surface holds only black and white, so a pattern for one must be one of these
            // as well.
            const COLORREF pattern = c.dest_mono ? RandomMono(random) : RandomColour(random);
            const RowCombiner fast = RowCombiner::For(static_cast<uint8_t>(rop), pattern, convert);
            // The same operation forced through the general loop gives the reference. If this one
            // were specialised too, the comparison could set a loop against itself, hence the
            // assertion.
            const RowCombiner general = RowCombiner::General(static_cast<uint8_t>(rop), pattern, convert);
            ASSERT_FALSE(general.Specialised());
            // Operations without a fast loop have nothing to compare. The count after the loops
            // keeps this skip from hiding a loop that is no longer chosen.
            if (!fast.Specialised())
                continue;
            // Counted once per operation and conversion, not per row length: 16 + 16 - 4 = 28
            // operations for each of 4 conversions make 112.
            ++specialised;
            // Lengths below, at and past the vector widths, with odd tails.
            for (int count : {0, 1, 3, 4, 7, 8, 17, 37}) {
                std::vector<COLORREF> source(count), dest(count);
                for (int i = 0; i < count; ++i) {
                    source[i] = c.source_mono ? RandomMono(random) : RandomColour(random);
                    dest[i] = c.dest_mono ? RandomMono(random) : RandomColour(random);
                }
                // Both loops must start from the same destination, since many operations read it
                // as well as write it.
                std::vector<COLORREF> want = dest;
                general(want.data(), source.data(), count);
                fast(dest.data(), source.data(), count);
                ASSERT_EQ(dest, want) << c.what << " rop " << std::hex << rop << std::dec << " count " << count;
            }
        }
    // The 16 operations without a pattern and the 16 without a source (4 of them in both), for
    // each conversion.
    EXPECT_EQ(specialised, 4 * 28);
}

// A memory DC's bitmap filled at random; the test sets and reads its pixels directly.
class RandomSurface {
public:
    RandomSurface(int width, int height, bool mono, std::mt19937& random) : dc_(width, height, mono), mono_(mono)
    {
        for (COLORREF& v : Surface().pixels)
            v = mono ? RandomMono(random) : RandomColour(random);
    }

    HDC Get() const { return dc_.Get(); }
    bool Mono() const { return mono_; }
    // Refers to the pixels that the bitmap itself holds, so a value written here is what the next
    // BitBlt reads. The method hides the type's name inside the class, which is why the type is
    // written with its namespace.
    win16::Surface& Surface() const { return win16::gdi::FindBitmap(dc_.Bitmap())->Pixels(); }

private:
    MemoryDC dc_;
    bool mono_;
};

// The surface sizes come first, then the blit as BitBlt takes it: destination corner, extent and
// source corner. The corners may be negative and the extent may pass either surface's edge.
struct Placement {
    const char* what;
    int source_width, source_height, dest_width, dest_height;
    INT x, y, width, height, sx, sy;
};

// Clipping the destination's left must move the source's start too: with x -2 and width 10 on 7
// columns, columns 0 to 6 take source columns 2 to 8. Where both widths are equal and full rows
// are copied, the rows lie end to end in memory, a case of its own for a fast path.
constexpr Placement kPlacements[] = {
    {"inside both", 9, 6, 11, 7, 1, 2, 6, 4, 2, 1},
    {"whole surfaces of one width", 9, 6, 9, 6, 0, 0, 9, 6, 0, 0},
    {"full rows of one width", 9, 6, 9, 5, 0, 1, 9, 3, 0, 2},
    {"past the destination's left, top and right", 9, 6, 7, 5, -2, -1, 10, 5, 0, 0},
    {"past the destination's right and bottom", 9, 6, 7, 5, 4, 3, 6, 5, 1, 0},
    {"before the source's left and top", 9, 6, 11, 7, 0, 0, 8, 6, -3, -2},
    {"past the source's right and bottom", 9, 6, 11, 7, 2, 1, 8, 6, 4, 3},
};

// What the destination must hold after the blit, by the truth table pixel by pixel: the pixels of
// dest (surface coordinates) whose device pixel is in the blit and writable, and in the source
// when the operation reads one.
template <typename Writable>
std::vector<COLORREF> Expected(const RandomSurface& source, const win16::Surface& dest, bool dest_mono,
                               POINT dest_origin, const Placement& at, uint8_t rop, COLORREF brush,
                               HDC hdcDest, Writable writable)
{
    const win16::Surface& s = source.Surface();
    // Starting from the destination's present pixels means that a write outside the permitted area
    // shows up as a difference.
    std::vector<COLORREF> want = dest.pixels;
    const COLORREF p = dest_mono ? win16::gdi::ToMono(brush) : brush;
    // An operation that ignores the source is not limited by the source's edges and still paints
    // where no source pixel exists.
    const bool reads_source = win16::gdi::RopUsesSource(rop);
    for (int y = at.y; y < at.y + at.height; ++y)
        for (int x = at.x; x < at.x + at.width; ++x) {
            const int sx = at.sx + x - at.x;
            const int sy = at.sy + y - at.y;
            // Blit coordinates are relative to the DC, and the origin moves them onto the surface:
            // with origin (3, 2), x -1 is surface column 2.
            const int dx = x + dest_origin.x;
            const int dy = y + dest_origin.y;
            const bool in_source = sx >= 0 && sy >= 0 && sx < s.width && sy < s.height;
            if (reads_source && !in_source)
                continue;
            // The bounds are tested first, so writable is asked only about pixels that exist.
            if (dx < 0 || dy < 0 || dx >= dest.width || dy >= dest.height || !writable(dx, dy))
                continue;
            // Black is a mere filler here: without a source pixel this point is reached only by
            // operations that do not read one.
            COLORREF v = in_source ? s.At(sx, sy) : kBlack;
            // The two conversions take their colours from different DCs. Mono to colour uses the
            // destination's background for white and its text colour for black; colour to mono
            // turns pixels equal to the source's background white and all others black.
            if (source.Mono() && !dest_mono)
                v = v != kBlack ? GetBkColor(hdcDest) : GetTextColor(hdcDest);
            else if (!source.Mono() && dest_mono)
                v = v == GetBkColor(source.Get()) ? kWhite : kBlack;
            // The old pixel is an operand and the result replaces it. The operation works on whole
            // COLORREF values, so inverting black would also set the bits above the 24 of the
            // colour; Rgb24 brings the result back to what a surface stores.
            COLORREF& d = want[static_cast<size_t>(dy) * dest.width + dx];
            d = win16::gdi::Rgb24(ApplyRop(rop, p, v, d));
        }
    return want;
}

class BlitFastPathTest : public GdiTest {
protected:
    void SetUp() override
    {
        GdiTest::SetUp();
        brush_ = CreateSolidBrush(kBrush);
    }
    void TearDown() override { DeleteObject(brush_); }

    // Every operation from one source onto a destination DC, against the truth table.
    template <typename Writable>
    void CheckEveryRop(const std::string& what, const RandomSurface& source, HDC hdcDest, win16::Surface& dest,
                       bool dest_mono, POINT dest_origin, const Placement& at, Writable writable)
    {
        const HGDIOBJ old = SelectObject(hdcDest, brush_);
        // Every operation starts from these pixels again. Operation 0 is BLACKNESS, so without the
        // reset the later ones would work on a blackened area and many mistakes would not show.
        const std::vector<COLORREF> before = dest.pixels;
        for (int rop = 0; rop < 256; ++rop) {
            dest.pixels = before;
            // Must come before the blit, because it reads the destination's old pixels.
            const std::vector<COLORREF> want = Expected(source, dest, dest_mono, dest_origin, at,
                                                        static_cast<uint8_t>(rop), kBrush, hdcDest, writable);
            // GDI keeps the truth table's index in bits 16 to 23 of the operation code: SRCCOPY,
            // 0x00CC0020, has index 0xCC. The low word is left at zero here.
            ASSERT_TRUE(BitBlt(hdcDest, at.x, at.y, at.width, at.height, source.Get(), at.sx, at.sy,
                               static_cast<DWORD>(rop) << 16));
            ASSERT_EQ(dest.pixels, want) << what << ", " << at.what << ", rop " << std::hex << rop;
        }
        // Takes brush_ out of the DC again, since GDI does not delete an object that is still
        // selected.
        SelectObject(hdcDest, old);
    }

    HBRUSH brush_ = 0;
};

TEST_F(BlitFastPathTest, EveryOperationMatchesTheTruthTableOnRandomBitmaps)
{
    std::mt19937 random(99);
    for (const RowCase& c : kRowCases)
        for (const Placement& at : kPlacements) {
            RandomSurface source(at.source_width, at.source_height, c.source_mono, random);
            RandomSurface dest(at.dest_width, at.dest_height, c.dest_mono, random);
            // The source's background is the colour that RandomColour favours, so colour -> mono
            // yields both white and black. The destination's two colours differ from it and from
            // each other, so using the wrong DC's colour changes the result.
            SetBkColor(source.Get(), kBackground);
            SetBkColor(dest.Get(), RGB(1, 2, 3));
            SetTextColor(dest.Get(), RGB(250, 240, 230));
            // A memory DC here has no clipping beyond its bitmap, and Expected checks those bounds
            // itself.
            const auto whole = [](int, int) { return true; };
            CheckEveryRop(c.what, source, dest.Get(), dest.Surface(), c.dest_mono, {0, 0}, at, whole);
        }
}

TEST_F(BlitFastPathTest, EveryOperationMatchesTheTruthTableThroughAScreenDCsVisibleArea)
{
    // A window at (3, 2) with a gap in its visible area: two rectangles of the screen.
    const std::vector<RECT> visible = {{3, 2, 9, 7}, {11, 2, 16, 9}};
    const POINT origin{3, 2};
    // The callback holds visible by reference, so the vector must live until the DC is deleted at
    // the end of the test.
    const HDC screen =
        ScreenDCOf([&visible, origin] { return win16::gdi::ScreenArea{origin, visible}; });
    SetBkColor(screen, RGB(90, 0, 90));
    SetTextColor(screen, RGB(0, 90, 90));
    // Right and bottom edges are exclusive: the first rectangle covers columns 3 to 8, the second
    // 11 to 15, and columns 9 and 10 are the gap.
    const auto in_visible = [&visible](int x, int y) {
        for (const RECT& r : visible)
            if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
                return true;
        return false;
    };
    std::mt19937 random(7);
    win16::Surface& pixels = win16::gdi::ScreenPixels();
    for (COLORREF& v : pixels.pixels)
        v = RandomColour(random);
    // The destination size stays 0 because Expected takes it from the screen surface. Columns -1
    // to 13 land on screen columns 2 to 16, starting left of the window and ending past its right
    // edge. The 9 source columns reach only to screen column 10, so the second rectangle is
    // painted just by operations that need no source.
    const Placement at = {"across the gap", 9, 6, 0, 0, -1, -1, 15, 9, 0, 0};
    for (bool mono : {false, true}) {
        RandomSurface source(at.source_width, at.source_height, mono, random);
        SetBkColor(source.Get(), kBackground);
        CheckEveryRop(mono ? "mono -> screen" : "colour -> screen", source, screen, pixels, false, origin, at,
                      in_visible);
    }
    win16::gdi::DeleteScreenDC(screen);
}

TEST_F(BlitFastPathTest, OverlappingOperationsOnOneBitmapReadTheSourceFirst)
{
    std::mt19937 random(5);
    for (bool mono : {false, true}) {
        RandomSurface surface(8, 6, mono, random);
        // Source and destination share columns 1 to 6 and rows 1 to 4. Copying in place from the
        // top left would read pixels the same blit had already overwritten.
        const Placement at = {"shifted down and right", 8, 6, 8, 6, 1, 1, 7, 5, 0, 0};
        const std::vector<COLORREF> before = surface.Surface().pixels;
        for (DWORD rop : kNamedFastRops) {
            surface.Surface().pixels = before;
            // The random fill is replaced at once by the saved pixels; the expected result is
            // worked out from this separate bitmap, which the blit does not touch.
            RandomSurface copy(8, 6, mono, random);
            copy.Surface().pixels = before;
            SetBkColor(copy.Get(), GetBkColor(surface.Get()));
            // No brush is selected into this DC, so the pattern operations use the white brush
            // that a new DC starts with.
            const std::vector<COLORREF> want = Expected(copy, surface.Surface(), mono, {0, 0}, at,
                                                        win16::gdi::RopIndex(rop), kWhite, surface.Get(),
                                                        [](int, int) { return true; });
            ASSERT_TRUE(BitBlt(surface.Get(), at.x, at.y, at.width, at.height, surface.Get(), at.sx, at.sy, rop));
            EXPECT_EQ(surface.Surface().pixels, want) << (mono ? "mono" : "colour") << " rop " << std::hex << rop;
        }
    }
}

}  // namespace
