/*
 * Validates BMP and ICO bytes by their headers and sizes, without decoding a pixel. Both checks
 * wrap the bytes in a Reader and pass each bitmap header to ReadInfoHeader, which returns either
 * the computed sizes or an error text. The callers then compare those sizes with the room the file
 * gives. Checking stops at the first problem.
 */
#include "rc/image_files.h"

#include <variant>

namespace rc {
namespace {

class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    // Subtracting only after the offset is known to fit avoids an overflowing sum: in 100 bytes,
    // offset 90 with size 20 fails because 20 exceeds 10.
    bool Has(uint64_t offset, uint64_t size) const { return offset <= bytes_.size() && size <= bytes_.size() - offset; }
    // Little-endian and unchecked: the caller must have covered the range with Has first.
    uint16_t U16(size_t at) const { return static_cast<uint16_t>(bytes_[at] | bytes_[at + 1] << 8); }
    uint32_t U32(size_t at) const { return U16(at) | static_cast<uint32_t>(U16(at + 2)) << 16; }
    int32_t S32(size_t at) const { return static_cast<int32_t>(U32(at)); }

private:
    const std::vector<uint8_t>& bytes_;
};

// Rows are padded to whole 32-bit units: 10 pixels of 24 bits are 240 bits, which take 8 units or
// 32 bytes.
uint64_t RowBytes(uint64_t width, uint16_t bits) { return (width * bits + 31) / 32 * 4; }

// The parts of a device-independent bitmap that follow its BITMAPINFOHEADER.
struct DibLayout {
    uint64_t headerAndPalette = 0;
    uint64_t pixels = 0;
};

// An icon image stores its colour rows and its monochrome mask rows under one doubled height.
enum class DibUse { Bitmap, IconImage };

std::variant<DibLayout, std::string> ReadInfoHeader(const Reader& in, size_t at, DibUse use) {
    if (!in.Has(at, 40))
        return std::string("truncated bitmap header");
    const uint32_t headerSize = in.U32(at);
    const int32_t width = in.S32(at + 4);
    const int32_t height = in.S32(at + 8);
    const uint16_t planes = in.U16(at + 12);
    const uint16_t bits = in.U16(at + 14);
    const uint32_t compression = in.U32(at + 16);
    uint32_t colorsUsed = in.U32(at + 32);
    if (headerSize < 40)
        return "unsupported bitmap header size " + std::to_string(headerSize);
    if (width <= 0 || height == 0 || height == INT32_MIN)
        return "bad bitmap size " + std::to_string(width) + " x " + std::to_string(height);
    if (planes != 1)
        return "bitmap has " + std::to_string(planes) + " planes, expected 1";
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24)
        return "unsupported bitmap depth of " + std::to_string(bits) + " bits";
    if (compression != 0)
        return std::string("compressed bitmaps are not supported");
    // Zero stands for a full palette, so 4 bits give 16 entries of 4 bytes.
    if (bits <= 8 && colorsUsed == 0)
        colorsUsed = 1u << bits;
    if (bits <= 8 && colorsUsed > (1u << bits))
        return "bitmap palette has " + std::to_string(colorsUsed) + " colours for " + std::to_string(bits) + " bits";
    // A negative height marks rows stored top-down; only its magnitude matters for the size.
    // Widening comes before the negation.
    const uint64_t rows = height < 0 ? -static_cast<int64_t>(height) : height;
    DibLayout layout;
    layout.headerAndPalette = headerSize + (bits <= 8 ? static_cast<uint64_t>(colorsUsed) * 4 : 0);
    // A 32 x 32 icon of 4 bits has height 64 here: (16 + 4) bytes per row pair times 32 rows is
    // 640.
    if (use == DibUse::IconImage)
        layout.pixels = (RowBytes(width, bits) + RowBytes(width, 1)) * (rows / 2);
    else
        layout.pixels = RowBytes(width, bits) * rows;
    return layout;
}

}  // namespace

std::optional<std::string> CheckBitmapFile(const std::vector<uint8_t>& bytes) {
    const Reader in(bytes);
    if (!in.Has(0, 14) || bytes[0] != 'B' || bytes[1] != 'M')
        return "not a BMP file (no 'BM' signature)";
    const uint32_t fileSize = in.U32(2);
    const uint32_t dataOffset = in.U32(10);
    // The sizes must match exactly, so extra bytes after the image are refused as well as missing
    // ones.
    if (fileSize != bytes.size())
        return "BMP size field says " + std::to_string(fileSize) + " bytes, the file has " +
               std::to_string(bytes.size());
    auto layout = ReadInfoHeader(in, 14, DibUse::Bitmap);
    if (auto* problem = std::get_if<std::string>(&layout))
        return *problem;
    const auto& dib = std::get<DibLayout>(layout);
    // With a full 4-bit palette and a 40-byte header, pixels may start at 14 + 40 + 64 = 118 or
    // later; a gap is accepted.
    if (dataOffset < 14 + dib.headerAndPalette)
        return "BMP pixel offset " + std::to_string(dataOffset) + " lies inside its header";
    if (!in.Has(dataOffset, dib.pixels))
        return std::string("bitmap data is truncated");
    return std::nullopt;
}

std::optional<std::string> CheckIconFile(const std::vector<uint8_t>& bytes) {
    const Reader in(bytes);
    if (!in.Has(0, 6) || in.U16(0) != 0 || in.U16(2) != 1)
        return "not an ICO file (bad icon directory header)";
    const uint16_t count = in.U16(4);
    if (count == 0)
        return "icon file holds no images";
    // Two images end the directory at 6 + 2 * 16 = 38, and no image may start before that.
    const uint64_t directoryEnd = 6 + static_cast<uint64_t>(count) * 16;
    if (!in.Has(0, directoryEnd))
        return "icon directory is truncated";
    for (uint16_t i = 0; i < count; ++i) {
        const size_t entry = 6 + static_cast<size_t>(i) * 16;
        const uint32_t size = in.U32(entry + 8);
        const uint32_t offset = in.U32(entry + 12);
        const std::string which = "icon image " + std::to_string(i + 1);
        if (size == 0 || offset < directoryEnd || !in.Has(offset, size))
            return which + " lies outside the file";
        auto layout = ReadInfoHeader(in, offset, DibUse::IconImage);
        if (auto* problem = std::get_if<std::string>(&layout))
            return which + ": " + *problem;
        const auto& dib = std::get<DibLayout>(layout);
        // ReadInfoHeader checks the header only against the end of the file, so the bitmap must
        // also be held to the size its directory entry gives. A larger entry is accepted.
        if (dib.headerAndPalette + dib.pixels > size)
            return which + ": bitmap data is truncated";
    }
    return std::nullopt;
}

}  // namespace rc
