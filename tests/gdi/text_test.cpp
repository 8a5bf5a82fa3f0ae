// Text with the pinned sans font: metrics, extents, where TextOut and DrawText put their ink,
// Windows-1252 characters, and a missing font.
#include <string>

#include "gdi_fixture.h"
#include "support/test_font.h"

using namespace gdi_test;

namespace {

// A negative height asks for the character height without internal leading: 8 * 96 / 72 = 10.67,
// rounded to 11.
constexpr INT kDialogHeight = -11;  // 8 points at 96 dpi, as the dialog manager asks

class TextTest : public GdiTest {
protected:
    // Set in the constructor so that a derived fixture can replace it in its own, which runs
    // later; MissingFontTest does so.
    TextTest() { font_file_ = tobr::testing::kTestFontFile; }

    // Everything but the face name is fixed, so two fonts from here can differ by name alone.
    static HFONT DialogFont(const char* face = "Helv")
    {
        return CreateFont(kDialogHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH | FF_SWISS,
                          face);
    }
};

// A white canvas with the dialog font selected, black text, transparent background.
class TextCanvas {
public:
    TextCanvas(int width, int height, HFONT font) : dc_(width, height), width_(width), height_(height)
    {
        dc_.Fill(kWhite);
        old_ = SelectObject(dc_.Get(), font);
        SetBkMode(dc_.Get(), TRANSPARENT);
    }
    // Puts the earlier font back while the DC still exists: members are destroyed after this body
    // has run.
    ~TextCanvas() { SelectObject(dc_.Get(), old_); }

    HDC Get() const { return dc_.Get(); }
    // WHITENESS uses neither brush nor colours, so it clears to white even after a test has
    // changed the text and background colours.
    void Clear() const { PatBlt(dc_.Get(), 0, 0, width_, height_, WHITENESS); }

    // The pixels that are not white.
    std::vector<POINT> Ink() const
    {
        std::vector<POINT> ink;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (GetPixel(dc_.Get(), x, y) != kWhite)
                    ink.push_back({INT(x), INT(y)});
        return ink;
    }
    // The smallest rectangle around the ink, with right and bottom exclusive: a single pixel at
    // (3, 4) gives {3, 4, 4, 5}.
    RECT InkBox() const
    {
        // Starts inside out, left and top at the far edges and right and bottom at 0, so the first
        // pixel sets all four sides. Without ink it is returned like this.
        RECT box{INT(width_), INT(height_), 0, 0};
        for (const POINT& p : Ink())
            box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max<INT>(box.right, p.x + 1),
                   std::max<INT>(box.bottom, p.y + 1)};
        return box;
    }
    // Row by row from the top, so pixel (x, y) is element y * width + x; the prefix test turns an
    // index back into a position that way.
    std::vector<COLORREF> Pixels() const
    {
        std::vector<COLORREF> pixels;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                pixels.push_back(GetPixel(dc_.Get(), x, y));
        return pixels;
    }

private:
    MemoryDC dc_;
    int width_, height_;
    HGDIOBJ old_ = 0;
};

TEST_F(TextTest, DialogFontMetricsAndTheExtentOfAbbrechenArePlausible)
{
    const HFONT font = DialogFont();
    ASSERT_NE(font, 0);
    TextCanvas canvas(100, 30, font);
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(canvas.Get(), &tm));
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_GE(tm.tmHeight, 12);
    EXPECT_LE(tm.tmHeight, 15);
    // This difference is what the requested height of -11 fixes exactly. The full height depends
    // on the font, so it is only held to a range.
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 11);
    EXPECT_GE(tm.tmAveCharWidth, 4);
    EXPECT_LE(tm.tmAveCharWidth, 8);

    // The result packs the width into the low word and the height into the high word.
    const DWORD extent = GetTextExtent(canvas.Get(), "Abbrechen", 9);
    EXPECT_EQ(HIWORD(extent), tm.tmHeight);
    // Nine characters at the 4 to 8 pixels allowed for the average width above: 36 to 72.
    EXPECT_GE(LOWORD(extent), 9 * 4);
    EXPECT_LE(LOWORD(extent), 9 * 8);
    EXPECT_EQ(LOWORD(GetTextExtent(canvas.Get(), "", 0)), 0);
    // "MS Sans Serif" and "System" are the same face.
    const HFONT same = DialogFont("MS Sans Serif");
    SelectObject(canvas.Get(), same);
    EXPECT_EQ(GetTextExtent(canvas.Get(), "Abbrechen", 9), extent);
    SelectObject(canvas.Get(), font);
    DeleteObject(same);
    DeleteObject(font);
}

