#pragma once
// The picture a window manager shows for our windows (title bar, taskbar, Alt+Tab): the module's
// icon, handed over by the program when it starts.
#include <cstdint>
#include <span>
#include <vector>

#include "win16/types.h"

namespace win16::host {

// As _NET_WM_ICON carries it: rows top first, each pixel 0xAARRGGBB.
struct WindowIcon {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
};

// An icon's colour image and AND mask (true: the screen shows through), rows top first, as
// opaque and fully transparent pixels. An empty icon when the sizes do not match.
WindowIcon WindowIconFromPixels(int width, int height, std::span<const COLORREF> image, const std::vector<bool>& mask);

}  // namespace win16::host
