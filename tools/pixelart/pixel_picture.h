#pragma once
// The reviewable text form of a 16-colour picture: one character per pixel, the hex digit of its
// palette index, with '.' standing for the key colour so that the figure stands out.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pixelart {

struct PixelPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;  // row after row, top row first

    uint8_t At(int x, int y) const { return indices[static_cast<size_t>(y) * width + x]; }
};

// A fault in the text, with the line (1-based) it was found on; line 0 means the text as a whole.
class PictureError : public std::runtime_error {
public:
    PictureError(int line, const std::string& what) : std::runtime_error(what), line_(line) {}
    int Line() const { return line_; }

private:
    int line_;
};

// Lines starting with '#' are comments and blank lines are skipped; every other line is a row.
PixelPicture ParsePixelPicture(std::string_view text);

// The picture at another size without smoothing: pixel i takes source pixel i * source / size.
// Whole factors repeat each pixel; 1.5 (32 to 48) doubles the even ones (0, 0, 1, 2, 2, 3, ...);
// halving keeps the even ones. Of the fixed patterns, that one keeps the creature's eyes and nose
// whole at 48 and 16.
PixelPicture ScaledPicture(const PixelPicture& picture, int width, int height);

}  // namespace pixelart