TEST_F(TextTest, TextOutInksOnlyInsideTheExtentAndOpaqueFillsTheCell)
{
    const HFONT font = DialogFont();
    TextCanvas canvas(100, 30, font);
    const DWORD extent = GetTextExtent(canvas.Get(), "Abbrechen", 9);
    // The cell is the measured extent moved to the text origin. PtInRect counts right and bottom
    // as outside, so ink in column 5 + width would fail.
    const RECT cell{5, 7, INT(5 + LOWORD(extent)), INT(7 + HIWORD(extent))};
    ASSERT_TRUE(TextOut(canvas.Get(), 5, 7, "Abbrechen", 9));
    const std::vector<POINT> ink = canvas.Ink();
    // Without this a TextOut that drew nothing would pass the loop below.
    EXPECT_GT(ink.size(), 40u);
    for (const POINT& p : ink) {
        EXPECT_TRUE(PtInRect(&cell, p)) << p.x << "," << p.y;
        EXPECT_EQ(GetPixel(canvas.Get(), p.x, p.y), kBlack);
    }

    canvas.Clear();
    SetBkMode(canvas.Get(), OPAQUE);
    SetBkColor(canvas.Get(), kRed);
    SetTextColor(canvas.Get(), kBlue);
    TextOut(canvas.Get(), 5, 7, "Abbrechen", 9);
    int blue = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x) {
            const POINT p{INT(x), INT(y)};
            const COLORREF c = GetPixel(canvas.Get(), x, y);
            // The background must fill the cell exactly: a white pixel inside means it stopped
            // short, a red one outside that it ran over.
            if (PtInRect(&cell, p))
                EXPECT_TRUE(c == kRed || c == kBlue) << x << "," << y;
            else
                EXPECT_EQ(c, kWhite) << x << "," << y;
            blue += c == kBlue;
        }
    EXPECT_EQ(blue, static_cast<int>(ink.size()));  // monochrome rendering: the same pixels, no shades
    DeleteObject(font);
}

