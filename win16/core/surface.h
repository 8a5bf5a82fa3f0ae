#pragma once
// A colour picture: pixels as COLORREF values (0x00BBGGRR), row after row. The screen, desktop
// pictures and snapshots are surfaces.
#include <cstddef>
#include <vector>

#include "win16/types.h"

namespace win16 {

struct Surface {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;

    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

}  // namespace win16
