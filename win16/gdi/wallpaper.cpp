/*
 * Keeps the host's wallpaper painter and runs it, over the whole screen when it is set and over
 * bared parts later. Rows are written first, then the optional over callback draws on a screen DC
 * limited to the same area. Without a rows function neither step runs.
 */
#include "win16/gdi/wallpaper.h"

#include <utility>

#include "win16/gdi/screen.h"

namespace win16::gdi {

namespace {

host::WallpaperPainter& Painter()
{
    static host::WallpaperPainter painter;
    return painter;
}

void DrawOver(const std::vector<RECT>& area)
{
    if (!Painter().over)
        return;
    // The closure carries its own copy of the area, because it hands out a reference to it.
    const HDC hdc = CreateScreenDC([lent = ScreenArea{POINT{0, 0}, area}]() -> const ScreenArea& { return lent; });
    if (hdc == 0)
        return;
    Painter().over(hdc);
    DeleteScreenDC(hdc);
}

}  // namespace

void SetWallpaper(host::WallpaperPainter painter)
{
    Painter() = std::move(painter);
    if (!Painter().rows)
        return;
    // The whole screen straight from the rows, with no row copied twice.
    PaintScreenRows(Painter().rows);
    const Surface& screen = Screen();
    DrawOver({RECT{0, 0, static_cast<INT>(screen.width), static_cast<INT>(screen.height)}});
}

void RepaintWallpaper(const std::vector<RECT>& bare)
{
    if (!Painter().rows || bare.empty())
        return;
    PaintScreenRows(Painter().rows, bare);
    DrawOver(bare);
}

void ResetWallpaper() { Painter() = {}; }

}  // namespace win16::gdi
