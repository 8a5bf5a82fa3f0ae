/*
 * Builds the recording palette and finds the closest entry for a colour by searching the whole
 * table. IndexOf calls Nearest when its small table misses; Nearest looks in nearest_ first, so
 * each distinct colour is searched for only once per object.
 */
#include "win16/host/headless/recording_palette.h"

namespace win16::host {

namespace {

std::array<COLORREF, RecordingPalette::kSize> MakeColours()
{
    std::array<COLORREF, RecordingPalette::kSize> colours{};
    const COLORREF vga[16] = {
        RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
        RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
        RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
        RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
    };
    // Runs on through all three groups: 16 + 216 + 24 fills the 256 entries exactly.
    size_t next = 0;
    for (COLORREF colour : vga)
        colours[next++] = colour;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                colours[next++] = RGB(r * 51, g * 51, b * 51);
    // 24 greys between the cube's steps: 8, 18, ... 238.
    for (int k = 0; next < colours.size(); ++k) {
        const int level = 8 + 10 * k;
        colours[next++] = RGB(level, level, level);
    }
    return colours;
}

// At most 3 * 255 * 255 = 195075, so the sum fits an int.
int DistanceSquared(COLORREF a, COLORREF b)
{
    const int dr = GetRValue(a) - GetRValue(b);
    const int dg = GetGValue(a) - GetGValue(b);
    const int db = GetBValue(a) - GetBValue(b);
    return dr * dr + dg * dg + db * db;
}

}  // namespace

const std::array<COLORREF, RecordingPalette::kSize>& RecordingPalette::Colours()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const auto colours = MakeColours();
    return colours;
}

uint8_t RecordingPalette::Nearest(COLORREF colour)
{
    if (const auto found = nearest_.find(colour); found != nearest_.end())
        return found->second;
    const auto& colours = Colours();
    size_t best = 0;
    int best_distance = DistanceSquared(colour, colours[0]);
    // An exact match ends the search. The strict comparison below keeps the lowest index on a tie,
    // so white gives VGA entry 15, not its twin in the cube at 231.
    for (size_t i = 1; i < colours.size() && best_distance != 0; ++i) {
        const int distance = DistanceSquared(colour, colours[i]);
        if (distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    nearest_.emplace(colour, static_cast<uint8_t>(best));
    return static_cast<uint8_t>(best);
}

}  // namespace win16::host
