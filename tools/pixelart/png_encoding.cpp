/*
 * Encodes a picture as an RGBA PNG in memory with libpng's simplified API, expanding each palette
 * index to four bytes first.
 */
#include "png_encoding.h"

#include <png.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "palette.h"

namespace pixelart {

std::vector<uint8_t> EncodeRgbaPng(const PixelPicture& picture)
{
    std::vector<png_byte> rgba;
    rgba.reserve(picture.indices.size() * 4);
    for (const uint8_t index : picture.indices) {
        // The index must be below 16, which the parser ensures.
        const PaletteColour colour = kStandardPalette[index];
        if (index == kKeyIndex)
            rgba.insert(rgba.end(), {0, 0, 0, 0});
        else
            rgba.insert(rgba.end(), {colour.red, colour.green, colour.blue, 0xFF});
    }
    png_image image;
    // libpng requires the structure to be zeroed before its version and other fields are set.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    std::vector<uint8_t> bytes;
    // Without a buffer this call only computes the size needed; the second call writes the data
    // and sets size to the bytes used. A row stride of 0 means tightly packed rows.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr)) {
        bytes.resize(size);
        if (png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr)) {
            bytes.resize(size);
            return bytes;
        }
    }
    const std::string why = image.message;
    png_image_free(&image);
    throw std::runtime_error("cannot encode the PNG: " + why);
}

}  // namespace pixelart
