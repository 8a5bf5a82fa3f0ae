#pragma once
// A font file opened by FreeType at one pixel size, its em as wide as the FontFile says, rendered
// in monochrome, with its glyphs cached. Bold and italic are simulated when the file lacks them:
// bold as a second copy of each glyph one pixel to the right (as the platform simulates it),
// italic by slanting the outline.
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "win16/gdi/font_file.h"

namespace win16::gdi {

struct Glyph {
    int left = 0;   // from the pen position to the first column
    int top = 0;    // from the baseline up to the first row
    int width = 0;
    int rows = 0;
    int advance = 0;
    std::vector<uint8_t> ink;  // width * rows, 1 where the glyph is drawn

    bool At(int x, int y) const { return ink[static_cast<size_t>(y) * width + x] != 0; }
};

struct FontMetrics {
    int em = 0;  // pixels per em
    int ascent = 0;
    int descent = 0;
    int average_width = 0;
    int max_width = 0;
    int underline_offset = 1;  // rows below the baseline
    int underline_thickness = 1;
    int strikeout_offset = 0;  // rows above the baseline
    int Height() const { return ascent + descent; }
};

struct FontRequest {
    FontFile file;
    int pixels = 0;            // the em size, or the cell height (ascent + descent) when cell_height
    bool cell_height = false;
    bool bold = false;
    bool italic = false;
};

class RealizedFont {
public:
    // Cached for the life of the process; nullptr when the file cannot be opened as a font.
    static RealizedFont* Get(const FontRequest& request);

    ~RealizedFont();
    RealizedFont(const RealizedFont&) = delete;
    RealizedFont& operator=(const RealizedFont&) = delete;

    const FontMetrics& Metrics() const { return metrics_; }
    const Glyph& GlyphOf(char32_t code_point);
    // The glyph of a Windows-1252 character: after the first time one load.
    const Glyph& GlyphOfAnsi(uint8_t code)
    {
        const Glyph* glyph = ansi_[code];
        return glyph != nullptr ? *glyph : RememberAnsi(code);
    }

private:
    struct Face;
    RealizedFont(std::unique_ptr<Face> face, bool simulate_bold, bool simulate_italic);
    const Glyph& RememberAnsi(uint8_t code);

    std::unique_ptr<Face> face_;
    bool simulate_bold_;
    bool simulate_italic_;
    FontMetrics metrics_;
    std::unordered_map<char32_t, Glyph> glyphs_;  // its elements stay where they are
    std::array<const Glyph*, 256> ansi_{};
};

}  // namespace win16::gdi
