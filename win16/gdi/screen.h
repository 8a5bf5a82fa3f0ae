#pragma once
// The screen framebuffer and the DCs that windows draw through. USER creates window DCs here; the
// hosts read the framebuffer and its damage.
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "win16/core/surface.h"
#include "win16/types.h"

namespace win16::gdi {

// The one screen, sized and black after ResetGdi.
const Surface& Screen();
// Replaces the screen's contents (the headless desktop picture); counts as damage.
void PaintScreen(const Surface& picture);
// Replaces the screen's contents a row at a time: fill(y, row) writes the width pixels of row y.
// Counts as damage.
using ScreenRowFill = std::function<void(int y, COLORREF* row)>;
void PaintScreenRows(const ScreenRowFill& fill);
// The same over part of the screen only (rectangles that do not overlap); fill still writes whole rows.
void PaintScreenRows(const ScreenRowFill& fill, const std::vector<RECT>& part);
// The display changed size: what fits stays, the new area is black and counts as damage.
void ResizeScreenKeepingPixels(int width, int height);

// The bounding rectangle of everything drawn on the screen since the last call; empty when nothing was.
RECT TakeScreenDamage();

// Where a window DC draws: its origin on the screen and the parts of the screen it may touch
// (non-overlapping rectangles, screen coordinates). Asked afresh at every drawing call, because a
// DC can be kept while windows open and close above it.
struct ScreenArea {
    POINT origin{};
    std::vector<RECT> visible;
};

// The source lends an area of its own, valid until it is asked again, so a drawing call copies
// nothing. A callable that makes a new area at each call would lend a temporary: it is refused.
class ScreenAreaSource {
public:
    ScreenAreaSource() = default;
    template <typename F>
        requires std::is_same_v<std::invoke_result_t<F&>, const ScreenArea&>
    ScreenAreaSource(F ask) : ask_(std::move(ask))
    {
    }

    const ScreenArea& operator()() const { return ask_(); }
    explicit operator bool() const { return static_cast<bool>(ask_); }

private:
    std::function<const ScreenArea&()> ask_;
};

HDC CreateScreenDC(ScreenAreaSource area);
BOOL DeleteScreenDC(HDC hdc);

// A device bitmap made from a BMP file (1, 4 or 8 bits with a palette, or 24 bits); 0 when malformed.
HBITMAP CreateBitmapFromBmp(const uint8_t* data, size_t size);

// Live counts for tests: DCs (memory and screen) and GDI objects other than the stock ones.
size_t LiveDCCount();
size_t LiveObjectCount();

}  // namespace win16::gdi
