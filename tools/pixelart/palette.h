#pragma once
// The standard 16-colour palette of the platform's 4-bit device, index by index.
#include <array>
#include <cstdint>

namespace pixelart {

struct PaletteColour {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

inline constexpr std::array<PaletteColour, 16> kStandardPalette{{
    {0x00, 0x00, 0x00},  // 0 black
    {0x80, 0x00, 0x00},  // 1 dark red
    {0x00, 0x80, 0x00},  // 2 dark green
    {0x80, 0x80, 0x00},  // 3 dark yellow
    {0x00, 0x00, 0x80},  // 4 dark blue
    {0x80, 0x00, 0x80},  // 5 dark magenta
    {0x00, 0x80, 0x80},  // 6 dark cyan
    {0xC0, 0xC0, 0xC0},  // 7 light grey
    {0x80, 0x80, 0x80},  // 8 dark grey
    {0xFF, 0x00, 0x00},  // 9 red
    {0x00, 0xFF, 0x00},  // A green
    {0xFF, 0xFF, 0x00},  // B yellow
    {0x00, 0x00, 0xFF},  // C blue, the key colour
    {0xFF, 0x00, 0xFF},  // D magenta
    {0x00, 0xFF, 0xFF},  // E cyan
    {0xFF, 0xFF, 0xFF},  // F white
}};

inline constexpr uint8_t kKeyIndex = 0x0C;

}  // namespace pixelart
