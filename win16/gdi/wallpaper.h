#pragma once
// The wallpaper under all windows, as the host gave it: painted when the host gives it, and again
// wherever windows leave the screen bare.
#include <vector>

#include "win16/host/display.h"

namespace win16::gdi {

// Paints the whole screen with painter and keeps it.
void SetWallpaper(host::WallpaperPainter painter);
// Paints the wallpaper again over bare (screen coordinates, not overlapping); without a painter (a
// wallpaper painted once) the screen keeps what it shows.
void RepaintWallpaper(const std::vector<RECT>& bare);
void ResetWallpaper();

}  // namespace win16::gdi
