/*
 * Lays out a 16-colour picture as the bytes of a BMP or a one-image ICO file. Both encoders
 * compute their sizes first, since the headers state them ahead of the data, and then append
 * header, palette and pixel rows in file order to a ByteWriter. The ICO adds a directory in front
 * and a 1-bit mask behind. The sizes and the row writers share RowStride, which keeps the stated
 * lengths equal to the bytes written.
 */
#include "dib_encoding.h"

#include "byte_writer.h"
#include "palette.h"

namespace pixelart {
namespace {

constexpr uint32_t kInfoHeaderSize = 40;
// Sixteen entries of four bytes: blue, green, red and a zero.
constexpr uint32_t kPaletteSize = 16 * 4;
constexpr uint32_t kFileHeaderSize = 14;
// The 6-byte directory header plus one 16-byte entry, so the image starts at byte 22.
constexpr uint32_t kIconDirectorySize = 6 + 16;

uint32_t RowStride(int width, int bits_per_pixel)
{
    // Rounds the row's bits up to whole 32-bit words, counted in bytes. 68 pixels at 4 bits are
    // 272 bits: (272 + 31) / 32 = 9 words, 36 bytes.
    return ((static_cast<uint32_t>(width) * bits_per_pixel + 31) / 32) * 4;
}

uint32_t ColourBitsSize(const PixelPicture& picture)
{
    return RowStride(picture.width, 4) * picture.height;
}

uint32_t MaskBitsSize(const PixelPicture& picture)
{
    return RowStride(picture.width, 1) * picture.height;
}

// An icon's header gives twice the height: the colour bitmap and the mask stacked.
void WriteInfoHeader(ByteWriter& out, const PixelPicture& picture, int32_t height, uint32_t image_size)
{
    out.U32(kInfoHeaderSize);
    out.I32(picture.width);
    // A positive height tells readers that the rows run bottom-up, which is how the writers below
    // emit them.
    out.I32(height);
    out.U16(1);  // planes
    out.U16(4);  // bits per pixel
    out.U32(0);  // no compression
    out.U32(image_size);
    out.I32(0);
    out.I32(0);
    out.U32(16);  // colours used
    out.U32(0);   // all of them important
}

void WritePalette(ByteWriter& out)
{
    for (const PaletteColour& colour : kStandardPalette) {
        out.U8(colour.blue);
        out.U8(colour.green);
        out.U8(colour.red);
        out.U8(0);
    }
}

// Rows bottom-up, two pixels a byte with the left one in the high nibble, each row padded to 4 bytes.
template <typename IndexOf>
void WriteColourBits(ByteWriter& out, const PixelPicture& picture, IndexOf index_of)
{
    const uint32_t stride = RowStride(picture.width, 4);
    for (int y = picture.height - 1; y >= 0; --y) {
        uint32_t written = 0;
        for (int x = 0; x < picture.width; x += 2) {
            const uint8_t left = index_of(picture.At(x, y));
            // An odd width leaves the last low nibble without a pixel, so it is filled with 0.
            const uint8_t right = x + 1 < picture.width ? index_of(picture.At(x + 1, y)) : 0;
            out.U8(static_cast<uint8_t>(left << 4 | right));
            ++written;
        }
        // A row of 68 pixels takes 34 bytes, so two zeros follow to reach the stride of 36.
        for (; written < stride; ++written)
            out.U8(0);
    }
}

void WriteMaskBits(ByteWriter& out, const PixelPicture& picture)
{
    const uint32_t stride = RowStride(picture.width, 1);
    for (int y = picture.height - 1; y >= 0; --y) {
        uint32_t written = 0;
        for (int x = 0; x < picture.width; x += 8) {
            uint8_t bits = 0;
            for (int bit = 0; bit < 8 && x + bit < picture.width; ++bit)
                if (picture.At(x + bit, y) == kKeyIndex)
                    bits |= static_cast<uint8_t>(0x80 >> bit);
            out.U8(bits);
            ++written;
        }
        for (; written < stride; ++written)
            out.U8(0);
    }
}

}  // namespace

std::vector<uint8_t> EncodeBmp(const PixelPicture& picture)
{
    // 14 + 40 + 64 = 118 bytes come before the pixels.
    const uint32_t bits_offset = kFileHeaderSize + kInfoHeaderSize + kPaletteSize;
    const uint32_t image_size = ColourBitsSize(picture);

    ByteWriter out;
    out.U8('B');
    out.U8('M');
    out.U32(bits_offset + image_size);
    out.U16(0);
    out.U16(0);
    out.U32(bits_offset);
    WriteInfoHeader(out, picture, picture.height, image_size);
    WritePalette(out);
    // A BMP has no mask, so the key colour stays as its own palette index.
    WriteColourBits(out, picture, [](uint8_t index) { return index; });
    return out.Take();
}

std::vector<uint8_t> EncodeIco(const PixelPicture& picture)
{
    const uint32_t image_size = ColourBitsSize(picture) + MaskBitsSize(picture);
    // For 32 x 32 the colours take 512 bytes and the mask 128, so the resource is 40 + 64 + 640 =
    // 744 bytes. The directory is not counted.
    const uint32_t resource_size = kInfoHeaderSize + kPaletteSize + image_size;

    ByteWriter out;
    out.U16(0);  // reserved
    out.U16(1);  // an icon
    out.U16(1);  // one image
    out.U8(static_cast<uint8_t>(picture.width));
    out.U8(static_cast<uint8_t>(picture.height));
    out.U8(16);  // colours
    out.U8(0);
    out.U16(1);  // planes
    out.U16(4);  // bits per pixel
    out.U32(resource_size);
    out.U32(kIconDirectorySize);
    WriteInfoHeader(out, picture, picture.height * 2, image_size);
    WritePalette(out);
    // Drawing ANDs the screen with the mask and XORs the colours in; only black leaves the screen
    // unchanged where the mask is set.
    WriteColourBits(out, picture, [](uint8_t index) { return index == kKeyIndex ? uint8_t{0} : index; });
    WriteMaskBits(out, picture);
    return out.Take();
}

}  // namespace pixelart
