/*
 * Draws and measures single lines of text for a DC. FaceOf turns the DC's selected font into a
 * realised face at the DC's scale; TextOut, GetTextExtent and GetTextMetrics each start from it
 * and fail when it holds no font. Layout runs in device pixels, so positions pass through the DC's
 * mapping on the way in and sizes on the way out. CreateFont finds and opens the font file at
 * once, which makes a missing font show as a 0 handle instead of at the first drawing.
 */
#include <cstdio>
#include <cstdlib>
#include <string>

#include "win16/gdi/font_file.h"
#include "win16/gdi/gdi_objects.h"
#include "win16/gdi/text_run.h"

namespace win16::gdi {

namespace {

// A font of height 0 gets the platform's default size.
constexpr int kDefaultEmPixels = 13;

// Weights from 600 (FW_SEMIBOLD) up count as bold; 500 does not.
bool Bold(int weight) { return weight >= 600; }

// Stores a found file in the font object, so the next call skips the search. A failed search is
// not stored and runs again next time.
std::optional<FontFile> FileOf(Font& font)
{
    if (!font.file.path.empty())
        return font.file;
    std::optional<FontFile> file = FindFontFile(font.face, font.weight, font.italic);
    if (file)
        font.file = *file;
    return file;
}

}  // namespace

TextFace FaceOf(const DeviceContext& dc)
{
    TextFace face;
    Font* font = FindFont(dc.font);
    if (font == nullptr)
        return face;
    const std::optional<FontFile> file = FileOf(*font);
    if (!file)
        return face;
    FontRequest request;
    request.file = *file;
    // Height 0 takes the default directly, unscaled by the mapping. Other heights are scaled
    // without their sign and held to at least 1, so a mapping that shrinks text cannot ask for 0
    // pixels.
    request.pixels = font->height == 0 ? kDefaultEmPixels : std::max(1, dc.mapping.LengthToDeviceY(std::abs(font->height)));
    // The sign selects what the height measures: 16 asks for a cell 16 units high, -16 for an em
    // of 16 units.
    request.cell_height = font->height > 0;
    request.bold = Bold(font->weight);
    request.italic = font->italic;
    face.font = RealizedFont::Get(request);
    face.underline = font->underline;
    face.strikeout = font->strikeout;
    return face;
}

int TextWidth(RealizedFont& font, std::string_view text)
{
    int width = 0;
    // The cast matters where char is signed: byte 0xF6 has to look up glyph 246, not -10.
    for (char ch : text)
        width += font.GlyphOfAnsi(static_cast<BYTE>(ch)).advance;
    return width;
}

void DrawRun(Canvas& canvas, const DeviceContext& dc, const TextFace& face, int x, int y, std::string_view text,
             const std::vector<bool>* underlined)
{
    // The caller must have checked face.font, as TextOut does.
    RealizedFont& font = *face.font;
    const FontMetrics& m = font.Metrics();
    const int width = TextWidth(font, text);
    // The background goes down before the glyphs, or it would cover them.
    if (dc.bk_mode == OPAQUE)
        canvas.Fill(Box::Sized(x, y, width, m.Height()), canvas.Realize(dc.bk_colour));

    const COLORREF ink = canvas.Realize(dc.text_colour);
    const int baseline = y + m.ascent;
    const int underline_top = baseline + m.underline_offset;
    // The glyphs' ink, row by row; the kept screen and the damage are seen to once for the run.
    Box inked;
    // The first pass only measures. A glyph's bitmap may lie partly outside its advance, so the
    // box is built from left, top, width and rows: with the baseline at 20 and a top of 9, the
    // glyph's first row is 11.
    for (int i = 0, pen = x; i < static_cast<int>(text.size()); ++i) {
        const Glyph& glyph = font.GlyphOfAnsi(static_cast<BYTE>(text[i]));
        inked = inked.Union(Box::Sized(pen + glyph.left, baseline - glyph.top, glyph.width, glyph.rows));
        pen += glyph.advance;
    }
    // Has to run before the first row is plotted; the matching Touched pass follows the last one,
    // over the same box.
    canvas.ForEachVisible(inked, [&](const Box& part) { canvas.BeforeWrite(part, true); });
    int pen = x;
    for (size_t i = 0; i < text.size(); ++i) {
        const Glyph& glyph = font.GlyphOfAnsi(static_cast<BYTE>(text[i]));
        for (int gy = 0; gy < glyph.rows; ++gy)
            canvas.PlotMaskedRow(pen + glyph.left, baseline - glyph.top + gy,
                                 glyph.ink.data() + static_cast<size_t>(gy) * glyph.width, glyph.width, ink);
        // The marks may be fewer than the characters; those past the end get no underline.
        if (underlined != nullptr && i < underlined->size() && (*underlined)[i])
            canvas.Fill(Box::Sized(pen, underline_top, glyph.advance, m.underline_thickness), ink);
        pen += glyph.advance;
    }
    canvas.ForEachVisible(inked, [&](const Box& part) { canvas.Touched(part); });
    if (face.underline)
        canvas.Fill(Box::Sized(x, underline_top, width, m.underline_thickness), ink);
    if (face.strikeout)
        canvas.Fill(Box::Sized(x, baseline - m.strikeout_offset, width, m.underline_thickness), ink);
}

}  // namespace win16::gdi

