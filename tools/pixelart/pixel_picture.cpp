/*
 * Turns text into a grid of palette indices and resamples such grids. ParsePixelPicture cuts the
 * text into lines, trims each and maps its characters through IndexOfCharacter, throwing
 * PictureError at the first fault, so a returned picture has at least one row and exactly width *
 * height indices. ScaledPicture builds a new grid from a finished one and leaves its source
 * untouched.
 */
#include "pixel_picture.h"

#include <optional>

#include "palette.h"

namespace pixelart {
namespace {

std::optional<uint8_t> IndexOfCharacter(char c)
{
    if (c == '.')
        return kKeyIndex;
    if (c >= '0' && c <= '9')
        return static_cast<uint8_t>(c - '0');
    // C is refused because index 12 has '.' as its one spelling; lower-case digits are refused
    // too.
    if (c >= 'A' && c <= 'F' && c != 'C')
        return static_cast<uint8_t>(c - 'A' + 10);
    return std::nullopt;
}

std::string_view TrimRight(std::string_view line)
{
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

}  // namespace

PixelPicture ParsePixelPicture(std::string_view text)
{
    PixelPicture picture;
    int line_number = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = TrimRight(text.substr(start, end - start));
        // A last line without a newline puts start at size + 1, which ends the loop as well.
        start = end + 1;
        ++line_number;
        if (line.empty() || line.front() == '#')
            continue;

        if (picture.height == 0)
            picture.width = static_cast<int>(line.size());
        else if (static_cast<int>(line.size()) != picture.width)
            throw PictureError(line_number, "row is " + std::to_string(line.size()) + " pixels wide, the rows above are " +
                                                std::to_string(picture.width));
        for (size_t column = 0; column < line.size(); ++column) {
            const char c = line[column];
            const auto index = IndexOfCharacter(c);
            if (!index) {
                std::string why = "column " + std::to_string(column + 1) + ": '" + std::string(1, c) + "' is not a pixel";
                why += c == 'C' || c == 'c' ? " (the key colour is written '.')" : " (0-9, A-F or '.')";
                throw PictureError(line_number, why);
            }
            picture.indices.push_back(*index);
        }
        ++picture.height;
    }
    if (picture.height == 0)
        throw PictureError(0, "no rows");
    return picture;
}

PixelPicture ScaledPicture(const PixelPicture& picture, int width, int height)
{
    // For i below size the result stays below source_size: from 32 to 48, i = 47 gives 1504 / 48 =
    // 31. The product is taken in long long so that it does not overflow int.
    const auto source = [](int i, int size, int source_size) {
        return static_cast<int>(static_cast<long long>(i) * source_size / size);
    };
    PixelPicture scaled{width, height, {}};
    scaled.indices.reserve(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            scaled.indices.push_back(picture.At(source(x, width, picture.width), source(y, height, picture.height)));
    return scaled;
}

}  // namespace pixelart
