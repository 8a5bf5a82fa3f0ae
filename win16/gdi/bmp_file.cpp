/*
 * Builds a GDI bitmap from a BMP file held in memory: DecodeDib does the parsing past the file
 * header, and the decoded pixels are moved into a newly made bitmap, with 0 returned on failure.
 */
#include "win16/gdi/dib.h"
#include "win16/gdi/gdi_objects.h"
#include "win16/gdi/screen.h"

namespace win16::gdi {

namespace {
constexpr size_t kFileHeaderSize = 14;
}

HBITMAP CreateBitmapFromBmp(const uint8_t* data, size_t size)
{
    if (data == nullptr || size < kFileHeaderSize)
        return 0;
    const std::span<const uint8_t> file(data, size);
    if (file[0] != 'B' || file[1] != 'M')
        return 0;
    // Taken from the file as it stands; DecodeDib rejects it if the rows would not fit.
    const uint32_t pixels_offset = ReadU32(file, 10);
    std::optional<DibImage> image = DecodeDib(file, kFileHeaderSize, pixels_offset);
    if (!image)
        return 0;
    // A two-colour black-and-white file is a monochrome bitmap, as the platform's loader makes it.
    const bool mono = image->bits == 1 && image->black_and_white;
    const HBITMAP handle = NewBitmap(image->width, image->height, mono, mono ? 1 : 32);
    if (handle != 0)
        FindBitmap(handle)->PixelsToOverwrite().pixels = std::move(image->pixels);
    return handle;
}

}  // namespace win16::gdi
