/*
 * Decodes uncompressed DIBs of 1, 4, 8 or 24 bits, and 1-bit masks, from untrusted-length byte
 * spans into top-first pixel arrays. DecodeDib reads the header, then the colour table, then the
 * rows, and checks with Fits that each section lies inside the data before reading it. Later
 * stages therefore index the bytes directly. The end offset it reports lets a caller go on to data
 * stored behind the rows, such as a mask for DecodeDibMask.
 */
#include "win16/gdi/dib.h"

#include "win16/gdi/colour.h"

namespace win16::gdi {

namespace {

constexpr int kMaxSide = 16384;
constexpr size_t kInfoHeaderSize = 40;

bool Fits(std::span<const uint8_t> data, size_t offset, size_t length)
{
    // Written as a subtraction because offset + length could wrap around and pass; the first test
    // keeps the subtraction from going below zero.
    return offset <= data.size() && length <= data.size() - offset;
}

// Rounds the row up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
// words, so 12 bytes.
size_t DibRowBytes(int width, int bits) { return (static_cast<size_t>(width) * bits + 31) / 32 * 4; }

}  // namespace

// Callers check the bounds first; out of range reads give 0 rather than touching memory.
uint16_t ReadU16(std::span<const uint8_t> data, size_t offset)
{
    if (!Fits(data, offset, 2))
        return 0;
    return static_cast<uint16_t>(data[offset] | data[offset + 1] << 8);
}

uint32_t ReadU32(std::span<const uint8_t> data, size_t offset)
{
    if (!Fits(data, offset, 4))
        return 0;
    return static_cast<uint32_t>(data[offset]) | static_cast<uint32_t>(data[offset + 1]) << 8 |
           static_cast<uint32_t>(data[offset + 2]) << 16 | static_cast<uint32_t>(data[offset + 3]) << 24;
}

std::optional<DibImage> DecodeDib(std::span<const uint8_t> data, size_t header_offset,
                                  std::optional<size_t> pixels_offset, int height_divisor)
{
    if (!Fits(data, header_offset, kInfoHeaderSize))
        return std::nullopt;
    const uint32_t header_size = ReadU32(data, header_offset);
    const int32_t width = static_cast<int32_t>(ReadU32(data, header_offset + 4));
    const int32_t raw_height = static_cast<int32_t>(ReadU32(data, header_offset + 8));
    const uint16_t planes = ReadU16(data, header_offset + 12);
    const uint16_t bits = ReadU16(data, header_offset + 14);
    const uint32_t compression = ReadU32(data, header_offset + 16);
    const uint32_t colours_used = ReadU32(data, header_offset + 32);

    // Longer headers are accepted if they fit whole; their extra fields are ignored, and the
    // colour table is looked for after header_size bytes.
    if (header_size < kInfoHeaderSize || !Fits(data, header_offset, header_size) || planes != 1 || compression != 0)
        return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24)
        return std::nullopt;
    // INT32_MIN has no positive counterpart, so negating it below would overflow.
    if (raw_height == INT32_MIN || height_divisor <= 0)
        return std::nullopt;
    const bool top_down = raw_height < 0;
    // The sign gives only the row order. An icon declaring 64 with divisor 2 yields 32 rows.
    const int32_t height = (top_down ? -raw_height : raw_height) / height_divisor;
    // The limit also keeps the size products small: at most 49152 bytes a row times 16384 rows,
    // which fits in 32 bits.
    if (width <= 0 || width > kMaxSide || height <= 0 || height > kMaxSide)
        return std::nullopt;

    DibImage image;
    image.width = width;
    image.height = height;
    image.bits = bits;

    std::vector<COLORREF> palette;
    const size_t table_offset = header_offset + header_size;
    if (bits <= 8) {
        const uint32_t max_colours = 1u << bits;
        // Zero stands for a full table, so 16 entries at 4 bits. Larger counts than the depth
        // allows are rejected, which also bounds count * 4.
        const uint32_t count = colours_used == 0 ? max_colours : colours_used;
        if (count > max_colours || !Fits(data, table_offset, count * 4))
            return std::nullopt;
        image.black_and_white = true;
        for (uint32_t i = 0; i < count; ++i) {
            const size_t e = table_offset + i * 4;
            // Entries are stored as blue, green, red and a fourth byte that is not read.
            const COLORREF c = RGB(data[e + 2], data[e + 1], data[e]);
            palette.push_back(c);
            image.black_and_white = image.black_and_white && (c == kBlack || c == kWhite);
        }
    }

    // For 24 bits the palette is empty, so without a given offset the rows follow the header
    // directly.
    const size_t rows_offset = pixels_offset.value_or(table_offset + palette.size() * 4);
    const size_t row_bytes = DibRowBytes(width, bits);
    if (!Fits(data, rows_offset, row_bytes * static_cast<size_t>(height)))
        return std::nullopt;

    image.pixels.resize(static_cast<size_t>(width) * height);
    for (int32_t r = 0; r < height; ++r) {
        const uint8_t* row = data.data() + rows_offset + static_cast<size_t>(r) * row_bytes;
        // Bottom-up data fills the image from its last row: with height 3, stored row 0 becomes y
        // = 2.
        const int32_t y = top_down ? r : height - 1 - r;
        COLORREF* out = image.pixels.data() + static_cast<size_t>(y) * width;
        for (int32_t x = 0; x < width; ++x) {
            if (bits == 24) {
                out[x] = RGB(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
                continue;
            }
            unsigned index = 0;
            switch (bits) {
            // The leftmost pixel is in the highest bit: x = 10 reads row[1] shifted right by 5. At
            // 4 bits the even x takes the high half of the byte.
            case 1: index = (row[x / 8] >> (7 - x % 8)) & 1; break;
            case 4: index = (row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F; break;
            default: index = row[x]; break;
            }
            // An index past a short colour table is malformed data; show it black rather than fail.
            out[x] = index < palette.size() ? palette[index] : kBlack;
        }
    }
    image.end = rows_offset + row_bytes * static_cast<size_t>(height);
    return image;
}

std::optional<std::vector<bool>> DecodeDibMask(std::span<const uint8_t> data, size_t offset, int width, int height)
{
    const size_t row_bytes = DibRowBytes(width, 1);
    // A negative width makes row_bytes meaningless, but the tests on width and height come first
    // and reject it before it is used.
    if (width <= 0 || height <= 0 || !Fits(data, offset, row_bytes * static_cast<size_t>(height)))
        return std::nullopt;
    std::vector<bool> mask(static_cast<size_t>(width) * height);
    for (int r = 0; r < height; ++r) {
        const uint8_t* row = data.data() + offset + static_cast<size_t>(r) * row_bytes;
        // A mask has no header to say otherwise, so its rows are always taken as bottom-up.
        const int y = height - 1 - r;
        for (int x = 0; x < width; ++x)
            mask[static_cast<size_t>(y) * width + x] = (row[x / 8] >> (7 - x % 8)) & 1;
    }
    return mask;
}

}  // namespace win16::gdi
