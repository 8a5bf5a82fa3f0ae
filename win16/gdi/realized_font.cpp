/*
 * Turns a font request into glyph bitmaps and pixel metrics. Get looks the request up in a
 * process-wide cache and, on a miss, takes the file's shared face, gives it a size object of its
 * own and derives the metrics; GlyphOf later renders each character on first use and remembers it.
 * Fonts of one file share a single FreeType face whose active size is common state, so whoever
 * loads from or resizes the face activates their own size first. Failures are cached as well as
 * successes.
 */
#include "win16/gdi/realized_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include "win16/gdi/ansi_charset.h"

namespace win16::gdi {

namespace {

// FreeType's library, its faces and the fonts made from them live until the process ends: the
// kernel takes back their memory and file mappings at once, faster than closing face after face.
FT_Library Library()
{
    static const FT_Library library = [] {
        FT_Library made = nullptr;
        return FT_Init_FreeType(&made) == 0 ? made : nullptr;
    }();
    return library;
}

// One face per font file, shared by all its sizes, as opening one reads the file's tables;
// nullptr when the file is no scalable font.
FT_Face OpenedFace(const FontFile& file)
{
    static auto& faces = *new std::map<std::pair<std::string, int>, FT_Face>;
    const auto key = std::make_pair(file.path, file.index);
    if (auto it = faces.find(key); it != faces.end())
        return it->second;
    FT_Face face = nullptr;
    if (Library() == nullptr || FT_New_Face(Library(), file.path.c_str(), file.index, &face) != 0) {
        face = nullptr;
    } else if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        face = nullptr;
    }
    // A failed open is stored as nullptr too, so a bad file is tried only once.
    faces.emplace(key, face);
    return face;
}

// Design units to pixels, nearest: 1854 units at em 14 with 2048 units per em give 12.67, so 13.
int Scaled(long design_units, int em, int units_per_em)
{
    return static_cast<int>(std::lround(static_cast<double>(design_units) * em / units_per_em));
}

}  // namespace

// The shared face at this font's size.
struct RealizedFont::Face {
    FT_Face face = nullptr;
    FT_Size size = nullptr;
    // Frees only the size; the face stays open in OpenedFace's map for other fonts. Get's failure
    // returns rely on this.
    ~Face()
    {
        if (size != nullptr)
            FT_Done_Size(size);
    }
};

RealizedFont* RealizedFont::Get(const FontRequest& request)
{
    using Key = std::tuple<std::string, int, double, int, bool, bool, bool>;
    static auto& cache = *new std::map<Key, std::unique_ptr<RealizedFont>>;
    const Key key{request.file.path, request.file.index, request.file.em_width, request.pixels, request.cell_height,
                  request.bold, request.italic};
    if (auto it = cache.find(key); it != cache.end())
        return it->second.get();

    auto face = std::make_unique<Face>();
    face->face = OpenedFace(request.file);
    if (face->face == nullptr || FT_New_Size(face->face, &face->size) != 0) {
        cache.emplace(key, nullptr);
        return nullptr;
    }
    FT_Face f = face->face;
    // A new size is not active by itself, and FT_Set_Pixel_Sizes below changes the active one:
    // without this it would resize another font.
    FT_Activate_Size(face->size);
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
    const long design_ascent = os2 && os2->usWinAscent ? os2->usWinAscent : f->ascender;
    // FreeType's descender is negative below the baseline, usWinDescent positive, hence the sign
    // change.
    const long design_descent = os2 && os2->usWinDescent ? os2->usWinDescent : -f->descender;
    const int upem = f->units_per_EM;
    int em = request.pixels;
    // Ascent 1854, descent 434 and 2048 units per em with a cell of 16 give 14.32, so em 14; its
    // ascent 13 and descent 3 add up to 16 again.
    if (request.cell_height)
        em = static_cast<int>(std::lround(static_cast<double>(em) * upem / (design_ascent + design_descent)));
    em = std::clamp(em, 1, 1000);
    const int em_width = std::clamp(static_cast<int>(std::lround(em * request.file.em_width)), 1, 1000);
    if (FT_Set_Pixel_Sizes(f, em_width, em) != 0) {
        cache.emplace(key, nullptr);
        return nullptr;
    }

    const bool simulate_bold = request.bold && !(f->style_flags & FT_STYLE_FLAG_BOLD);
    const bool simulate_italic = request.italic && !(f->style_flags & FT_STYLE_FLAG_ITALIC);
    std::unique_ptr<RealizedFont> font(new RealizedFont(std::move(face), simulate_bold, simulate_italic));
    FontMetrics& m = font->metrics_;
    m.em = em;
    m.ascent = Scaled(design_ascent, em, upem);
    m.descent = Scaled(design_descent, em, upem);
    // The inner max keeps the upper bound at least 1, as std::clamp needs when the descent is 0 or
    // 1.
    m.underline_offset = std::clamp(Scaled(-f->underline_position, em, upem), 1, std::max(1, m.descent - 1));
    m.underline_thickness = std::max(1, Scaled(f->underline_thickness, em, upem));
    m.strikeout_offset = os2 && os2->yStrikeoutPosition ? Scaled(os2->yStrikeoutPosition, em, upem) : m.ascent / 3;
    const int bold_extra = simulate_bold ? 1 : 0;
    // The advance of x already includes the simulated bold pixel, so it is taken off before being
    // added for both cases.
    m.average_width = (os2 && os2->xAvgCharWidth ? Scaled(os2->xAvgCharWidth, em_width, upem)
                                                 : font->GlyphOf(U'x').advance - bold_extra) + bold_extra;
    m.max_width = Scaled(f->max_advance_width, em_width, upem) + bold_extra;
    RealizedFont* raw = font.get();
    cache.emplace(key, std::move(font));
    return raw;
}

