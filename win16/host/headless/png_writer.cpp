/*
 * Unpacks a picture's COLORREF pixels into RGB bytes and has libpng's simplified API write them to
 * a file.
 */
#include <png.h>

#include <cstring>
#include <vector>

#include "win16/host/headless/png_file.h"

namespace win16::host {

void WritePng(const PixelView& surface, const std::string& path)
{
    const size_t count = static_cast<size_t>(surface.width) * surface.height;
    std::vector<png_byte> rgb(count * 3);
    for (size_t i = 0; i < count; ++i) {
        // A COLORREF holds red in its lowest byte: 0x00FF8000 becomes the bytes 0x00, 0x80, 0xFF.
        const COLORREF colour = surface.pixels[i];
        rgb[i * 3 + 0] = static_cast<png_byte>(colour & 0xFF);
        rgb[i * 3 + 1] = static_cast<png_byte>((colour >> 8) & 0xFF);
        rgb[i * 3 + 2] = static_cast<png_byte>((colour >> 16) & 0xFF);
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface.width);
    image.height = static_cast<png_uint_32>(surface.height);
    image.format = PNG_FORMAT_RGB;
    // The 0 after the buffer is the row stride and means tightly packed rows, which is how rgb was
    // filled.
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr)) {
        const std::string why = image.message;
        png_image_free(&image);
        throw PngError("cannot write '" + path + "': " + why);
    }
}

}  // namespace win16::host
