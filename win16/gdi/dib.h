#pragma once
// Device-independent bitmaps as BMP files and icon images store them: a BITMAPINFOHEADER, a colour
// table, then rows bottom-up (unless the height is negative), each padded to four bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "win16/types.h"

namespace win16::gdi {

struct DibImage {
    int width = 0;
    int height = 0;
    int bits = 0;
    std::vector<COLORREF> pixels;  // top row first
    bool black_and_white = false;  // every colour-table entry is black or white
    size_t end = 0;                // offset just past the pixel rows
};

// Reads the DIB whose header starts at header_offset. The rows start at pixels_offset, or right
// after the colour table when none is given. Icon images declare twice their height (the AND mask
// follows the colour rows): height_divisor 2 reads only the colour rows. nullopt when anything is
// out of bounds or of an unsupported format.
std::optional<DibImage> DecodeDib(std::span<const uint8_t> data, size_t header_offset,
                                  std::optional<size_t> pixels_offset, int height_divisor = 1);

// Reads a 1-bit mask of width x height at offset, rows bottom-up, padded to four bytes; true bits
// first in each byte from the left. nullopt when it does not fit.
std::optional<std::vector<bool>> DecodeDibMask(std::span<const uint8_t> data, size_t offset, int width, int height);

uint16_t ReadU16(std::span<const uint8_t> data, size_t offset);
uint32_t ReadU32(std::span<const uint8_t> data, size_t offset);

}  // namespace win16::gdi
