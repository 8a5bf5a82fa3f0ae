#pragma once
// How a host tells the platform about its display: the wallpaper under all windows, a new size, the
// monitors it is made of. Part of the host interface; the platform implements it.
#include <cstddef>
#include <functional>
#include <vector>

#include "win16/types.h"

namespace win16::host {

// The wallpaper becomes the screen, a row at a time so that no second copy of the screen
// is made: fill(y, row) writes the screen width's pixels of row y. Nothing is kept to paint it
// again: a part a window leaves bare with no saved bits to put back shows what it showed.
void PaintWallpaper(const std::function<void(int y, COLORREF* row)>& fill);

// A wallpaper the host can paint again in any part: rows as PaintWallpaper's fill, then over, when
// set, draws on top of them through hdc (its text), which reaches only that part.
struct WallpaperPainter {
    std::function<void(int y, COLORREF* row)> rows;
    std::function<void(HDC hdc)> over;
};
// Paints the whole screen with it now, and again wherever a window leaves the screen bare with no
// saved bits to put back.
void SetWallpaper(WallpaperPainter painter);

// The screen changed size while the module runs (a monitor came or went): the framebuffer keeps
// what fits and is black elsewhere, windows that covered the whole old screen cover the new one,
// and what the platform reports as the screen's size is the new size.
void ResizeScreen(int width, int height);
// The monitors the screen is made of (screen coordinates), primary indexing them; dialogs are kept
// wholly on one. An empty list: the whole screen is one.
void SetMonitors(const std::vector<RECT>& monitors, size_t primary);

}  // namespace win16::host
