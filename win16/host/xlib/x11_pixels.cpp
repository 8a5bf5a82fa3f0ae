#include "win16/host/xlib/x11_pixels.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "win16/host/xlib/x11_error.h"

namespace win16::host {

namespace {

// One colour channel of a pixel value: where its bits sit and how many there are.
struct Channel {
    unsigned long mask = 0;
    int shift = 0;
    int bits = 0;

    // A visual's masks are runs of set bits, so their width is the run above the shift, found
    // with an instruction every x86-64 has (popcount is not one of them).
    explicit Channel(unsigned long m) : mask(m)
    {
        shift = m == 0 ? 0 : std::countr_zero(m);
        bits = m == 0 ? 0 : std::countr_one(m >> shift);
    }

    // An 8-bit component from the pixel; narrow channels are scaled up to the full range.
    uint32_t Read(unsigned long pixel) const
    {
        if (bits == 0)
            return 0;
        uint32_t value = static_cast<uint32_t>((pixel & mask) >> shift);
        if (bits >= 8)
            return value >> (bits - 8);
        const uint32_t max = (1u << bits) - 1;
        return (value * 255 + max / 2) / max;
    }

    unsigned long Write(uint32_t component) const
    {
        if (bits == 0)
            return 0;
        const unsigned long value = bits >= 8 ? static_cast<unsigned long>(component) << (bits - 8)
                                              : static_cast<unsigned long>(component) >> (8 - bits);
        return (value << shift) & mask;
    }
};

struct Format {
    Channel red, green, blue;

    explicit Format(const XImage& image) : red(image.red_mask), green(image.green_mask), blue(image.blue_mask)
    {
        if (red.bits == 0 || green.bits == 0 || blue.bits == 0)
            throw X11Error("the X display has no true-colour visual; only TrueColor screens are supported");
    }

    COLORREF Colour(unsigned long pixel) const
    {
        return red.Read(pixel) | (green.Read(pixel) << 8) | (blue.Read(pixel) << 16);
    }
    unsigned long Pixel(COLORREF colour) const
    {
        return red.Write(colour & 0xFF) | green.Write((colour >> 8) & 0xFF) | blue.Write((colour >> 16) & 0xFF);
    }
};

// 32-bit pixels in the machine's byte order can be stored directly, the common case worth a fast path.
bool IsNative32(const XImage& image)
{
    const int native = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    return image.bits_per_pixel == 32 && image.byte_order == native;
}

// The usual 24-bit layout, red high: a pixel is the colour with red and blue swapped.
bool IsNativeRgb888(const XImage& image)
{
    return IsNative32(image) && image.red_mask == 0xFF0000 && image.green_mask == 0xFF00 && image.blue_mask == 0xFF;
}

constexpr uint32_t SwapRedBlue(uint32_t value)
{
    return ((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF);
}

}  // namespace

void ReadImageRow(XImage& image, int y, COLORREF* out)
{
    const Format format(image);
    const bool native = IsNative32(image);
    const char* row = image.data + static_cast<size_t>(y) * image.bytes_per_line;
    if (IsNativeRgb888(image)) {
        for (int x = 0; x < image.width; ++x) {
            uint32_t word;
            std::memcpy(&word, row + 4 * x, 4);
            out[x] = SwapRedBlue(word);
        }
        return;
    }
    for (int x = 0; x < image.width; ++x) {
        unsigned long pixel = 0;
        if (native) {
            uint32_t word;
            std::memcpy(&word, row + 4 * x, 4);
            pixel = word;
        } else {
            pixel = XGetPixel(&image, x, y);
        }
        out[x] = format.Colour(pixel);
    }
}

void CheckTrueColour(const XImage& image) { (void)Format(image); }

void CopyToImage(const PixelView& surface, const RECT& area, XImage& image)
{
    const Format format(image);
    const bool native = IsNative32(image);
    const bool rgb888 = IsNativeRgb888(image);
    const int width = area.right - area.left;
    for (int y = 0; y < area.bottom - area.top; ++y) {
        const COLORREF* in = surface.pixels + static_cast<size_t>(area.top + y) * surface.width + area.left;
        char* row = image.data + static_cast<size_t>(y) * image.bytes_per_line;
        if (rgb888) {
            for (int x = 0; x < width; ++x) {
                const uint32_t word = SwapRedBlue(in[x]);
                std::memcpy(row + 4 * x, &word, 4);
            }
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = format.Pixel(in[x]);
            if (native) {
                const uint32_t word = static_cast<uint32_t>(pixel);
                std::memcpy(row + 4 * x, &word, 4);
            } else {
                XPutPixel(&image, x, y, pixel);
            }
        }
    }
}

}  // namespace win16::host
