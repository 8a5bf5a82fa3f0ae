#pragma once
// The fixed 256-colour palette of recordings: the 16 standard VGA colours exactly, a 6x6x6 colour
// cube and a ramp of greys. The module paints in the 16 colours, so those come out unchanged;
// anything else (a desktop photo) maps to the nearest entry.
#include <array>
#include <cstdint>
#include <unordered_map>

#include "win16/types.h"

namespace win16::host {

class RecordingPalette {
public:
    static constexpr size_t kSize = 256;
    static const std::array<COLORREF, kSize>& Colours();

    // The index of the nearest palette colour (remembered, since screens repeat their colours).
    uint8_t IndexOf(COLORREF colour)
    {
        colour &= 0x00FFFFFF;
        Recent& recent = recent_[(colour * 2654435761u) >> (32 - kRecentBits)];
        if (recent.colour != colour)
            recent = Recent{colour, Nearest(colour)};
        return recent.index;
    }

private:
    // A screen shows a handful of colours at a time: most lookups end in this small table, in
    // front of the map of every colour seen.
    static constexpr int kRecentBits = 6;
    struct Recent {
        COLORREF colour = 0xFFFFFFFF;  // no colour: colours have 24 bits
        uint8_t index = 0;
    };

    uint8_t Nearest(COLORREF colour);

    std::array<Recent, 1u << kRecentBits> recent_{};
    std::unordered_map<COLORREF, uint8_t> nearest_;
};

}  // namespace win16::host
