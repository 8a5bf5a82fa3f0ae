/*
 * Loads a PNG into a Surface through libpng's simplified API, checking the header's dimensions
 * before any pixel memory is allocated.
 */
#include <png.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "win16/host/headless/png_file.h"

namespace win16::host {

namespace {
// 67108864 pixels, as many as four pictures of 4096 by 4096.
constexpr uint64_t kMaxPixels = 4096ull * 4096ull * 4;
}

Surface ReadPng(const std::string& path)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // Frees libpng's state and returns the error for the caller to throw, so each failure path
    // cleans up.
    auto fail = [&](const std::string& why) -> PngError {
        png_image_free(&image);
        return PngError("cannot read '" + path + "': " + why);
    };
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        throw fail(image.message);
    if (image.width == 0 || image.height == 0)
        throw fail("the picture is empty");
    // Widened before multiplying: in 32 bits, 65536 by 65536 would wrap to 0 and pass.
    if (static_cast<uint64_t>(image.width) * image.height > kMaxPixels)
        throw fail("the picture is larger than the host takes");
    image.format = PNG_FORMAT_RGB;
    // PNG_IMAGE_SIZE depends on the format, so the format has to be set first.
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    const png_color black{0, 0, 0};
    if (!png_image_finish_read(&image, &black, rgb.data(), 0, nullptr))
        throw fail(image.message);

    Surface surface;
    surface.width = static_cast<int>(image.width);
    surface.height = static_cast<int>(image.height);
    surface.pixels.resize(static_cast<size_t>(surface.width) * surface.height);
    for (size_t i = 0; i < surface.pixels.size(); ++i)
        surface.pixels[i] = RGB(rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]);
    return surface;
}

}  // namespace win16::host