RealizedFont::RealizedFont(std::unique_ptr<Face> face, bool simulate_bold, bool simulate_italic)
    : face_(std::move(face)), simulate_bold_(simulate_bold), simulate_italic_(simulate_italic)
{
}

RealizedFont::~RealizedFont() = default;

const Glyph& RealizedFont::RememberAnsi(uint8_t code)
{
    const Glyph& glyph = GlyphOf(UnicodeOfAnsi(code));
    ansi_[code] = &glyph;
    return glyph;
}

const Glyph& RealizedFont::GlyphOf(char32_t code_point)
{
    if (auto it = glyphs_.find(code_point); it != glyphs_.end())
        return it->second;

    Glyph glyph;
    FT_Face f = face_->face;
    FT_Activate_Size(face_->size);
    const FT_UInt index = FT_Get_Char_Index(f, code_point);
    // Embedded bitmaps are refused so that there is an outline to slant. When loading or rendering
    // fails, the empty glyph with advance 0 is remembered.
    if (FT_Load_Glyph(f, index, FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP) == 0) {
        FT_GlyphSlot slot = f->glyph;
        if (simulate_italic_ && slot->format == FT_GLYPH_FORMAT_OUTLINE)
            FT_GlyphSlot_Oblique(slot);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) == 0) {
            const FT_Bitmap& bitmap = slot->bitmap;
            const int extra = simulate_bold_ && bitmap.width > 0 ? 1 : 0;
            glyph.left = slot->bitmap_left;
            glyph.top = slot->bitmap_top;
            glyph.width = static_cast<int>(bitmap.width) + extra;
            glyph.rows = static_cast<int>(bitmap.rows);
            // Advances are in 64ths of a pixel: 552 (8.625) plus 32, shifted, gives 9. Simulated
            // bold widens even a blank glyph's advance, though not its bitmap.
            glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6) + (simulate_bold_ ? 1 : 0);
            glyph.ink.assign(static_cast<size_t>(glyph.width) * glyph.rows, 0);
            for (int y = 0; y < glyph.rows; ++y) {
                const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
                for (int x = 0; x < static_cast<int>(bitmap.width); ++x) {
                    // Eight pixels a byte, leftmost in the highest bit: x = 10 tests 0x20 of byte
                    // 1.
                    if (!(row[x / 8] & (0x80 >> (x % 8))))
                        continue;
                    glyph.ink[static_cast<size_t>(y) * glyph.width + x] = 1;
                    // The width already counts the extra column, so x + 1 stays within the row.
                    if (extra)
                        glyph.ink[static_cast<size_t>(y) * glyph.width + x + 1] = 1;
                }
            }
        }
    }
    return glyphs_.emplace(code_point, std::move(glyph)).first->second;
}

}  // namespace win16::gdi
