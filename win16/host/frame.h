#pragma once
// What the platform has to show, handed to the host each time its message loop is about to wait:
// the framebuffer and what changed in it, the top-level windows on screen and the pointer.
#include <string>
#include <vector>

#include "win16/types.h"

namespace win16::host {

// The framebuffer as a host reads it: COLORREF pixels (0x00BBGGRR) row after row. The platform
// owns the pixels; the view stays valid until the platform changes the screen's size.
struct PixelView {
    int width = 0;
    int height = 0;
    const COLORREF* pixels = nullptr;

    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// A visible top-level window, as the module placed it.
struct ShownWindow {
    HWND hwnd = 0;
    HWND owner = 0;    // 0 when unowned
    RECT rect{};       // screen coordinates, frame included
    bool topmost = false;
    bool enabled = true;  // false while a modal dialog it owns is up
    std::string text;     // the caption, Windows-1252
};

struct CursorState {
    bool shown = false;  // a cursor is set and ShowCursor's count is not negative
    WORD stock_id = 0;   // the stock cursor's id (32512 for the arrow, ...); 0 for one of the module's
    POINT position{};    // screen coordinates
};

struct Frame {
    PixelView framebuffer;
    RECT damage{};                    // bounding box of what was drawn since the last frame; may be empty
    std::vector<ShownWindow> windows;  // topmost first
    CursorState cursor;
};

}  // namespace win16::host