using namespace win16::gdi;

HFONT CreateFont(INT nHeight, INT nWidth, INT nEscapement, INT nOrientation, INT fnWeight, BYTE fbItalic,
                 BYTE fbUnderline, BYTE fbStrikeOut, BYTE fbCharSet, BYTE fbOutputPrecision, BYTE fbClipPrecision,
                 BYTE fbQuality, BYTE fbPitchAndFamily, LPCSTR lpszFace)
{
    // Width, angles, character set, precision, quality and family are left to the face found.
    (void)nWidth, (void)nEscapement, (void)nOrientation, (void)fbCharSet, (void)fbOutputPrecision;
    (void)fbClipPrecision, (void)fbQuality, (void)fbPitchAndFamily;
    Font font;
    font.height = nHeight;
    font.weight = fnWeight == 0 ? FW_NORMAL : fnWeight;
    font.italic = fbItalic != 0;
    font.underline = fbUnderline != 0;
    font.strikeout = fbStrikeOut != 0;
    font.face = lpszFace == nullptr ? "" : lpszFace;

    const std::optional<FontFile> file = FindFontFile(font.face, font.weight, font.italic);
    if (!file)
        return 0;  // what is missing has been said
    // A trial at the default size shows whether the file opens. The size used for drawing is
    // worked out later, per DC, in FaceOf.
    if (RealizedFont::Get({*file, kDefaultEmPixels, false, false, false}) == nullptr) {
        std::fprintf(stderr, "tobrinel: no font for \"%s\": cannot open %s\n", font.face.c_str(), file->path.c_str());
        return 0;
    }
    font.file = *file;
    return AddFont(std::move(font));
}

BOOL TextOut(HDC hdc, INT nXStart, INT nYStart, LPCSTR lpszString, INT cbString)
{
    const DeviceContext* dc = FindDC(hdc);
    std::optional<Canvas> canvas = CanvasOf(hdc);
    // A null string is accepted with a count of 0 or less, which stands for an empty text; a
    // negative count is treated as 0.
    if (dc == nullptr || !canvas || (lpszString == nullptr && cbString > 0))
        return FALSE;
    const TextFace face = FaceOf(*dc);
    if (face.font == nullptr)
        return FALSE;
    const Point at = dc->mapping.ToDevice({nXStart, nYStart});
    DrawRun(*canvas, *dc, face, at.x, at.y, std::string_view(lpszString, cbString > 0 ? cbString : 0));
    return TRUE;
}

DWORD GetTextExtent(HDC hdc, LPCSTR lpszString, INT cbString)
{
    const DeviceContext* dc = FindDC(hdc);
    if (dc == nullptr || (lpszString == nullptr && cbString > 0))
        return 0;
    const TextFace face = FaceOf(*dc);
    if (face.font == nullptr)
        return 0;
    const int width = TextWidth(*face.font, std::string_view(lpszString, cbString > 0 ? cbString : 0));
    const int height = face.font->Metrics().Height();
    // Width goes in the low word and height in the high word: 40 by 16 gives 0x00100028. An empty
    // text still reports the font's height, so 0 as a whole means failure.
    return static_cast<DWORD>(
        MAKELONG(dc->mapping.LengthToLogicalX(width), dc->mapping.LengthToLogicalY(height)));
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* lptm)
{
    const DeviceContext* dc = FindDC(hdc);
    if (dc == nullptr || lptm == nullptr)
        return FALSE;
    const TextFace face = FaceOf(*dc);
    const Font* font = FindFont(dc->font);
    if (face.font == nullptr || font == nullptr)
        return FALSE;
    const FontMetrics& m = face.font->Metrics();
    const Mapping& map = dc->mapping;
    // Separate converters for the two axes, since a mapping may scale them differently.
    auto y = [&map](int v) { return static_cast<INT>(map.LengthToLogicalY(v)); };
    auto x = [&map](int v) { return static_cast<INT>(map.LengthToLogicalX(v)); };
    lptm->tmHeight = y(m.Height());
    lptm->tmAscent = y(m.ascent);
    lptm->tmDescent = y(m.descent);
    // The part of the cell beyond the em: a height of 16 with an em of 13 leaves 3. Clamped so
    // that a cell smaller than the em reports 0.
    lptm->tmInternalLeading = y(std::max(0, m.Height() - m.em));
    lptm->tmExternalLeading = 0;
    lptm->tmAveCharWidth = x(m.average_width);
    lptm->tmMaxCharWidth = x(m.max_width);
    lptm->tmWeight = static_cast<INT>(font->weight);
    return TRUE;
}