TEST_F(TextTest, Windows1252CharactersRenderTheirOwnGlyphs)
{
    const HFONT font = DialogFont();
    TextCanvas canvas(40, 20, font);
    // Clears first, so two results differ only by the text drawn and can be compared as whole
    // canvases.
    auto render = [&canvas](const char* text) {
        canvas.Clear();
        TextOut(canvas.Get(), 2, 2, text, static_cast<INT>(std::char_traits<char>::length(text)));
        return canvas.Pixels();
    };
    const struct {
        const char* ansi;
        const char* plain;  // a different character the glyph must not look like
    } cases[] = {
        {"\xE4", "a"}, {"\xF6", "o"}, {"\xFC", "u"}, {"\xDF", "B"},
        {"\xC4", "A"}, {"\xDC", "U"}, {"\x80", "\x81"},  // the euro sign is in the 0x80-0x9F table
        {"\x84", ","}, {"\x93", "\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ansi);
        const std::vector<COLORREF> glyph = render(c.ansi);
        // Must come before the next render, which clears the canvas; here the ink is still that of
        // c.ansi.
        EXPECT_FALSE(canvas.Ink().empty());
        EXPECT_NE(glyph, render(c.plain));
    }
}

TEST_F(TextTest, DrawTextCalcRectMeasuresAndFormatsPlaceTheInk)
{
    const HFONT font = DialogFont();
    TextCanvas canvas(120, 40, font);
    const DWORD extent = GetTextExtent(canvas.Get(), "OK", 2);
    const int cx = LOWORD(extent), cy = HIWORD(extent);

    // An empty rectangle away from the origin: measuring has to move right and bottom relative to
    // (10, 5), so sizes are compared and not the edges.
    RECT calc{10, 5, 10, 5};
    EXPECT_EQ(DrawText(canvas.Get(), "OK", -1, &calc, DT_CALCRECT | DT_SINGLELINE), cy);
    EXPECT_EQ(calc.right - calc.left, cx);
    EXPECT_EQ(calc.bottom - calc.top, cy);
    EXPECT_TRUE(canvas.Ink().empty());  // measuring draws nothing

    // Without DT_SINGLELINE the newline starts a second line, and from a top of 0 the bottom
    // becomes two line heights.
    RECT two{0, 0, 100, 0};
    DrawText(canvas.Get(), "A\nBB", -1, &two, DT_CALCRECT);
    EXPECT_EQ(two.bottom, 2 * cy);

    // The centre is ((10 + 110) / 2, (4 + 36) / 2) = (60, 20). For the other formats the text's
    // own half width and half height are counted inwards from the edge it sits on.
    const RECT box{10, 4, 110, 36};
    const struct {
        UINT format;
        int ink_centre_x, ink_centre_y;  // of the ink box, within 3 pixels
    } cases[] = {
        {DT_CENTER | DT_VCENTER | DT_SINGLELINE, 60, 20},
        {DT_RIGHT | DT_SINGLELINE | DT_BOTTOM, 110 - cx / 2, 36 - cy / 2},
        {DT_LEFT | DT_TOP, 10 + cx / 2, 4 + cy / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        canvas.Clear();
        // DrawText takes a rectangle it may change, so each round works on a copy.
        RECT r = box;
        DrawText(canvas.Get(), "OK", 2, &r, c.format);
        const RECT ink = canvas.InkBox();
        // Glyphs need not fill their measured cell, hence a tolerance and not an exact centre.
        EXPECT_NEAR((ink.left + ink.right) / 2, c.ink_centre_x, 3);
        EXPECT_NEAR((ink.top + ink.bottom) / 2, c.ink_centre_y, 3);
    }
}

TEST_F(TextTest, DrawTextBreaksBetweenWordsAndClipsToTheRectangle)
{
    const HFONT font = DialogFont();
    TextCanvas canvas(200, 100, font);
    // The literal is split because a hex escape swallows all hex digits after it: the b and e
    // after \xDC, and the f and e after \xFC, would otherwise join the escape.
    const char* text = "Falsches Kennwort; \xDC" "berpr\xFC" "fen Sie Ihr Kennwort.";
    const int cy = HIWORD(GetTextExtent(canvas.Get(), "X", 1));
    RECT calc{0, 0, 90, 0};
    const INT height = DrawText(canvas.Get(), text, -1, &calc, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_GE(height, 3 * cy);
    // A whole number of line heights means that no extra space is added between lines.
    EXPECT_EQ(height % cy, 0);
    EXPECT_EQ(calc.right, 90);  // several lines keep the width
    RECT r{0, 0, 90, 100};
    DrawText(canvas.Get(), text, -1, &r, DT_WORDBREAK);
    const RECT ink = canvas.InkBox();
    EXPECT_LE(ink.right, 90);
    // Ink below two line heights shows that a third line is really drawn, not just measured.
    EXPECT_GT(ink.bottom, 2 * cy);

    // Without DT_WORDBREAK the one long line is cut at the rectangle.
    canvas.Clear();
    RECT narrow{0, 0, 30, 20};
    DrawText(canvas.Get(), text, -1, &narrow, DT_SINGLELINE);
    EXPECT_LE(canvas.InkBox().right, 30);
}

TEST_F(TextTest, PrefixUnderlinesTheNextCharacterAndDoubleAmpersandIsOne)
{
    const HFONT font = DialogFont();
    TextCanvas canvas(100, 20, font);
    auto render = [&canvas](const char* text, UINT format) {
        canvas.Clear();
        RECT r{2, 2, 100, 20};
        DrawText(canvas.Get(), text, -1, &r, format | DT_SINGLELINE);
        return canvas.Pixels();
    };
    // With prefixes on, && becomes one plain ampersand without an underline, the same picture as a
    // literal & under DT_NOPREFIX.
    EXPECT_EQ(render("A&&B", 0), render("A&B", DT_NOPREFIX));

    const std::vector<COLORREF> plain = render("Kennwort:", DT_NOPREFIX);
    // Same visible text as plain, so the underline must be the only difference between the two
    // canvases.
    const std::vector<COLORREF> marked = render("&Kennwort:", 0);
    TEXTMETRIC tm{};
    GetTextMetrics(canvas.Get(), &tm);
    const int k_width = LOWORD(GetTextExtent(canvas.Get(), "K", 1));
    int extra = 0;
    for (size_t i = 0; i < plain.size(); ++i) {
        if (plain[i] == marked[i])
            continue;
        // The canvas is 100 pixels wide: i = 1205 is x = 5, y = 12.
        const int x = static_cast<int>(i % 100), y = static_cast<int>(i / 100);
        ++extra;
        EXPECT_EQ(marked[i], kBlack);
        EXPECT_GE(x, 2);
        EXPECT_LT(x, 2 + k_width);
        EXPECT_GE(y, 2 + tm.tmAscent);  // below the baseline
    }
    // The line must span about the whole K. This also fails if no pixel differed, when the loop
    // checks nothing.
    EXPECT_GE(extra, k_width - 1);
}

// On a screen DC whose area has a gap, text inks exactly what it inks on a bitmap, where the area
// lets it, and the run is one damage note over the area it reached.
TEST_F(TextTest, TextOnTheScreenIsClippedToTheVisibleAreaRowByRow)
{
    const HFONT font = DialogFont();
    TextCanvas reference(64, 48, font);
    // Black stands in for the screen's background, so that pixels of the two can be compared
    // directly.
    PatBlt(reference.Get(), 0, 0, 64, 48, BLACKNESS);
    SetTextColor(reference.Get(), kRed);
    TextOut(reference.Get(), 2, 3, "Abbrechen", 9);

    // Visible: rows 0..8 everywhere and rows 8..48 left of x = 20, so the gap cuts the glyphs.
    const std::vector<RECT> visible = {{0, 0, 64, 8}, {0, 8, 20, 48}};
    // The lambda refers to visible and does not copy it, so the vector has to outlive the screen
    // DC.
    const HDC screen = ScreenDCOf([&visible] { return win16::gdi::ScreenArea{{0, 0}, visible}; });
    const HGDIOBJ old = SelectObject(screen, font);
    SetBkMode(screen, TRANSPARENT);
    SetTextColor(screen, kRed);
    // Throws away the damage noted so far; the next call then reports the TextOut alone.
    win16::gdi::TakeScreenDamage();
    TextOut(screen, 2, 3, "Abbrechen", 9);
    const RECT damage = win16::gdi::TakeScreenDamage();
    SelectObject(screen, old);
    win16::gdi::DeleteScreenDC(screen);

    int inked = 0;
    RECT reached{64, 48, 0, 0};
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            // The two visible rectangles as one condition: (10, 20) shows, (30, 20) lies in the
            // gap and must stay black.
            const bool shows = y < 8 || x < 20;
            const COLORREF want = shows ? GetPixel(reference.Get(), x, y) : kBlack;
            ASSERT_EQ(ScreenAt(x, y), want) << x << "," << y;
            if (shows && want == kRed) {
                ++inked;
                reached = {std::min<INT>(reached.left, x), std::min<INT>(reached.top, y),
                           std::max<INT>(reached.right, x + 1), std::max<INT>(reached.bottom, y + 1)};
            }
        }
    EXPECT_GT(inked, 20);
    // Damage may be larger than the ink but must cover all of it, or changed pixels would go
    // unreported.
    EXPECT_TRUE(damage.left <= reached.left && damage.top <= reached.top && damage.right >= reached.right &&
                damage.bottom >= reached.bottom);
    EXPECT_TRUE(damage.left >= 0 && damage.top >= 0 && damage.right <= 64 && damage.bottom <= 48);
    DeleteObject(font);
}

TEST_F(TextTest, SystemFontIsTheDefaultAndWorksOnMonochromeBitmaps)
{
    MemoryDC mono(60, 20, true);
    PatBlt(mono.Get(), 0, 0, 60, 20, WHITENESS);
    SetBkMode(mono.Get(), TRANSPARENT);
    // No font has been selected, so this draws with the DC's default.
    ASSERT_TRUE(TextOut(mono.Get(), 1, 1, "Tobrinel", 8));
    int black = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x)
            black += GetPixel(mono.Get(), x, y) == kBlack;
    EXPECT_GT(black, 30);
    // Measured before the dialog font replaces the default; afterwards this width could not be had
    // from the DC as it stands.
    const DWORD system = GetTextExtent(mono.Get(), "Tobrinel", 8);
    const HFONT font = DialogFont();
    const HGDIOBJ old = SelectObject(mono.Get(), font);
    EXPECT_GT(LOWORD(system), LOWORD(GetTextExtent(mono.Get(), "Tobrinel", 8)));  // larger and bold
    SelectObject(mono.Get(), old);
    DeleteObject(font);
}

class MissingFontTest : public TextTest {
protected:
    // Runs after the TextTest constructor and so overrides the path set there.
    MissingFontTest() { font_file_ = "/nonexistent/font.ttf"; }
};

TEST_F(MissingFontTest, MissingFontIsAnErrorNotACrash)
{
    EXPECT_EQ(DialogFont(), 0);
    MemoryDC dc(10, 10);
    // The DC still has its default font here, and using that fails as well: FALSE, a zero extent
    // and a zero height.
    EXPECT_FALSE(TextOut(dc.Get(), 0, 0, "x", 1));
    EXPECT_EQ(GetTextExtent(dc.Get(), "x", 1), 0u);
    RECT r{0, 0, 10, 10};
    EXPECT_EQ(DrawText(dc.Get(), "x", 1, &r, 0), 0);
    // The failed CreateFont must not leave a half-made object in the count.
    EXPECT_EQ(win16::gdi::LiveObjectCount(), 1u);  // only dc's bitmap
}

}  // namespace
